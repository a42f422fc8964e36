#include <QApplication>

#include "app/frmMain.h"
#include "platform/Fonts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    RegisterFontSubstitutions();
    // config.ini and the wallpaper folder live beside the program.
    frmMain window(QCoreApplication::applicationDirPath());
    window.show();
    return app.exec();
}
