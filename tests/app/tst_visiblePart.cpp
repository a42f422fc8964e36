// The window shows what the desktop will show: on a monitor whose
// proportions differ from the picture's, the part the desktop's cover crop
// leaves visible is marked, the box is kept inside it (at start, after a
// picture is chosen, on another monitor, under another fit) and stops at its
// edges; the place is written only by the next wallpaper, whose calendar
// then lies wholly inside the visible part.
//
// The monitors are handed in (the offscreen platform has none of its own);
// 1680 x 1050 on 16:9 shows rows 53 to 996: the box's top may lie at 795
// twips, its bottom edge (the calendar's last line) at 14940 and its right
// edge at 25185. On 2560 x 1080 rows 171 to 878 show.

#include <QDir>
#include <QTest>

#include "app/CalendarBox.h"
#include "app/PictureBox.h"
#include "platform/QImageSurface.h"
#include "tests/app/AppFakes.h"
#include "tests/support/WidgetTestMain.h"

using namespace Qt::StringLiterals;

namespace {

const Screen kFullHd{"HDMI-1", 0, 0, 1920, 1080, 1, 1920, 1080, true};
const Screen kUltraWide{"DP-2", 1920, 0, 2560, 1080, 1, 2560, 1080, false};

QList<double> Box(const frmMain& window) {
    const BoxTwips box = window.Pic1().Geometry();
    return {box.left, box.top, box.width, box.height};
}

// A harness whose window sees the two monitors and sits on `current`.
void SeeMonitors(WindowHarness& harness, const std::string& current) {
    harness.screens = SeenScreens{{kFullHd, kUltraWide}, current};
}

// Tells the window its monitor changed, as Qt does when it is moved.
void MoveTo(WindowHarness& harness, frmMain& window, const std::string& current) {
    SeeMonitors(harness, current);
    QEvent moved(QEvent::ScreenChangeInternal);
    QCoreApplication::sendEvent(&window, &moved);
}

// A folder with a file in it, remembered as the wallpaper folder, so a make
// asks for no file.
QString RememberWallpaperFolder(WindowHarness& harness, const QByteArray& more = {}) {
    const QString walls = harness.folder.filePath(u"walls"_s);
    QDir().mkpath(walls);
    QFile placeholder(walls + u"/readme.txt"_s);
    placeholder.open(QIODevice::WriteOnly);
    harness.WriteIni("[basic]\nsaveDir=" + walls.toUtf8() + "/\n" + more);
    return walls;
}

int Lightness(QRgb pixel) {
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

} // namespace

class tst_visiblePart : public QObject {
    Q_OBJECT
private slots:
    void startUpKeepsTheDefaultBoxInsideWithoutWritingIt();
    void theHiddenPartIsShadedAndFramed();
    void theMadeWallpaperHasItsCalendarInsideAndRecordsThePlace();
    void dragAndArrowKeysStopAtTheEdge();
    void resizingStopsAtTheEdge();
    void anotherMonitorShowsAnotherPart();
    void theDesktopsFitIsAskedAndFollowed();
    void recordedMonitorsServeWhenTheWindowSeesNone();
    void aChosenPictureGetsTheBoxInsideItsVisiblePart();
};

void tst_visiblePart::startUpKeepsTheDefaultBoxInsideWithoutWritingIt() {
    WindowHarness harness;
    SeeMonitors(harness, "HDMI-1");
    frmMain window(harness.Location(), harness.Services());
    QCOMPARE(window.VisiblePart(), (PictureRect{0, 53, 1680, 944}));
    QCOMPARE(window.Picture2().VisiblePart(), QRect(0, 53, 1680, 944));
    // The default place is the picture's top edge, a row the desktop cuts.
    QCOMPARE(Box(window), (QList<double>{3360, 795, 7000, 3210}));
    QVERIFY(!harness.ReadIni().contains("[pos]"));

    // Once the window is up it records the monitors, for runs without a display.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(harness.ReadIni().contains("[screens]"));
    QCOMPARE(QString::fromUtf8(harness.ReadIni()),
             u"[screens]\nlayout=HDMI-1 0,0 1920x1080 1920x1080 1 primary; "
             "DP-2 1920,0 2560x1080 2560x1080 1 -\nwindow=HDMI-1\nfit=cover\n"_s);
    QVERIFY(!harness.ReadIni().contains("[pos]"));
}

void tst_visiblePart::theHiddenPartIsShadedAndFramed() {
    WindowHarness harness;
    SeeMonitors(harness, "HDMI-1");
    frmMain window(harness.Location(), harness.Services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shown = window.Picture2().Canvas()->grab().toImage();
    const QImage& picture = window.PictureSurface().image();
    // Away from the box and the tips: above the visible part darker than
    // the picture, the line just outside it light, inside untouched.
    for (const int x : {900, 1500}) {
        QVERIFY(Lightness(shown.pixel(x, 20)) < Lightness(picture.pixel(x, 20)) - 60);
        QVERIFY(Lightness(shown.pixel(x, 1020)) < Lightness(picture.pixel(x, 1020)) - 60);
        QVERIFY(Lightness(shown.pixel(x, 52)) > Lightness(shown.pixel(x, 51)) + 100);
        QCOMPARE(shown.pixel(x, 53), picture.pixel(x, 53));
        QCOMPARE(shown.pixel(x, 500), picture.pixel(x, 500));
        QCOMPARE(shown.pixel(x, 996), picture.pixel(x, 996));
    }
}

void tst_visiblePart::theMadeWallpaperHasItsCalendarInsideAndRecordsThePlace() {
    WindowHarness harness;
    RememberWallpaperFolder(harness);
    SeeMonitors(harness, "HDMI-1");
    frmMain window(harness.Location(), harness.Services());
    window.mnuMakeSet_Click();

    QCOMPARE(harness.desktop.set.size(), 1);
    const QImage made(harness.desktop.set.first());
    const QImage picture = window.PictureSurface().image().convertToFormat(made.format());
    QCOMPARE(made.size(), picture.size());
    // The rows the calendar changed: from the box's top, row 53, to its
    // bottom edge, row 267 (795 + 3210 twips), none that the desktop cuts.
    int first = made.height();
    int last = -1;
    for (int y = 0; y < made.height(); ++y) {
        for (int x = 0; x < made.width(); ++x) {
            if (made.pixel(x, y) != picture.pixel(x, y)) {
                first = std::min(first, y);
                last = y;
                break;
            }
        }
    }
    QVERIFY2(first >= 53 && first < 60, qPrintable(QString::number(first)));
    QVERIFY2(last > 200 && last <= 267, qPrintable(QString::number(last)));
    const QString ini = QString::fromUtf8(harness.ReadIni());
    QVERIFY(ini.contains(u"[pos]\nx=3360\ny=795\nwidth=7000\nheight=3210\n"_s));
}

void tst_visiblePart::dragAndArrowKeysStopAtTheEdge() {
    WindowHarness harness;
    SeeMonitors(harness, "HDMI-1");
    frmMain window(harness.Location(), harness.Services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    window.Pic1_MouseDown(Qt::LeftButton, 300, 300);
    window.Pic1_MouseMove(Qt::LeftButton, 450, -5000); // 150 right, far up
    QCOMPARE(Box(window), (QList<double>{3510, 795, 7000, 3210}));
    window.Pic1_MouseMove(Qt::LeftButton, 90000, 300); // far right
    QCOMPARE(Box(window), (QList<double>{25185 - 7000, 795, 7000, 3210}));
    window.Pic1_MouseMove(Qt::LeftButton, 300, 90000); // far down
    QCOMPARE(Box(window), (QList<double>{25185 - 7000, 14940 - 3210, 7000, 3210}));

    window.Pic1().setFocus();
    QTest::keyClick(&window.Pic1(), Qt::Key_Down);
    QTest::keyClick(&window.Pic1(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(Box(window), (QList<double>{25185 - 7000, 14940 - 3210, 7000, 3210}));
    // Ctrl widens and heightens from the right and bottom edges: no room.
    QTest::keyClick(&window.Pic1(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(Box(window), (QList<double>{25185 - 7000, 14940 - 3210, 7000, 3210}));
    // Ten steps up stop at the top edge; a step that would cross it ends there.
    for (int i = 0; i < 80; ++i) {
        QTest::keyClick(&window.Pic1(), Qt::Key_Up, Qt::ShiftModifier);
    }
    QCOMPARE(Box(window), (QList<double>{25185 - 7000, 795, 7000, 3210}));
    QTest::keyClick(&window.Pic1(), Qt::Key_Left);
    QCOMPARE(Box(window), (QList<double>{25185 - 7015, 795, 7000, 3210}));
}

void tst_visiblePart::resizingStopsAtTheEdge() {
    WindowHarness harness;
    SeeMonitors(harness, "HDMI-1");
    frmMain window(harness.Location(), harness.Services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CalendarBox& box = window.Pic1();
    // The top-left handle, dragged far up and left: the top stops at the
    // visible part, the left at the picture's edge; right and bottom stay.
    const QPoint corner(1, 1);
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, corner);
    QMouseEvent move(QEvent::MouseMove, QPointF(corner), box.mapToGlobal(QPointF(-900, -900)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &move);
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, corner);
    QCOMPARE(Box(window), (QList<double>{0, 795, 3360 + 7000, 3210}));
}

void tst_visiblePart::anotherMonitorShowsAnotherPart() {
    WindowHarness harness;
    SeeMonitors(harness, "HDMI-1");
    frmMain window(harness.Location(), harness.Services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(Box(window), (QList<double>{3360, 795, 7000, 3210}));

    MoveTo(harness, window, "DP-2");
    QTRY_COMPARE(window.VisiblePart(), (std::optional<PictureRect>{{0, 171, 1680, 708}}));
    QCOMPARE(Box(window), (QList<double>{3360, 2565, 7000, 3210}));
    QTRY_VERIFY(harness.ReadIni().contains("window=DP-2"));
    // Back on the first monitor the box is where it was placed, not where
    // the wide one pushed it.
    MoveTo(harness, window, "HDMI-1");
    QTRY_COMPARE(Box(window), (QList<double>{3360, 795, 7000, 3210}));

    // A place the user gives it on the wide monitor is kept where it fits.
    MoveTo(harness, window, "DP-2");
    QTRY_COMPARE(Box(window), (QList<double>{3360, 2565, 7000, 3210}));
    window.Pic1_MouseDown(Qt::LeftButton, 0, 0);
    window.Pic1_MouseMove(Qt::LeftButton, 0, 1500);
    MoveTo(harness, window, "HDMI-1");
    QTRY_COMPARE(window.VisiblePart(), (std::optional<PictureRect>{{0, 53, 1680, 944}}));
    QCOMPARE(Box(window), (QList<double>{3360, 4065, 7000, 3210}));
    QVERIFY(!harness.ReadIni().contains("[pos]"));
}

void tst_visiblePart::theDesktopsFitIsAskedAndFollowed() {
    WindowHarness harness;
    SeeMonitors(harness, "HDMI-1");
    harness.desktop.fit = WallpaperFit::Contain;
    frmMain window(harness.Location(), harness.Services());
    // Until the desktop answers, the fit recorded (here none: cover).
    QCOMPARE(Box(window), (QList<double>{3360, 795, 7000, 3210}));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Scaled to fit: all of the picture shows, and the box is back where
    // config.ini has it.
    QTRY_COMPARE(window.View().fit, WallpaperFit::Contain);
    QCOMPARE(window.VisiblePart(), (std::optional<PictureRect>{{0, 0, 1680, 1050}}));
    QCOMPARE(window.Picture2().VisiblePart(), std::nullopt);
    QCOMPARE(Box(window), (QList<double>{3360, 0, 7000, 3210}));
    QTRY_VERIFY(harness.ReadIni().contains("fit=contain"));
}

void tst_visiblePart::recordedMonitorsServeWhenTheWindowSeesNone() {
    WindowHarness harness;
    const QByteArray ini = "[pos]\ny=100\n[screens]\n"
                           "layout=HDMI-1 0,0 1920x1080 1920x1080 1 primary; "
                           "DP-2 1920,0 2560x1080 2560x1080 1 -\nwindow=DP-2\nfit=cover\n";
    harness.WriteIni(ini);
    frmMain window(harness.Location(), harness.Services());
    QCOMPARE(window.VisiblePart(), (std::optional<PictureRect>{{0, 171, 1680, 708}}));
    QCOMPARE(Box(window), (QList<double>{3360, 2565, 7000, 3210}));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(600);
    // What config.ini told is not written back to it.
    QCOMPARE(harness.ReadIni(), ini);

    // Nothing recorded, no monitor: the whole picture, the box where it is.
    WindowHarness bare;
    frmMain plain(bare.Location(), bare.Services());
    QCOMPARE(plain.VisiblePart(), std::nullopt);
    QCOMPARE(plain.Picture2().VisiblePart(), std::nullopt);
    QCOMPARE(Box(plain), (QList<double>{3360, 0, 7000, 3210}));
}

void tst_visiblePart::aChosenPictureGetsTheBoxInsideItsVisiblePart() {
    WindowHarness harness;
    SeeMonitors(harness, "HDMI-1");
    const QString photo = harness.WritePicture(u"photo.png"_s, QSize(4000, 3000));
    const QString portrait = harness.WritePicture(u"portrait.png"_s, QSize(1080, 1920));
    frmMain window(harness.Location(), harness.Services());
    // 4:3 on 16:9 shows rows 375 to 2624; the box comes half the monitor's
    // 1920 pixels in and, one pixel down being cut, at the first row shown.
    harness.dialogAnswers = {photo};
    window.mnuchoosePaper_Click();
    QCOMPARE(window.VisiblePart(), (std::optional<PictureRect>{{0, 375, 4000, 2250}}));
    QCOMPARE(Box(window), (QList<double>{960 * 15, 375 * 15, 7000, 3210}));
    // A portrait picture shows rows 657 to 1262; half the monitor in would
    // be off its 1080 columns, so the box goes to the top-right corner, then
    // down into what is shown and a pixel left, where its right line shows.
    harness.dialogAnswers = {portrait};
    window.mnuchoosePaper_Click();
    QCOMPARE(window.VisiblePart(), (std::optional<PictureRect>{{0, 657, 1080, 606}}));
    QCOMPARE(Box(window), (QList<double>{1079 * 15 - 7000, 657 * 15, 7000, 3210}));
}

ORVANEL_WIDGET_TEST_MAIN(tst_visiblePart)
#include "tst_visiblePart.moc"
