// auto-update on|off|status: the daily refresh without the window.
#include <QProcessEnvironment>
#include <filesystem>
#include <string>
#include <type_traits>

#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/DrawCommon.h"
#include "cli/DrawModule.h"
#include "platform/AutoUpdate.h"
#include "platform/FilePath.h"
#include "platform/QtText.h"
#include "settings/SettingsLocation.h"
#include "settings/SettingsStore.h"
#include "wallpaper/RefreshReadiness.h"
#include "wallpaper/RestDaysFeed.h"

using namespace Qt::StringLiterals;

namespace cli {
namespace {

// What `auto-update status` says: whether the refresh is on and how, what it
// runs, when the last refresh ran and how it went, and the same of the
// holiday feed, which the refresh updates.
std::string AutoUpdateStatus(const AutoUpdate& autoUpdate, const SettingsSnapshot& stored) {
    std::string text;
    switch (autoUpdate.Mode()) {
    case AutoUpdateMode::SystemdTimer:
        text += kAutoUpdateOnTimer;
        break;
    case AutoUpdateMode::Autostart:
        text += kAutoUpdateOnAutostart;
        break;
    case AutoUpdateMode::Masked:
        text += kAutoUpdateMasked;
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
    text += '\n';
    text += kFeedStatus;
    if (RestDaysFeedUrl(stored).isEmpty()) {
        text += kFeedNone;
    } else {
        const QString last = RestDaysFeedLastResult(stored);
        text += Utf8(RestDaysFeedUrl(stored)) + '\n' +
                (last.isEmpty() ? std::string(kFeedNeverUpdated) : Utf8(last));
    }
    return text + '\n';
}

// on: this very orvanel-cli with the settings file in use, once the
// refresh could do its work.
Result<AutoUpdateDone> TurnOn(AutoUpdate& autoUpdate, const SettingsLocation& location) {
    const auto refused = [](const QString& why) {
        return Result<AutoUpdateDone>::Failure(u"无法开启每天自动更新墙纸："_s + why);
    };
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return refused(
            u"找不到 orvanel-cli 自己的路径：%1"_s.arg(QString::fromStdString(error.message())));
    }
    const Result<RefreshCommand> command = RefreshCommandFor(self, location.configFile);
    if (!command) {
        return refused(command.error());
    }
    const Result<> ready = CheckRefreshCanRun(SettingsStore(location.configFile).Read(), location,
                                              QProcessEnvironment::systemEnvironment());
    if (!ready) {
        return refused(ready.error());
    }
    PrepareSettingsFolder(location);
    return autoUpdate.TurnOn(*command);
}

int RunAutoUpdate(const ParsedCommand& line) {
    const auto& operands = line.Operands();
    if (operands.empty() ||
        (operands[0] != "on" && operands[0] != "off" && operands[0] != "status")) {
        throw ArgumentError(std::string(kAutoUpdateUsage));
    }
    const std::string_view action = operands[0];
    // systemctl runs through QProcess; nothing is drawn.
    const auto app = StartQtCore();

    const SettingsLocation location = LocationOf(line);
    QProcessRunner runner;
    AutoUpdate autoUpdate(
        {PathText(XdgConfigHome(ProcessSettingsEnvironment())), SystemdIsRunning(), &runner});

    if (action == "status") {
        const SettingsStore settings(location.configFile);
        std::string text = AutoUpdateStatus(autoUpdate, settings.Read());
        if (const std::string problem = settings.WriteProblem(); !problem.empty()) {
            text += problem + std::string(kCannotRecord) + '\n';
        }
        Print(text);
        return 0;
    }
    Result<AutoUpdateDone> done = AutoUpdateDone{};
    if (action == "on") {
        done = TurnOn(autoUpdate, location);
    } else {
        done = autoUpdate.TurnOff();
    }
    if (!done) {
        throw RunError(Utf8(done.error()));
    }
    Print(Utf8(done->message) + '\n');
    return 0;
}

// auto-update on|off|status; the refresh it turns on runs make --set with
// the settings file in use.
constexpr OptionSpec kOptions[] = {kConfigOption};
constexpr CommandSpec kAutoUpdateCommand{"auto-update", kOptions, 1, &RunAutoUpdate};

} // namespace
} // namespace cli

extern "C" __attribute__((visibility("default"))) int
orvanel_cli_auto_update(int argc, const char* const* argv) {
    return cli::RunInDrawModule(cli::kAutoUpdateCommand, argc, argv);
}
static_assert(std::is_same_v<decltype(&orvanel_cli_auto_update), cli::DrawEntry>);
