#include "cli/DrawCommon.h"

#include <QFileInfo>
#include <cstdio>
#include <optional>
#include <vector>

#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/DateArgs.h"
#include "engine/DateServices.h"
#include "engine/SupportedRange.h"
#include "platform/FilePath.h"
#include "platform/Fonts.h"

namespace cli {

int RunInDrawModule(const CommandSpec& command, int argc, const char* const* argv) {
    const std::vector<std::string_view> args(argv, argv + argc);
    return RunCommandLine(command, args);
}

// The offscreen platform works with and without a display, unless the
// caller asked for another.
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

QString PathArgument(std::string_view option, std::string_view bytes) {
    const std::optional<QString> path = DecodedPath(bytes);
    if (!path) {
        throw ArgumentError(ArgumentMessage(option, bytes, kNotLocalFileName));
    }
    return QFileInfo(*path).absoluteFilePath();
}

std::chrono::year_month_day DateOrToday(const ParsedCommand& line, std::string_view option,
                                        CalendarTable table) {
    if (const auto text = line.Value(option)) {
        const std::chrono::year_month_day day{ParseAnyDateArgument(*text, kArgDate)};
        if (!lunar::TouchesSupportedRange(day.year() / day.month(), table)) {
            throw ArgumentError(ArgumentMessage(kArgDate, *text, MonthOutOfRangeText(table)));
        }
        return day;
    }
    return Today();
}

SettingsLocation LocationOf(const ParsedCommand& line) {
    const SettingsLocation location = LocateSettings();
    if (const auto path = line.Value(kConfigOption.name)) {
        return WithConfigFile(location, NativePath(PathArgument(kConfigOption.name, *path)));
    }
    return location;
}

// A fresh account has no ~/.config/orvanel yet, also when the daily refresh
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

void WarnAbout(const SettingsSnapshot& stored) {
    if (stored.Problem().empty()) {
        return;
    }
    std::string line(kWarningPrefix);
    line += stored.Problem();
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace cli
