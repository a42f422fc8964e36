#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/InterfaceFont.h"
#include "app/SingleInstance.h"
#include "app/frmMain.h"
#include "app/settings_store/SettingsLocation.h"
#include "platform/Fonts.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A second start shows the window that is open already.
    SingleInstance instance(SingleInstance::DefaultPath());
    if (!instance.Claim()) {
        return 0;
    }
    // Qt's own dialogs and buttons (the file dialog, Yes/No) speak Chinese
    // like the rest of the program.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), u"qtbase"_s, u"_"_s,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }
    RegisterFontSubstitutions();
    UseSimplifiedChineseInterfaceFont();
    // config.ini and the wallpaper folder: beside a portable program, in the
    // XDG folders once installed.
    const SettingsLocation location = LocateSettings();
    MakeSettingsFolder(location);
    frmMain window(location);
    instance.RaiseOnRequest(&window);
    window.show();
    return app.exec();
}
