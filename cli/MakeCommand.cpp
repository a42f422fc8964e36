// make: today's wallpaper from the saved settings, for a timer or a login
// script; with --set also on the desktop.
#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>

#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/DrawCommon.h"
#include "wallpaper/CalendarSettings.h"
#include "cli/DrawModule.h"
#include "engine/DateServices.h"
#include "platform/DesktopWallpaper.h"
#include "platform/MeasuringFont.h"
#include "platform/PictureFile.h"
#include "platform/ProgramRunner.h"
#include "platform/QtText.h"
#include "platform/Screens.h"
#include "settings/SettingsLocation.h"
#include "settings/SettingsStore.h"
#include "wallpaper/LockScreen.h"
#include "wallpaper/RestDaysFeed.h"
#include "wallpaper/ScreenWallpaper.h"
#include "wallpaper/StoredWallpaper.h"
#include "wallpaper/WallpaperFile.h"

using namespace Qt::StringLiterals;

namespace cli {
namespace {

constexpr std::string_view kSet = "--set";
constexpr std::string_view kOut = "--out";

// The monitors of the display the environment names, from `orvanel-cli
// screens` in a process of its own (this one draws offscreen); none when the
// environment names no display or it does not answer.
ScreenLayout DisplayScreens() {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (DisplayPlatforms(environment).isEmpty()) {
        return {};
    }
    QProcessRunner programs(environment);
    const Result<ScreenLayout> found = ScreensOfProgram(
        programs, QCoreApplication::applicationFilePath(), std::chrono::seconds(10));
    return found ? *found : ScreenLayout();
}

void Warn(const QString& text) {
    const std::string warning = std::string(kWarningPrefix) + Utf8(text) + '\n';
    std::fwrite(warning.data(), 1, warning.size(), stderr);
}

// The monitors to make a file each for: none when per-monitor wallpapers are
// off; with them on, none either (and a warning) when no monitor is known or
// the desktop to be set takes one picture for all.
ScreenPlan PlanFor(const SettingsSnapshot& stored, const DesktopView& view,
                   DesktopWallpaper& desktop, bool set) {
    if (!PerScreenChosen(stored)) {
        return {};
    }
    if (view.screens.empty()) {
        Warn(u"找不到显示器（没有可连接的显示，config.ini 中也没有程序窗口记下的显示器），"
             u"没有按显示器分别生成，只生成了一个墙纸。"_s);
        return {};
    }
    if (set && !desktop.SetsEachScreen()) {
        Warn(NoScreenWallpapersMessage() + u"已改为生成并设置一个墙纸。"_s);
        return {};
    }
    return PlanScreens(stored, view.screens);
}

// make, up to the file made and, with set, on the desktop (and the lock
// screen, where the user asked for that). What went wrong after the desktop
// took the wallpaper, or "".
QString MakeAndSet(const ParsedCommand& line, const SettingsStore& settings,
                const SettingsLocation& location, const LocalDateTime& now, bool set) {
    // One make at a time on a config.ini, from the settings it finds to the
    // desktop it sets: a second one waits for this one to finish.
    const auto making = settings.LockForMaking();
    if (!making) {
        throw RunError(std::string(kMakeFailed) + Utf8(MakingBusyMessage(settings)));
    }
    WarnAbout(settings.Read());
    WarnAboutRestDays(settings);
    WarnAboutSmallBox(ReadStoredBox(settings.Read()), ReadCalendarStyle(settings));
    // The calendar goes where the desktop shows it: inside the part of the
    // picture the monitor leaves visible under the desktop's fit.
    const std::unique_ptr<DesktopWallpaper> desktop = CreateDesktopWallpaper();
    const DesktopView view = UnattendedView(settings.Read(), DisplayScreens(), desktop.get());
    QString target;
    // A name made from the time never takes an existing file's name; one
    // the user gave replaces what stands there.
    WallpaperNaming naming = WallpaperNaming::AsGiven;
    if (const auto out = line.Value(kOut)) {
        target = OutputArgument(kOut, *out);
        // Standard output or a device takes the picture as it comes; it is
        // no wallpaper file to record, to set or ever to delete.
        if (IsDeviceName(target)) {
            const MeasuringFont measurer;
            const Result<> written = WriteStoredWallpaper(settings, measurer, target, now, view);
            if (!written) {
                throw RunError(std::string(kMakeFailed) + Utf8(written.error()));
            }
            return {};
        }
    } else {
        const SettingsSnapshot stored = settings.Read();
        const QString fileName = SuggestedFileName(now, ReadWallpaperFormat(stored));
        target = UnattendedTarget(stored, location, fileName);
        // A chosen folder that went away or empty stops the run: the user is
        // to pick one again.
        if (target.isEmpty()) {
            const QString problem = WallpaperFolderProblem(location);
            throw RunError(problem.isEmpty() ? std::string(kNoTarget) : Utf8(problem));
        }
        naming = WallpaperNaming::Fresh;
    }

    const MeasuringFont measurer;
    const ScreenPlan plan = PlanFor(settings.Read(), view, *desktop, set);
    Result<MadeWallpaper> made =
        MakeStoredWallpaper(settings, location, measurer, target, now, view, plan, naming);
    if (!made) {
        throw RunError(std::string(kMakeFailed) + Utf8(made.error()));
    }
    // The path as the file system names it, for scripts to use; one line
    // for each monitor's file.
    if (made->screens.empty()) {
        Print(QFile::encodeName(made->path).toStdString() + '\n');
    }
    for (const ScreenFile& file : made->screens) {
        Print(QFile::encodeName(file.path).toStdString() + '\n');
    }

    QString lockScreenProblem;
    if (set) {
        // The desktop shows the new file once this succeeds; the one before
        // goes then. When it refuses, the wallpaper it shows stays.
        const Result<> shown = SetWallpaperAndRetire(settings, *made, *desktop);
        if (!made->unowned.isEmpty()) {
            Warn(made->unowned);
        }
        if (!shown) {
            throw RunError(std::string(kNotSet) + Utf8(shown.error()));
        }
        // The wallpaper stays on the desktop whatever the lock screen says.
        if (const Result<> locked = SetLockScreenAsChosen(settings, made->path, *desktop);
            !locked) {
            lockScreenProblem = LockScreenNotSetMessage(locked.error());
            Warn(lockScreenProblem);
        }
    }
    if (!set && !made->unowned.isEmpty()) {
        Warn(made->unowned);
    }
    if (!made->recorded) {
        // Said on every run: a timer's runs go unseen otherwise.
        WarnNotRecorded(settings);
    }
    return lockScreenProblem;
}

int RunMake(const ParsedCommand& line) {
    const bool set = line.Has(kSet);
    if (const auto out = line.Value(kOut); out && set && IsDeviceName(OutputArgument(kOut, *out))) {
        throw ArgumentError(std::string(kSetNeedsFile));
    }
    const auto app = StartQt();
    const SettingsLocation location = LocationOf(line);
    PrepareSettingsFolder(location);
    const SettingsStore settings(location.configFile);
    const LocalDateTime now = LocalNow();
    // A run that sets the desktop is a refresh (the daily timer runs just
    // this); how it went is kept for `auto-update status`. It first asks the
    // holiday feed, when one is subscribed and it is due, so that a schedule
    // announced since is drawn; a feed that fails keeps what was there.
    if (set) {
        if (const auto feed = UpdateRestDaysFeedIfDue(settings, now); feed && !*feed) {
            Warn(feed->error());
        }
    }
    QString problem;
    try {
        problem = MakeAndSet(line, settings, location, now, set);
    } catch (const std::exception& e) {
        if (set) {
            RecordRefresh(settings, now, QString::fromUtf8(e.what()));
        }
        throw;
    }
    if (set) {
        RecordRefresh(settings, now, problem);
    }
    return 0;
}

// make [--set] [--out FILE]; it reads and updates config.ini.
constexpr OptionSpec kOptions[] = {Flag(kSet), WithValue(kOut), kConfigOption};
constexpr CommandSpec kMakeCommand{"make", kOptions, 0, &RunMake};

} // namespace
} // namespace cli

extern "C" __attribute__((visibility("default"))) int orvanel_cli_make(int argc,
                                                                       const char* const* argv) {
    return cli::RunInDrawModule(cli::kMakeCommand, argc, argv);
}
static_assert(std::is_same_v<decltype(&orvanel_cli_make), cli::DrawEntry>);
