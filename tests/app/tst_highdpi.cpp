// The main window and the settings dialog on a screen that scales by 2:
// the window stays within the screen, the picture and the box are shown one
// picture pixel on one device pixel, and dragging and resizing the box keep
// their arithmetic in whole twips of the picture.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include "app/CalendarBox.h"
#include "app/PictureBox.h"
#include "platform/Fonts.h"
#include "platform/QImageSurface.h"
#include "tests/app/AppFakes.h"

using namespace Qt::StringLiterals;

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void SaveArtifact(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("ORVANEL_ARTIFACTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        widget.grab().save(QDir(folder).filePath(name));
    }
}

// One picture pixel black, the next white, in both directions: any scaling
// of the picture on screen blurs or drops them.
QImage Checkerboard(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            picture.setPixel(x, y, (x + y) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    return picture;
}

} // namespace

class tst_highdpi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowStaysWithinTheScreen();
    void pictureAndBoxAreShownAtDevicePixels();
    void dragAndResizeCountWholePicturePixels();
    void settingsDialog();
};

void tst_highdpi::initTestCase() {
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void tst_highdpi::windowStaysWithinTheScreen() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect available = window.screen()->availableGeometry();
    QVERIFY(window.width() <= available.width());
    QVERIFY(window.height() <= available.height());
    // The built-in picture takes half as many screen units as it has pixels.
    QCOMPARE(window.Picture2().Canvas()->size(), QSize(840, 525));
    SaveArtifact(window, u"main-window-scale2.png"_s);
}

void tst_highdpi::pictureAndBoxAreShownAtDevicePixels() {
    WindowHarness harness;
    const QImage picture = Checkerboard({800, 600});
    const QString path = harness.folder.filePath(u"checks.png"_s);
    QVERIFY(picture.save(path));
    harness.WriteIni("[pos]\nlastPic=" + path.toUtf8() + "\n");
    frmMain window(harness.Location(), harness.Services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage shown =
        window.Picture2().Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(800, 600));
    // Below the tips and the box, every pixel is the picture's own.
    for (int y = 400; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            QCOMPARE(shown.pixel(x, y), picture.pixel(x, y));
        }
    }
    // The box covers the picture pixels the wallpaper's calendar will, and
    // its preview is drawn in picture pixels too.
    CalendarBox& box = window.Pic1();
    QCOMPARE(box.InnerPixels(), QSize(466 - 8, 214 - 8));
    QCOMPARE(window.PreviewSurface().image().size(), box.InnerPixels());
    QCOMPARE(box.pos(), QPoint(112, 0));
    QCOMPARE(box.size(), QSize(233, 107));
}

void tst_highdpi::dragAndResizeCountWholePicturePixels() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CalendarBox* box = &window.Pic1();

    // 7 by 3 screen units are 14 by 6 picture pixels.
    SendMouse(box, QEvent::MouseButtonPress, {40, 40}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(box, QEvent::MouseMove, {47, 43}, Qt::NoButton, Qt::LeftButton);
    SendMouse(box, QEvent::MouseButtonRelease, {47, 43}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(box->Geometry().left, 3360 + 14 * 15.0);
    QCOMPARE(box->Geometry().top, 6 * 15.0);

    // Half a screen unit is one picture pixel.
    SendMouse(box, QEvent::MouseButtonPress, {40, 40}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(box, QEvent::MouseMove, {40.5, 40}, Qt::NoButton, Qt::LeftButton);
    SendMouse(box, QEvent::MouseButtonRelease, {40.5, 40}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(box->Geometry().left, 3360 + 15 * 15.0);

    // The bottom-right corner, 5 by 4 screen units further.
    const BoxTwips before = box->Geometry();
    const QPointF corner(box->width() - 1, box->height() - 1);
    SendMouse(box, QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
    SendMouse(box, QEvent::MouseMove, corner + QPointF(5, 4), Qt::NoButton, Qt::LeftButton);
    SendMouse(box, QEvent::MouseButtonRelease, corner + QPointF(5, 4), Qt::LeftButton,
              Qt::NoButton);
    QCOMPARE(box->Geometry().width, before.width + 10 * 15.0);
    QCOMPARE(box->Geometry().height, before.height + 8 * 15.0);
    QCOMPARE(box->Geometry().left, before.left);
}

void tst_highdpi::settingsDialog() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    window.mnuConfig_Click();
    frmSet* dialog = window.SettingsDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const QImage shot = dialog->grab().toImage();
    QCOMPARE(shot.size(), dialog->size() * 2);
    SaveArtifact(*dialog, u"settings-dialog-scale2.png"_s);
    dialog->close();
}

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    RegisterFontSubstitutions();
    tst_highdpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdpi.moc"
