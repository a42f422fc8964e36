// screens: the monitors of the display, one line each, for scripts; and for
// the drawing commands, which run on the offscreen platform and ask this
// command, in a process of its own, what the display has.
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>

#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/DrawCommon.h"
#include "cli/DrawModule.h"
#include "platform/QtText.h"
#include "platform/Screens.h"
#include "settings/SettingsStore.h"
#include "wallpaper/DesktopView.h"

using namespace Qt::StringLiterals;

namespace cli {
namespace {

constexpr std::string_view kStored = "--stored";

void PrintLayout(const ScreenLayout& layout) {
    std::string text;
    for (const Screen& screen : layout) {
        text += ScreenText(screen, '\t') + '\n';
    }
    Print(text);
}

// Qt on the display the environment names: QT_QPA_PLATFORM when it names a
// real platform, then Wayland before X11. Offscreen comes last in the list,
// so that a display that does not answer ends in a message, not an abort.
std::unique_ptr<QGuiApplication> StartQtOnDisplay() {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString asked = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (asked.startsWith(u"offscreen"_s) || asked.startsWith(u"minimal"_s)) {
        asked.clear();
    }
    const QStringList platforms =
        asked.isEmpty() ? DisplayPlatforms(environment)
                        : PlatformsToTry(asked, environment).split(u';', Qt::SkipEmptyParts);
    if (platforms.isEmpty()) {
        throw RunError(std::string(kNoDisplay));
    }
    qputenv("QT_QPA_PLATFORM", (platforms.join(u';') + u";offscreen"_s).toUtf8());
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
    if (QtScreens().empty()) {
        throw RunError(std::string(kDisplayUnreachable) + Utf8(platforms.join(u", "_s)) +
                       std::string(kCloseParen));
    }
    return app;
}

int RunScreens(const ParsedCommand& line) {
    if (line.Has(kStored)) {
        const SettingsStore settings(LocationOf(line).configFile);
        const SettingsSnapshot stored = settings.Read();
        WarnAbout(stored);
        const DesktopView view = ReadStoredView(stored);
        if (view.screens.empty()) {
            throw RunError(std::string(kNoStoredScreens));
        }
        PrintLayout(view.screens);
        return 0;
    }
    const auto app = StartQtOnDisplay();
    PrintLayout(QtScreens());
    return 0;
}

// screens [--stored]; --stored reads config.ini.
constexpr OptionSpec kOptions[] = {Flag(kStored), kConfigOption};
constexpr CommandSpec kScreensCommand{"screens", kOptions, 0, &RunScreens};

} // namespace
} // namespace cli

extern "C" __attribute__((visibility("default"))) int orvanel_cli_screens(int argc,
                                                                          const char* const* argv) {
    return cli::RunInDrawModule(cli::kScreensCommand, argc, argv);
}
static_assert(std::is_same_v<decltype(&orvanel_cli_screens), cli::DrawEntry>);
