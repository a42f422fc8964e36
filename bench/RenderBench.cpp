// The drawing as the program uses it: the wallpaper onto the built-in
// 1680 x 1050 picture, the preview into a 7000 x 3210-twip box (redrawn at
// every step of a resize), and the whole file-making step of
// "生成并设置为墙纸".
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>

#include "platform/Fonts.h"
#include "platform/MeasuringFont.h"
#include "platform/QImageSurface.h"
#include "platform/TwipMapping.h"
#include "render/DrawCalendar.h"
#include "wallpaper/BoxPlacement.h"
#include "wallpaper/BuiltInPicture.h"
#include "wallpaper/CalendarSettings.h"
#include "wallpaper/WallpaperFile.h"

using namespace Qt::StringLiterals;

namespace {

using namespace std::chrono;

// A six-row month, the most drawing there is.
constexpr year_month_day kToday = 2010y / May / 14d;

const MeasuringFont& Measurer() {
    static const MeasuringFont measurer;
    return measurer;
}

void BM_DrawCalendar(benchmark::State& state) {
    QImageSurface surface(BuiltInPicture());
    const CalendarStyle style = ReadCalendarStyle(SettingsSnapshot{});
    const BoxMetrics box = MetricsOf({3360, 0, 7000, 3210});
    for (auto _ : state) {
        DrawCalendar(surface, Measurer(), box, style, kToday);
        benchmark::DoNotOptimize(surface.image().constBits());
        surface.Cls();
    }
}
BENCHMARK(BM_DrawCalendar)->Unit(benchmark::kMillisecond);

// As the window does on every size change: a fresh white box, then the month.
void BM_DrawCalendar2(benchmark::State& state) {
    const QSize inner(PixelFromTwips(InnerTwips(7000)), PixelFromTwips(InnerTwips(3210)));
    QImageSurface surface(inner, Qt::white);
    const CalendarStyle style = ReadCalendarStyle(SettingsSnapshot{});
    const BoxMetrics box = MetricsOf({0, 0, 7000, 3210});
    for (auto _ : state) {
        surface.SetPicture(QImageSurface::Blank(inner, Qt::white));
        DrawCalendar2(surface, Measurer(), box, style, kToday);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}
BENCHMARK(BM_DrawCalendar2)->Unit(benchmark::kMillisecond);

// From the command to the file renamed into place: box place written to
// config.ini, calendar drawn, 24-bit BMP saved, previous file deleted.
void BM_MakeWallpaperFile(benchmark::State& state) {
    QTemporaryDir folder;
    const SettingsStore settings(folder.filePath(u"config.ini"_s).toStdString());
    QImageSurface surface(BuiltInPicture());
    const WallpaperJob job{settings,   surface,
                           Measurer(), BoxTwips{3360, 0, 7000, 3210},
                           QString(),  LocalDateTime{kToday, 21, 47, 36},
                           folder.path()};
    int n = 0;
    for (auto _ : state) {
        // Names of Orvanel's own, so that the previous one is retired.
        const QString target = folder.filePath(u"2024111110%1.bmp"_s.arg(n++ % 2));
        const Result<MadeWallpaper> made = MakeWallpaperFile(job, target);
        if (!made) {
            state.SkipWithError(made.error().toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_MakeWallpaperFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    RegisterFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
