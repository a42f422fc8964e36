// The drawing as the program uses it: the wallpaper onto the built-in
// 1680 x 1050 picture, the preview into a 7000 x 3210-twip box (redrawn at
// every step of a resize), and the whole file-making step of
// "生成并设置为墙纸".
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>

#include "app/BoxPlacement.h"
#include "app/BuiltInPicture.h"
#include "app/GenerateWallpaper.h"
#include "platform/Fonts.h"
#include "platform/MeasuringFont.h"
#include "platform/QImageSurface.h"
#include "render/DrawCalendar.h"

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
    const SettingsStore settings("/nonexistent/config.ini");
    const BoxMetrics box{3360, 0, 7000, 3210, InnerTwips(7000), InnerTwips(3210)};
    for (auto _ : state) {
        DrawCalendar(surface, Measurer(), box, settings, kToday);
        benchmark::DoNotOptimize(surface.image().constBits());
        surface.Cls();
    }
}
BENCHMARK(BM_DrawCalendar)->Unit(benchmark::kMillisecond);

// As the window does on every size change: a fresh white box, then the month.
void BM_DrawCalendar2(benchmark::State& state) {
    const QSize inner(PixelFromTwips(InnerTwips(7000)), PixelFromTwips(InnerTwips(3210)));
    QImageSurface surface(inner, Qt::white);
    const SettingsStore settings("/nonexistent/config.ini");
    const BoxMetrics box{0, 0, 7000, 3210, InnerTwips(7000), InnerTwips(3210)};
    for (auto _ : state) {
        surface.SetPicture(QImageSurface::Blank(inner, Qt::white));
        DrawCalendar2(surface, Measurer(), box, settings, kToday);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}
BENCHMARK(BM_DrawCalendar2)->Unit(benchmark::kMillisecond);

// From the command to the file renamed into place: box place written to
// config.ini, calendar drawn, 24-bit BMP saved, previous file deleted.
void BM_MakeWallpaperFile(benchmark::State& state) {
    QTemporaryDir folder;
    const SettingsStore settings(folder.filePath(QStringLiteral("config.ini")).toStdString());
    QImageSurface surface(BuiltInPicture());
    const WallpaperJob job{settings,   surface,
                           Measurer(), BoxTwips{3360, 0, 7000, 3210},
                           QString(),  LocalDateTime{kToday, 21, 47, 36}};
    int n = 0;
    for (auto _ : state) {
        const QString target = folder.filePath(QStringLiteral("wall%1.bmp").arg(n++ % 2));
        const MadeWallpaper made = MakeWallpaperFile(job, target);
        if (made.path.isEmpty()) {
            state.SkipWithError(made.error.toStdString().c_str());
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
