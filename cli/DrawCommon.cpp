#include "cli/DrawCommon.h"

#include <QFileInfo>
#include <cmath>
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
#include "platform/QImageSurface.h"
#include "wallpaper/CalendarSettings.h"

using namespace Qt::StringLiterals;

namespace cli {

int RunInDrawModule(const CommandSpec& command, int argc, const char* const* argv) {
    const std::vector<std::string_view> args(argv, argv + argc);
    return RunCommandLine(command, args);
}

// Drawing needs no display, so the drawing always runs on the offscreen
// platform, whatever QT_QPA_PLATFORM names: a "wayland" without a
// compositor or an "xcb" without DISPLAY would abort the run. The choice is
// given on Qt's own command line, not in the environment, so the desktop's
// tools this process starts see the session's variables as they are. An
// offscreen platform the caller chose keeps its options (its screens).
std::unique_ptr<QGuiApplication> StartQt() {
    // Qt's own chatter (a missing XDG_RUNTIME_DIR, font cache notes) is no
    // business of a command-line user; only its critical messages go out.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            const std::string line = text.toStdString() + '\n';
            std::fwrite(line.data(), 1, line.size(), stderr);
        }
    });
    // Qt keeps argc and argv for the application's life, and takes the
    // options it reads out of them.
    static char name[] = "orvanel-cli";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[4];
    static int argc;
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    const bool offscreenChosen = chosen == "offscreen" || chosen.startsWith("offscreen:");
    argv[0] = name;
    argv[1] = offscreenChosen ? nullptr : platformOption;
    argv[2] = offscreenChosen ? nullptr : platform;
    argv[3] = nullptr;
    argc = offscreenChosen ? 1 : 3;
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    RegisterFontSubstitutions();
    return app;
}

std::unique_ptr<QCoreApplication> StartQtCore() {
    // Qt keeps argc and argv for the application's life.
    static char name[] = "orvanel-cli";
    static char* argv[] = {name, nullptr};
    static int argc = 1;
    return std::make_unique<QCoreApplication>(argc, argv);
}

QString PathArgument(std::string_view option, std::string_view bytes) {
    const std::optional<QString> path = DecodedPath(bytes);
    if (!path) {
        throw ArgumentError(ArgumentMessage(option, bytes, kNotLocalFileName));
    }
    return QFileInfo(*path).absoluteFilePath();
}

QString OutputArgument(std::string_view option, std::string_view bytes) {
    return bytes == "-" ? u"/dev/stdout"_s : PathArgument(option, bytes);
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

void WarnNotRecorded(const SettingsStore& settings) {
    std::string reason = settings.WriteProblem();
    if (reason.empty()) {
        reason = std::string(kSettingsNotWritten) + std::string(kOpenQuote) +
                 settings.path().string() + std::string(kCloseQuote);
    }
    const std::string line = std::string(kWarningPrefix) + reason + std::string(kNotRecorded) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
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

void WarnAboutRestDays(const SettingsStore& settings) {
    std::string warning;
    (void)ReadCalendarStyle(settings, &warning);
    if (warning.empty()) {
        return;
    }
    const std::string line = std::string(kWarningPrefix) + warning + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void WarnAboutSmallBox(const BoxTwips& box, const CalendarStyle& style) {
    // Texts are measured as the wallpaper draws them; the surface draws nothing.
    const QImageSurface measuring(QSize(1, 1), Qt::white);
    const BoxTwips least = MinimumBoxSize(style, measuring);
    if (box.width >= least.width && box.height >= least.height) {
        return;
    }
    const auto pixels = [](double twips) {
        return std::to_string(static_cast<long long>(std::nearbyint(twips / kTwipsPerPixel)));
    };
    const std::string line = std::string(kWarningPrefix) + std::string(kSmallBox) +
                             pixels(box.width) + " x " + pixels(box.height) +
                             std::string(kSmallBoxNeeds) + pixels(least.width) + " x " +
                             pixels(least.height) + std::string(kSmallBoxAdvice) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace cli
