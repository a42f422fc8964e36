#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <future>

#include "app/InterfaceFont.h"
#include "app/Prompter.h"
#include "app/SingleInstance.h"
#include "app/frmMain.h"
#include "settings/SettingsLocation.h"
#include "platform/Fonts.h"
#include "wallpaper/BuiltInPicture.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
    // are set up: the window comes up sooner.
    frmMain::Services services;
    services.startPicture = std::async(std::launch::async, [config = location.configFile] {
                                return StartPicture(SettingsStore(config).Read());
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
    frmMain window(location, std::move(services));
    instance.RaiseOnRequest(&window);
    window.show();
    if (!unsafe.isEmpty()) {
        // Someone else's lock, socket or folder: the user hears of it.
        std::fprintf(stderr, "%s\n", unsafe.toLocal8Bit().constData());
        MessageBoxPrompter(&window).Warn(unsafe);
    }
    return app.exec();
}
