#include "cli/WallpaperCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "settings/SettingsLocation.h"
#include "settings/SettingsStore.h"
#include "base/PictureLimits.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/DateArgs.h"
#include "engine/DateServices.h"
#include "engine/SupportedRange.h"
#include "platform/AutoUpdate.h"
#include "platform/DesktopWallpaper.h"
#include "platform/FilePath.h"
#include "platform/Fonts.h"
#include "platform/MeasuringFont.h"
#include "platform/PictureFile.h"
#include "platform/QImageSurface.h"
#include "platform/QtText.h"
#include "platform/TwipMapping.h"
#include "render/DrawCalendar.h"
#include "render/TraceSurface.h"
#include "wallpaper/BoxPlacement.h"
#include "wallpaper/BuiltInPicture.h"
#include "wallpaper/CalendarSettings.h"
#include "wallpaper/StoredWallpaper.h"
#include "wallpaper/WallpaperFile.h"

using namespace Qt::StringLiterals;

namespace cli {
namespace {

// Qt for drawing only: fonts and images, no window. The offscreen platform
// works with and without a display, unless the caller asked for another.
std::unique_ptr<QGuiApplication> StartQt() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt's own chatter (a missing XDG_RUNTIME_DIR, font cache notes) is no
    // business of a command-line user; only its critical messages go out.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            const std::string line = text.toStdString() + '\n';
            std::fwrite(line.data(), 1, line.size(), stderr);
        }
    });
    static int argc = 1;
    static char name[] = "orvanel-cli";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    RegisterFontSubstitutions();
    return app;
}

// Options of the form --name VALUE and --flag, in any order.
class Options {
public:
    Options(Arguments args, std::initializer_list<std::string_view> withValue,
            std::initializer_list<std::string_view> flags) {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string_view arg = args[i];
            if (std::find(flags.begin(), flags.end(), arg) != flags.end()) {
                flags_.push_back(arg);
            } else if (std::find(withValue.begin(), withValue.end(), arg) != withValue.end()) {
                if (i + 1 >= args.size()) {
                    throw ArgumentError(ArgumentMessage(kOption, arg, kNeedsValue));
                }
                values_.emplace_back(arg, args[++i]);
            } else {
                throw ArgumentError(ArgumentMessage(kOption, arg, kUnknownOption));
            }
        }
    }
    std::optional<std::string_view> Value(std::string_view name) const {
        for (const auto& [key, value] : values_) {
            if (key == name) {
                return value;
            }
        }
        return std::nullopt;
    }
    bool Flag(std::string_view name) const {
        return std::find(flags_.begin(), flags_.end(), name) != flags_.end();
    }

private:
    std::vector<std::pair<std::string_view, std::string_view>> values_;
    std::vector<std::string_view> flags_;
};

// "a,b,c" with exactly `count` decimal numbers (twips; fractions allowed),
// none beyond the largest picture either way.
std::vector<double> ParseNumbers(std::string_view option, std::string_view text,
                                 std::size_t count) {
    std::vector<double> numbers;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view part = text.substr(
            start, comma == std::string_view::npos ? text.size() - start : comma - start);
        double value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc{} || end != part.data() + part.size() ||
            !std::isfinite(value)) {
            throw ArgumentError(ArgumentMessage(option, text, kNotNumbers));
        }
        numbers.push_back(value);
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    if (numbers.size() != count) {
        throw ArgumentError(ArgumentMessage(option, text, kNotNumbers));
    }
    for (const double number : numbers) {
        if (std::abs(number) > kMaxPictureTwips) {
            throw ArgumentError(ArgumentMessage(option, text, kBeyondPictureLimits));
        }
    }
    return numbers;
}

// A file named on the command line, as an absolute path.
QString PathArgument(std::string_view option, std::string_view bytes) {
    const std::optional<QString> path = DecodedPath(bytes);
    if (!path) {
        throw ArgumentError(ArgumentMessage(option, bytes, kNotLocalFileName));
    }
    return QFileInfo(*path).absoluteFilePath();
}

// Where the settings and wallpapers are, as for the window; --config names
// another settings file.
SettingsLocation LocationOf(const Options& options) {
    const SettingsLocation location = LocateSettings();
    if (const auto path = options.Value("--config")) {
        return WithConfigFile(location, NativePath(PathArgument("--config", *path)));
    }
    return location;
}

// The settings folder of a run that will write settings, made when missing:
// a fresh account has no ~/.config/orvanel yet, also when the daily refresh
// names that file with --config. A folder the user named otherwise is theirs
// to make.
void PrepareSettingsFolder(const SettingsLocation& location) {
    if (location.configFile == LocateSettings().configFile) {
        MakeSettingsFolder(location);
    }
}

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// config.ini could not be used: the command goes on with the defaults, and
// says so.
void WarnAbout(const SettingsSnapshot& stored) {
    if (stored.Problem().empty()) {
        return;
    }
    std::string line(kWarningPrefix);
    line += stored.Problem();
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// The box the preview is drawn in, within the picture limits and the memory
// there is.
QSize PreviewSize(double innerWidth, double innerHeight, std::string_view innerText) {
    const QSize inner(std::max(1, PixelFromTwips(innerWidth)),
                      std::max(1, PixelFromTwips(innerHeight)));
    if (!PictureSizeAllowed(inner.width(), inner.height())) {
        throw ArgumentError(ArgumentMessage("--inner", innerText, kPreviewTooLarge));
    }
    if (const QString shortage = MemoryShortage(u"绘制预览图"_s, inner.width(), inner.height(), 1);
        !shortage.isEmpty()) {
        throw RunError(Utf8(shortage));
    }
    return inner;
}

// --date, in a month the lunar table of the drawing reaches into (its days
// outside the table draw without a caption), or today.
std::chrono::year_month_day TodayOr(const Options& options, CalendarTable table) {
    if (const auto text = options.Value("--date")) {
        const std::chrono::year_month_day day{ParseAnyDateArgument(*text, kArgDate)};
        if (!lunar::TouchesSupportedRange(day.year() / day.month(), table)) {
            throw ArgumentError(ArgumentMessage(kArgDate, *text, MonthOutOfRangeText(table)));
        }
        return day;
    }
    return Today();
}

} // namespace

int RunRender(Arguments args) {
    const Options options(args, {"--out", "--date", "--picture", "--box", "--inner", "--config"},
                          {"--preview", "--trace"});
    const std::optional<std::string_view> out = options.Value("--out");
    if (!out) {
        throw ArgumentError(std::string(kRenderNeedsOut));
    }
    const auto app = StartQt();
    const SettingsStore settings(LocationOf(options).configFile);
    const SettingsSnapshot stored = settings.Read();
    WarnAbout(stored);
    const CalendarStyle style = ReadCalendarStyle(settings);
    const std::chrono::year_month_day today = TodayOr(options, style.table);

    BoxTwips box = ReadStoredBox(stored);
    if (const auto text = options.Value("--box")) {
        const std::vector<double> n = ParseNumbers("--box", *text, 4);
        box = {n[0], n[1], n[2], n[3]};
    }
    double innerWidth = InnerTwips(box.width);
    double innerHeight = InnerTwips(box.height);
    if (const auto text = options.Value("--inner")) {
        const std::vector<double> n = ParseNumbers("--inner", *text, 2);
        innerWidth = n[0];
        innerHeight = n[1];
    }
    const bool preview = options.Flag("--preview");
    const QString output = PathArgument("--out", *out);

    QImage picture;
    if (preview) {
        picture = QImageSurface::Blank(
            PreviewSize(innerWidth, innerHeight, options.Value("--inner").value_or("")), Qt::white);
    } else if (const auto path = options.Value("--picture")) {
        Result<QImage> loaded = LoadPicture(PathArgument("--picture", *path));
        if (!loaded) {
            throw ArgumentError(Utf8(loaded.error()));
        }
        picture = std::move(loaded).value();
    } else {
        picture = BuiltInPicture();
    }

    // Drawn once and saved: the surface draws straight into the picture.
    QImageSurface surface(std::move(picture), QImageSurface::CleanCopy::None);
    const MeasuringFont measurer;
    const BoxMetrics metrics{box.left, box.top, box.width, box.height, innerWidth, innerHeight};
    std::ostringstream trace;
    const bool tracing = options.Flag("--trace");
    TraceSurface traced(surface, trace, {std::string(program::kDesignTypeface), 12, false});
    TraceMeasurer tracedMeasurer(measurer, trace);
    Surface& target = tracing ? static_cast<Surface&>(traced) : surface;
    const TextMeasurer& measure =
        tracing ? static_cast<const TextMeasurer&>(tracedMeasurer) : measurer;
    if (preview) {
        DrawCalendar2(target, measure, metrics, style, today);
    } else {
        DrawCalendar(target, measure, metrics, style, today);
    }

    // Written where the user asked: a FIFO or a device such as /dev/stdout
    // gets the picture as a stream and stays what it is.
    const Result<> saved = output.endsWith(u".png"_s, Qt::CaseInsensitive)
                               ? SavePng(surface.image(), output, SpecialTarget::Stream)
                               : SaveBmp(surface.image(), output, SpecialTarget::Stream);
    if (!saved) {
        throw ArgumentError(Utf8(saved.error()));
    }
    if (tracing) {
        const std::string text = trace.str();
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    return 0;
}

namespace {

// What `auto-update status` says: whether the refresh is on and how, what it
// runs, and when the last refresh ran and how it went.
std::string AutoUpdateStatus(const AutoUpdate& autoUpdate, const SettingsSnapshot& stored) {
    std::string text;
    switch (autoUpdate.Mode()) {
    case AutoUpdateMode::SystemdTimer:
        text += kAutoUpdateOnTimer;
        break;
    case AutoUpdateMode::Autostart:
        text += kAutoUpdateOnAutostart;
        break;
    case AutoUpdateMode::Off:
        text += kAutoUpdateOff;
        break;
    }
    text += '\n';
    if (const QString command = autoUpdate.InstalledCommand(); !command.isEmpty()) {
        text += kAutoUpdateRuns;
        text += Utf8(command) + '\n';
    }
    text += kLastRefresh;
    const std::string ran = stored.Value(settings::kLastRun);
    if (ran.empty()) {
        text += kNeverRefreshed;
    } else {
        const std::string failure = stored.Value(settings::kLastResult);
        text += ran;
        text += failure.empty() ? std::string(kRefreshSucceeded)
                                : std::string(kRefreshFailed) + failure;
    }
    return text + '\n';
}

// make, up to the file made and, with set, on the desktop.
void MakeAndSet(const Options& options, const SettingsStore& settings,
                const SettingsLocation& location, const LocalDateTime& now, bool set) {
    // One make at a time on a config.ini, from the settings it finds to the
    // desktop it sets: a second one waits for this one to finish.
    const auto making = settings.LockForMaking();
    if (!making) {
        throw RunError(std::string(kMakeFailed) + Utf8(MakingBusyMessage(settings)));
    }
    WarnAbout(settings.Read());
    QString target;
    if (const auto out = options.Value("--out")) {
        target = PathArgument("--out", *out);
    } else {
        target = UnattendedTarget(settings.Read(), location, SuggestedFileName(now));
        if (target.isEmpty()) {
            throw RunError(std::string(kNoTarget));
        }
    }

    const MeasuringFont measurer;
    const Result<MadeWallpaper> made = MakeStoredWallpaper(settings, measurer, target, now);
    if (!made) {
        throw RunError(std::string(kMakeFailed) + Utf8(made.error()));
    }
    // The path as the file system names it, for scripts to use.
    std::string line = QFile::encodeName(made->path).toStdString() + '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);

    if (set) {
        // The desktop shows the new file once this succeeds; the one before
        // goes then. When it refuses, the wallpaper it shows stays.
        const Result<> shown = SetWallpaperAndRetire(settings, *made, *CreateDesktopWallpaper());
        if (!shown) {
            throw RunError(std::string(kNotSet) + Utf8(shown.error()));
        }
    }
}

} // namespace

int RunMake(Arguments args) {
    const Options options(args, {"--out", "--config"}, {"--set"});
    const bool set = options.Flag("--set");
    const auto app = StartQt();
    const SettingsLocation location = LocationOf(options);
    PrepareSettingsFolder(location);
    const SettingsStore settings(location.configFile);
    const LocalDateTime now = LocalNow();
    // A run that sets the desktop is a refresh (the daily timer runs just
    // this); how it went is kept for `auto-update status`.
    try {
        MakeAndSet(options, settings, location, now, set);
    } catch (const std::exception& e) {
        if (set) {
            RecordRefresh(settings, now, QString::fromUtf8(e.what()));
        }
        throw;
    }
    if (set) {
        RecordRefresh(settings, now, {});
    }
    return 0;
}

int RunAutoUpdate(Arguments args) {
    if (args.empty() || (args[0] != "on" && args[0] != "off" && args[0] != "status")) {
        throw ArgumentError(std::string(kAutoUpdateUsage));
    }
    const std::string_view action = args[0];
    const Options options(args.subspan(1), {"--config"}, {});
    // systemctl runs through QProcess; nothing is drawn.
    static int argc = 1;
    static char name[] = "orvanel-cli";
    static char* argv[] = {name, nullptr};
    const QCoreApplication app(argc, argv);

    const SettingsLocation location = LocationOf(options);
    if (action == "on") {
        PrepareSettingsFolder(location);
    }
    QProcessRunner runner;
    AutoUpdate autoUpdate(
        {QString::fromStdString(XdgConfigHome(ProcessSettingsEnvironment()).string()),
         SystemdIsRunning(), &runner});

    if (action == "status") {
        Print(AutoUpdateStatus(autoUpdate, SettingsStore(location.configFile).Read()));
        return 0;
    }
    Result<AutoUpdateDone> done = AutoUpdateDone{};
    if (action == "on") {
        done = autoUpdate.TurnOn({QCoreApplication::applicationFilePath(),
                                  QString::fromStdString(location.configFile.string())});
    } else {
        done = autoUpdate.TurnOff();
    }
    if (!done) {
        throw RunError(Utf8(done.error()));
    }
    Print(Utf8(done->message) + '\n');
    return 0;
}

} // namespace cli
