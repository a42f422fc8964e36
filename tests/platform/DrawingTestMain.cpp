#include "tests/platform/DrawingTestMain.h"

#include "platform/QImageSurface.h"
#include "tests/support/GuiTestMain.h"

PreAppDpi gPreAppDpi;

int main(int argc, char** argv) {
    return RunGuiTests(argc, argv, [] {
        // A QImage defaults to 100 DPI before the application object exists
        // and to 96 after it; the surface must not depend on which.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        const QImageSurface fromPicture(picture);
        const QImageSurface blank(QSize(8, 8), QColor(Qt::white));
        gPreAppDpi = {fromPicture.image().dotsPerMeterX(), fromPicture.image().dotsPerMeterY(),
                      blank.image().dotsPerMeterX(), blank.image().dotsPerMeterY()};
    });
}
