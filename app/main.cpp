#include <QApplication>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QTranslator>
#include <cstdio>
#include <future>
#include <memory>
#include <vector>

#include "app/InterfaceFont.h"
#include "app/Prompter.h"
#include "app/SingleInstance.h"
#include "app/frmMain.h"
#include "settings/SettingsLocation.h"
#include "platform/Fonts.h"
#include "platform/Screens.h"
#include "wallpaper/BuiltInPicture.h"

using namespace Qt::StringLiterals;

namespace {

// The arguments with "-platform" naming the platforms to try (PlatformsToTry)
// when QT_QPA_PLATFORM names one that may not start: Qt aborts the program
// when the only platform it is given cannot start, although another display
// is there. The environment stays as it is for the desktop tools we run.
std::vector<char*> WithPlatformsToTry(int argc, char** argv, QByteArray& platforms) {
    std::vector<char*> arguments(argv, argv + argc);
    const QString asked = qEnvironmentVariable("QT_QPA_PLATFORM");
    const QString toTry = PlatformsToTry(asked, QProcessEnvironment::systemEnvironment());
    if (toTry != asked) {
        static char option[] = "-platform";
        platforms = toTry.toLocal8Bit();
        arguments.insert(arguments.begin() + 1, {option, platforms.data()});
    }
    arguments.push_back(nullptr);
    return arguments;
}

} // namespace

int main(int argc, char** argv) {
    QByteArray platforms;
    std::vector<char*> arguments = WithPlatformsToTry(argc, argv, platforms);
    int count = static_cast<int>(arguments.size()) - 1;
    QApplication app(count, arguments.data());
    // config.ini and the wallpaper folder: beside a portable program, in the
    // XDG folders once installed.
    const SettingsLocation location = LocateSettings();
    // A second start with the same settings file shows the window that is
    // open already.
    const SingleInstance::Place place = SingleInstance::PlaceFor(location.configFile);
    SingleInstance instance(place.path);
    if (!instance.Claim()) {
        return 0;
    }
    const QString unsafe = !place.problem.isEmpty() ? place.problem : instance.Problem();
    MakeSettingsFolder(location);
    // The picture is decoded on another core while the fonts and the window
    // are set up: the window comes up sooner. A chosen picture that cannot be
    // read leaves the built-in one, and the user hears why.
    frmMain::Services services;
    const auto pictureProblem = std::make_shared<QString>();
    services.startPicture =
        std::async(std::launch::async, [config = location.configFile, pictureProblem] {
            return StartPicture(SettingsStore(config).Read(), pictureProblem.get());
        }).share();
    // Qt's own dialogs and buttons (the file dialog, Yes/No) speak Chinese
    // like the rest of the program.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), u"qtbase"_s, u"_"_s,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }
    RegisterFontSubstitutions();
    UseSimplifiedChineseInterfaceFont();
    frmMain window(location, services);
    instance.RaiseOnRequest(&window);
    window.show();
    if (!unsafe.isEmpty()) {
        // Someone else's lock, socket or folder: the user hears of it.
        std::fprintf(stderr, "%s\n", unsafe.toLocal8Bit().constData());
        MessageBoxPrompter(&window).Warn(unsafe);
    }
    // The window took the picture while it loaded, so the answer is in.
    services.startPicture.wait();
    if (!pictureProblem->isEmpty()) {
        std::fprintf(stderr, "%s\n", pictureProblem->toLocal8Bit().constData());
        MessageBoxPrompter(&window).Warn(*pictureProblem);
    }
    return app.exec();
}
