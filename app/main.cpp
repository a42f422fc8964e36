#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/InterfaceFont.h"
#include "app/frmMain.h"
#include "platform/Fonts.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt's own dialogs and buttons (the file dialog, Yes/No) speak Chinese
    // like the rest of the program.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), u"qtbase"_s, u"_"_s,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }
    RegisterFontSubstitutions();
    UseSimplifiedChineseInterfaceFont();
    // config.ini and the wallpaper folder live beside the program.
    frmMain window(QCoreApplication::applicationDirPath());
    window.show();
    return app.exec();
}
