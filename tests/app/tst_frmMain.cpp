// The main window driven as a user would: start-up from config.ini, the
// window's size and scroll bars, dragging, resizing and moving the box by
// keyboard, the options menu by mouse and keyboard, picking a picture and
// where the box goes on it, the settings dialog, the web commands and
// closing.

#include <QApplication>
#include <QGlyphRun>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTextLayout>
#include <QWindow>

#include <cmath>

#include "app/AppInfo.h"
#include "app/CalendarBox.h"
#include "app/InterfaceFont.h"
#include "app/PictureBox.h"
#include "platform/Fonts.h"
#include "platform/QImageSurface.h"
#include "wallpaper/CalendarSettings.h"
#include "app/settings_dialog/LinkLabel.h"
#include "tests/app/AppFakes.h"
#include "tests/support/TestImages.h"
#include "tests/support/WidgetTestMain.h"

using namespace Qt::StringLiterals;

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QString WritePicture(const QTemporaryDir& folder, const QString& name, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(10, 120, 30));
    const QString path = folder.filePath(name);
    picture.save(path);
    return path;
}

QList<double> Box(const frmMain& window) {
    const BoxTwips box = window.Pic1().Geometry();
    return {box.left, box.top, box.width, box.height};
}

QRect Available(const QWidget& window) {
    return window.screen()->availableGeometry();
}

// The part of the box the picture area shows.
QRect ShownPartOfBox(const frmMain& window) {
    QWidget* viewport = window.PictureScroller().viewport();
    const QRect box(window.Pic1().mapTo(viewport, QPoint(0, 0)), window.Pic1().size());
    return box & viewport->rect();
}

// Whether the menu opened by `open` shows, closing it again.
template <typename Open>
bool OpensMenu(frmMain& window, Open open) {
    window.mnuOpt().hide();
    open();
    const bool shown = window.mnuOpt().isVisible();
    window.mnuOpt().hide();
    return shown;
}

// The faces Qt draws `text` in with `font`.
QStringList FacesFor(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        faces << run.rawFont().familyName();
    }
    return faces;
}

} // namespace

class tst_frmMain : public QObject {
    Q_OBJECT
private slots:
    void startUpPlacesTheBoxFromConfig_data();
    void startUpPlacesTheBoxFromConfig();
    void startUpShowsTheWindowAsDesigned();
    void startUpRestoresTheLastPicture();
    void windowOpensToShowThePicture_data();
    void windowOpensToShowThePicture();
    void windowRemembersItsSizeAndPlace();
    void rememberedWindowPlace_data();
    void rememberedWindowPlace();
    void storedBoxFarOnALargePictureIsScrolledIntoView();
    void storedBoxOffThePictureIsBroughtBack_data();
    void storedBoxOffThePictureIsBroughtBack();
    void boxDraggedOffComesBackWhenTheWindowIsResized();
    void dragMovesTheBoxByThePointer();
    void dragWithRealMouseEvents();
    void resizingThroughTheBorderRedraws();
    void boxDrawsAClockOutsideTheLunarTables_data();
    void boxDrawsAClockOutsideTheLunarTables();
    void unusableRestDaysFileIsToldOnce();
    void arrowKeysMoveAndResizeTheBox_data();
    void arrowKeysMoveAndResizeTheBox();
    void rightClickOpensTheMenuOnlyOnThePicture();
    void menuOpensBesideATinyPictureAndFromTheKeyboard();
    void boxBorderStandsOutOnAnyPicture_data();
    void boxBorderStandsOutOnAnyPicture();
    void resetPutsTheBoxBackAtItsDefault();
    void choosingAPicture();
    void choosingAPicturePlacesTheBoxOnIt_data();
    void choosingAPicturePlacesTheBoxOnIt();
    void pictureDialogOpensInThePicturesFolder();
    void choosingSomethingThatIsNoPicture();
    void choosingAGifOrWebpPicture_data();
    void choosingAGifOrWebpPicture();
    void tipsStandOutOnAnyPicture_data();
    void tipsStandOutOnAnyPicture();
    void interfaceTextsUseSimplifiedChineseGlyphs();
    void settingsDialogIsOpenedOnceAndRedrawsOnSave();
    void settingsDialogProposesReadableColoursOnABlackPicture();
    void boxTooSmallForItsTextsGrows_data();
    void boxTooSmallForItsTextsGrows();
    void closingTheWindowClosesTheDialogAndWritesOnlyItsPlace();
    void webCommandsOpenTheirAddresses();
    void settingsDialogSaveWithoutChangesChangesNothing();
    void arrowsMoveTheBoxAgainAfterTab();
    void everyMenuItemHasAMnemonic();
    void settingsDialogEditsTheDatesBesideConfig();
    void settingsDialogNamesAYearWithoutSchedule();
};

void tst_frmMain::startUpPlacesTheBoxFromConfig_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QList<double>>("box"); // left, top, width, height in twips

    const QList<double> defaults{3360, 0, 7000, 3210};
    QTest::newRow("no config.ini") << QByteArray() << defaults;
    QTest::newRow("zeros take the defaults")
        << QByteArray("[pos]\nx=0\ny=0\nwidth=0\nheight=0\n") << defaults;
    QTest::newRow("no numbers take the defaults")
        << QByteArray("[pos]\nx=abc\ny=\nwidth=wide\nheight= \n") << defaults;
    QTest::newRow("a width that rounds to 0")
        << QByteArray("[pos]\nwidth=0.4\n") << QList<double>{3360, 0, 7000, 3210};
    QTest::newRow("halves go to even, the top stays as stored")
        << QByteArray("[pos]\nx=1234.5\ny=100.5\nwidth=5001.5\nheight=3002.5\n")
        << QList<double>{1234, 100.5, 5002, 3002};
    QTest::newRow("the top is a single-precision number")
        << QByteArray("[pos]\ny=0.1\n") << QList<double>{3360, double(0.1f), 7000, 3210};
    QTest::newRow("1235.5 rounds up")
        << QByteArray("[pos]\nx=1235.5\n") << QList<double>{1236, 0, 7000, 3210};
    QTest::newRow("negative places stay")
        << QByteArray("[POS]\nX=-500\nY=-300\nWidth=4500\nHEIGHT=3000\n")
        << QList<double>{-500, -300, 4500, 3000};
}

void tst_frmMain::startUpPlacesTheBoxFromConfig() {
    QFETCH(QByteArray, ini);
    QFETCH(QList<double>, box);
    WindowHarness harness;
    if (!ini.isEmpty()) {
        harness.WriteIni(ini);
    }
    frmMain window(harness.Location(), harness.Services());
    const BoxTwips place = window.Pic1().Geometry();
    QCOMPARE(place.left, box[0]);
    QCOMPARE(place.top, box[1]);
    QCOMPARE(place.width, box[2]);
    QCOMPARE(place.height, box[3]);
    // Starting writes nothing, not even a new config.ini.
    QCOMPARE(harness.ReadIni(), ini);
}

void tst_frmMain::startUpShowsTheWindowAsDesigned() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    // A portable copy names its settings folder; an installed one does not.
    QCOMPARE(window.windowTitle(), u"Orvanel - 1.0.3    Velmora [www.velmora.example]    设置："_s +
                                       harness.folder.path());
    SettingsLocation installed = harness.Location();
    installed.portable = false;
    QCOMPARE(AppInfo::WindowCaption(installed),
             u"Orvanel - 1.0.3    Velmora [www.velmora.example]"_s);

    // The built-in picture at its natural size inside a 2-pixel border.
    QCOMPARE(window.PictureSurface().sizeInPixels(), QSize(1680, 1050));
    QCOMPARE(window.Picture2().size(), QSize(1684, 1054));

    // The box has its sizing border and shows today's month.
    QVERIFY(window.Pic1().HasThickFrame());
    QCOMPARE(window.Pic1().InnerWidth(), 7000 - 120);
    const QImage preview = window.PreviewSurface().image();
    QCOMPARE(preview.size(), window.Pic1().InnerPixels());
    QVERIFY(preview != QImageSurface::Blank(preview.size(), Qt::white));

    QCOMPARE(window.Label1().text().contains(u"友情提示："_s), true);
    QVERIFY(window.Label2(0).geometry().bottom() < window.Label2(1).geometry().top());

    QStringList items;
    for (QAction* action : window.mnuOpt().actions()) {
        items << (action->isSeparator() ? u"-"_s : action->text());
        QVERIFY(!action->objectName().isEmpty());
    }
    QCOMPARE(items, (QStringList{u"选择背景墙纸(&P)"_s, u"重置日历位置(&R)"_s, u"-"_s,
                                 u"设置(&C)"_s, u"-"_s, u"生成墙纸(&M)"_s,
                                 u"生成并设置为墙纸(&S)"_s, u"每天自动更新墙纸(&U)"_s, u"-"_s,
                                 u"玩玩小游戏^_^(&G)"_s, u"访问Velmora(&V)"_s}));
}

void tst_frmMain::startUpRestoresTheLastPicture() {
    WindowHarness harness;
    const QString picture = WritePicture(harness.folder, u"last picture.png"_s, {640, 480});
    harness.WriteIni("[pos]\nlastPic=" + picture.toUtf8() + "\n");
    {
        frmMain window(harness.Location(), harness.Services());
        QCOMPARE(window.PictureSurface().sizeInPixels(), QSize(640, 480));
        QCOMPARE(window.Picture2().size(), QSize(644, 484));
    }
    // A picture that is gone leaves the built-in one, silently.
    QFile::remove(picture);
    frmMain window(harness.Location(), harness.Services());
    QCOMPARE(window.PictureSurface().sizeInPixels(), QSize(1680, 1050));
    QVERIFY(harness.prompter.said.isEmpty());
}

void tst_frmMain::windowOpensToShowThePicture_data() {
    QTest::addColumn<QSize>("picture"); // empty: the built-in one
    QTest::addColumn<bool>("maximised");

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("half the screen") << available.size() / 2 << false;
    QTest::newRow("one pixel") << QSize(1, 1) << false;
    QTest::newRow("wider than the screen") << QSize(available.width() * 2, 200) << true;
    QTest::newRow("built-in picture, larger than the screen") << QSize() << true;
}

void tst_frmMain::windowOpensToShowThePicture() {
    QFETCH(QSize, picture);
    QFETCH(bool, maximised);
    WindowHarness harness;
    if (picture.isValid()) {
        const QString path = harness.WritePicture(u"picture.png"_s, picture);
        harness.WriteIni("[pos]\nlastPic=" + path.toUtf8() + "\n");
    }
    frmMain window(harness.Location(), harness.Services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.isMaximized(), maximised);
    const QRect available = Available(window);
    QVERIFY(window.width() <= available.width() && window.height() <= available.height());
    const QSize whole = window.Picture2().size(); // the picture and its border
    QScrollBar* across = window.PictureScroller().horizontalScrollBar();
    if (maximised) {
        // The rest of the picture is a scroll away.
        QVERIFY(whole.width() > window.width() || whole.height() > window.height());
        QVERIFY(across->maximum() > 0 ||
                window.PictureScroller().verticalScrollBar()->maximum() > 0);
    } else {
        // The whole picture, in a window no smaller than the smallest.
        QCOMPARE(window.size(), whole.expandedTo(QSize(400, 300)));
        QCOMPARE(across->maximum(), 0);
    }
    // The picture lies at its natural size, top left.
    QCOMPARE(window.Picture2().pos(), QPoint(0, 0));
    QCOMPARE(window.Picture2().Canvas()->size(), window.PictureSurface().sizeInPixels());
}

void tst_frmMain::windowRemembersItsSizeAndPlace() {
    WindowHarness harness;
    const QString path = harness.WritePicture(u"picture.png"_s, {200, 100});
    harness.WriteIni("[pos]\nlastPic=" + path.toUtf8() + "\n");
    {
        frmMain window(harness.Location(), harness.Services());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(520, 410);
        window.move(30, 40);
        QTRY_COMPARE(window.pos(), QPoint(30, 40));
        window.close();
    }
    QVERIFY(
        harness.ReadIni().endsWith("[window]\nx=30\ny=40\nwidth=520\nheight=410\nmaximized=0\n"));
    {
        frmMain window(harness.Location(), harness.Services());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), QSize(520, 410));
        QCOMPARE(window.pos(), QPoint(30, 40));
        // Maximised: that is kept, and so is the size to go back to.
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        window.close();
    }
    QVERIFY(
        harness.ReadIni().endsWith("[window]\nx=30\ny=40\nwidth=520\nheight=410\nmaximized=1\n"));
    frmMain window(harness.Location(), harness.Services());
    QVERIFY(window.isMaximized());
}

void tst_frmMain::rememberedWindowPlace_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QSize>("size"); // invalid: not the stored one
    QTest::addColumn<bool>("placed");

    QTest::newRow("size and place")
        << QByteArray("x=20\ny=30\nwidth=600\nheight=450\n") << QSize(600, 450) << true;
    QTest::newRow("size without a place")
        << QByteArray("width=600\nheight=450\n") << QSize(600, 450) << false;
    QTest::newRow("a place off every screen")
        << QByteArray("x=-9000\ny=-9000\nwidth=600\nheight=450\n") << QSize(600, 450) << false;
    QTest::newRow("too small") << QByteArray("x=20\ny=30\nwidth=50\nheight=450\n") << QSize()
                               << false;
    QTest::newRow("no numbers") << QByteArray("x=a\ny=b\nwidth=wide\nheight=high\n") << QSize()
                                << false;
}

void tst_frmMain::rememberedWindowPlace() {
    QFETCH(QByteArray, ini);
    QFETCH(QSize, size);
    QFETCH(bool, placed);
    WindowHarness harness;
    const QString path = harness.WritePicture(u"picture.png"_s, {200, 100});
    harness.WriteIni("[pos]\nlastPic=" + path.toUtf8() + "\n[window]\n" + ini);
    frmMain window(harness.Location(), harness.Services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Without a usable size the window fits the picture, as at a first start.
    QCOMPARE(window.size(), size.isValid() ? size : QSize(400, 300));
    QCOMPARE(window.pos() == QPoint(20, 30), placed);
    QVERIFY(!Available(window).intersected(window.frameGeometry()).isEmpty());

    // A remembered size larger than the screen is cut to it.
    WindowHarness huge;
    huge.WriteIni("[window]\nwidth=90000\nheight=90000\n");
    frmMain large(huge.Location(), huge.Services());
    QVERIFY(large.width() <= Available(large).width());
    QVERIFY(large.height() <= Available(large).height());
}

void tst_frmMain::storedBoxFarOnALargePictureIsScrolledIntoView() {
    WindowHarness harness;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize pictureSize = available.size() * 2;
    const QString path = harness.WritePicture(u"large.png"_s, pictureSize);
    // The box near the picture's bottom-right corner, far out of view.
    const QPoint boxPixels(pictureSize.width() - 500, pictureSize.height() - 250);
    harness.WriteIni(QStringLiteral("[pos]\nx=%1\ny=%2\nlastPic=%3\n")
                         .arg(boxPixels.x() * 15)
                         .arg(boxPixels.y() * 15)
                         .arg(path)
                         .toUtf8());
    frmMain window(harness.Location(), harness.Services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(ShownPartOfBox(window).size(), window.Pic1().size());
    QCOMPARE(window.Pic1().Geometry().left, boxPixels.x() * 15.0); // not moved, scrolled to
}

void tst_frmMain::storedBoxOffThePictureIsBroughtBack_data() {
    QTest::addColumn<QByteArray>("pos");
    QTest::addColumn<QList<double>>("box");

    // On a picture of 800 x 600 pixels, 12000 x 9000 twips.
    QTest::newRow("right of the picture (1520 pixels in)")
        << QByteArray("x=22800\ny=300\n") << QList<double>{5000, 300, 7000, 3210};
    QTest::newRow("below the picture")
        << QByteArray("x=3000\ny=9500\n") << QList<double>{3000, 5790, 7000, 3210};
    QTest::newRow("above and left of it")
        << QByteArray("x=-8000\ny=-4000\n") << QList<double>{0, 0, 7000, 3210};
    QTest::newRow("larger than the picture and off it")
        << QByteArray("x=13000\nwidth=20000\nheight=10000\n") << QList<double>{0, 0, 12000, 9000};
    // Partly on the picture: the user can reach it, it stays.
    QTest::newRow("partly off the picture stays")
        << QByteArray("x=-500\ny=-300\n") << QList<double>{-500, -300, 7000, 3210};
    QTest::newRow("one pixel on the picture stays")
        << QByteArray("x=11985\ny=8985\n") << QList<double>{11985, 8985, 7000, 3210};
}

void tst_frmMain::storedBoxOffThePictureIsBroughtBack() {
    QFETCH(QByteArray, pos);
    QFETCH(QList<double>, box);
    WindowHarness harness;
    const QString path = harness.WritePicture(u"picture.png"_s, {800, 600});
    const QByteArray ini = "[pos]\nlastPic=" + path.toUtf8() + "\n" + pos;
    harness.WriteIni(ini);
    frmMain window(harness.Location(), harness.Services());
    QCOMPARE(Box(window), box);
    // Brought back in the window only: config.ini learns it with the next wallpaper.
    QCOMPARE(harness.ReadIni(), ini);
}

void tst_frmMain::boxDraggedOffComesBackWhenTheWindowIsResized() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Dragged wholly past the right edge of the 1680-pixel picture.
    window.Pic1_MouseDown(Qt::LeftButton, 0, 0);
    window.Pic1_MouseMove(Qt::LeftButton, 30000, 0);
    QCOMPARE(window.Pic1().Geometry().left, 33360.0);

    window.resize(window.size() - QSize(10, 10));
    QTRY_COMPARE(Box(window), (QList<double>{1680 * 15 - 7000, 0, 7000, 3210}));
}

void tst_frmMain::dragMovesTheBoxByThePointer() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    const qint64 previewBefore = window.PreviewSurface().image().cacheKey();

    window.Pic1_MouseDown(Qt::LeftButton, 300, 200);
    window.Pic1_MouseMove(Qt::LeftButton, 450, 120);
    QCOMPARE(window.Pic1().Geometry().left, 3360 + 150);
    QCOMPARE(window.Pic1().Geometry().top, 0 - 80);

    // Two buttons held, or none: the box stays.
    window.Pic1_MouseMove(Qt::LeftButton | Qt::RightButton, 900, 900);
    window.Pic1_MouseMove(Qt::NoButton, 900, 900);
    QCOMPARE(window.Pic1().Geometry().left, 3360 + 150);
    // A press of another button does not grab a new point.
    window.Pic1_MouseDown(Qt::RightButton, 0, 0);
    QCOMPARE(*window.DragStartX, 300.0);

    // Moving never redraws the preview.
    QCOMPARE(window.PreviewSurface().image().cacheKey(), previewBefore);
}

void tst_frmMain::dragWithRealMouseEvents() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CalendarBox* box = &window.Pic1();
    const QPoint start = box->pos();

    SendMouse(box, QEvent::MouseButtonPress, {40, 40}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(box, QEvent::MouseMove, {70, 30}, Qt::NoButton, Qt::LeftButton);
    // The box moved under the pointer: the next move is relative to it.
    SendMouse(box, QEvent::MouseMove, {45, 40}, Qt::NoButton, Qt::LeftButton);
    SendMouse(box, QEvent::MouseButtonRelease, {45, 40}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(box->pos() - start, QPoint(35, -10));
    QCOMPARE(window.Pic1().Geometry().left, 3360 + 35 * 15);
}

void tst_frmMain::resizingThroughTheBorderRedraws() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CalendarBox* box = &window.Pic1();
    const BoxTwips before = box->Geometry();
    const qint64 previewBefore = window.PreviewSurface().image().cacheKey();

    // The bottom-right corner of the sizing border, dragged 30 px right, 20 down.
    const QPoint corner(box->width() - 2, box->height() - 2);
    SendMouse(box, QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
    SendMouse(box, QEvent::MouseMove, corner + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    SendMouse(box, QEvent::MouseButtonRelease, corner + QPoint(30, 20), Qt::LeftButton,
              Qt::NoButton);

    const BoxTwips after = box->Geometry();
    QCOMPARE(after.left, before.left);
    QCOMPARE(after.width, before.width + 30 * 15);
    QCOMPARE(after.height, before.height + 20 * 15);
    QVERIFY(window.PreviewSurface().image().cacheKey() != previewBefore);
    QCOMPARE(window.PreviewSurface().image().size(), box->InnerPixels());
    QVERIFY(!window.DragStartX.has_value()); // a resize is no drag

    // The border cannot shrink the box below what its texts need at their
    // smallest size (8 pt shrinks to 6), neither by the mouse nor by the keys.
    const BoxTwips least = MinimumBoxSize(ReadCalendarStyle(SettingsSnapshot{}),
                                          window.PreviewSurface());
    QVERIFY(least.width > (2 * kSizingBorderPx + 1) * 15);
    QVERIFY(least.height > (2 * kSizingBorderPx + 1) * 15);
    SendMouse(box, QEvent::MouseButtonPress, {1, 50}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(box, QEvent::MouseMove, {5000, 50}, Qt::NoButton, Qt::LeftButton);
    SendMouse(box, QEvent::MouseButtonRelease, {5000, 50}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(box->Geometry().width, least.width);
    QCOMPARE(box->Geometry().left + box->Geometry().width, after.left + after.width);
    box->setFocus();
    for (int i = 0; i < 400; ++i) {
        QTest::keyClick(box, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QCOMPARE(box->Geometry().height, least.height);
    QCOMPARE(box->Geometry().width, least.width);
}

void tst_frmMain::boxDrawsAClockOutsideTheLunarTables_data() {
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<int>("year");

    for (const QString& calendar : {u"table"_s, u"observatory"_s}) {
        for (const int year : {1, 1850, 1900, 2075, 2200, 9999}) {
            QTest::addRow("%s %d", qPrintable(calendar), year) << calendar << year;
        }
    }
}

void tst_frmMain::boxDrawsAClockOutsideTheLunarTables() {
    QFETCH(QString, calendar);
    QFETCH(int, year);
    WindowHarness harness;
    harness.WriteIni("[basic]\nfestivals=1\nrestmarks=1\ncalendar=" + calendar.toUtf8() + "\n");
    harness.now.date = std::chrono::year{year} / 1 / 14;
    frmMain window(harness.Location(), harness.Services());
    QCoreApplication::processEvents();
    // The month is drawn, without lunar days where the table has none, and
    // nothing is said.
    const QImage preview = window.PreviewSurface().image();
    QVERIFY(preview != QImageSurface::Blank(preview.size(), Qt::white));
    QCOMPARE(harness.prompter.said, QStringList());
}

void tst_frmMain::unusableRestDaysFileIsToldOnce() {
    WindowHarness harness;
    harness.WriteIni("[basic]\nrestmarks=1\n");
    // The user's rest-day file cannot be read: it is a folder.
    const QString restDays = harness.folder.filePath(u"rest-days.txt"_s);
    QVERIFY(QDir().mkdir(restDays));
    frmMain window(harness.Location(), harness.Services());
    // The box is drawn all the same, with the shipped schedule.
    const QImage blank = QImageSurface::Blank(window.Pic1().InnerPixels(), Qt::white);
    QVERIFY(window.PreviewSurface().image() != blank);
    QTRY_COMPARE(harness.prompter.said.size(), 1);
    QVERIFY2(harness.prompter.said[0].startsWith(u"warn: 节假日安排文件“"_s + restDays) &&
                 harness.prompter.said[0].contains(u"现在只用内置的节假日安排"_s),
             qPrintable(harness.prompter.said[0]));

    // Every step of a resize redraws: the same warning is not said again,
    // and the box still moves and sizes.
    window.Pic1().SetWidth(8000);
    window.Pic1().SetWidth(8015);
    window.Pic1_MouseDown(Qt::LeftButton, 0, 0);
    window.Pic1_MouseMove(Qt::LeftButton, 150, 0);
    QCoreApplication::processEvents();
    QCOMPARE(harness.prompter.said.size(), 1);
    QCOMPARE(window.Pic1().Geometry().width, 8015.0);
    QCOMPARE(window.Pic1().Geometry().left, 3360.0 + 150);

    // Mended, nothing is said; broken again, it is said again.
    QVERIFY(QDir().rmdir(restDays));
    window.DrawCalendar2();
    QVERIFY(QDir().mkdir(restDays));
    window.DrawCalendar2();
    QTRY_COMPARE(harness.prompter.said.size(), 2);
    QCOMPARE(harness.prompter.said[1], harness.prompter.said[0]);
}

void tst_frmMain::arrowKeysMoveAndResizeTheBox_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<double>>("change"); // of left, top, width, height in twips

    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("right: one pixel") << int(Qt::Key_Right) << 0 << QList<double>{15, 0, 0, 0};
    QTest::newRow("left") << int(Qt::Key_Left) << 0 << QList<double>{-15, 0, 0, 0};
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << QList<double>{0, -15, 0, 0};
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << QList<double>{0, 15, 0, 0};
    QTest::newRow("shift: ten pixels")
        << int(Qt::Key_Right) << shift << QList<double>{150, 0, 0, 0};
    QTest::newRow("shift up") << int(Qt::Key_Up) << shift << QList<double>{0, -150, 0, 0};
    QTest::newRow("ctrl right: wider") << int(Qt::Key_Right) << ctrl << QList<double>{0, 0, 15, 0};
    QTest::newRow("ctrl left: narrower")
        << int(Qt::Key_Left) << ctrl << QList<double>{0, 0, -15, 0};
    QTest::newRow("ctrl shift down: ten pixels taller")
        << int(Qt::Key_Down) << (ctrl | shift) << QList<double>{0, 0, 0, 150};
    QTest::newRow("ctrl up: lower") << int(Qt::Key_Up) << ctrl << QList<double>{0, 0, 0, -15};
    QTest::newRow("alt right: nothing")
        << int(Qt::Key_Right) << int(Qt::AltModifier) << QList<double>{0, 0, 0, 0};
}

void tst_frmMain::arrowKeysMoveAndResizeTheBox() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QList<double>, change);
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The box has the keyboard from the start.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&window.Pic1()));
    const QList<double> before = Box(window);
    const qint64 preview = window.PreviewSurface().image().cacheKey();

    QTest::keyClick(&window.Pic1(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const QList<double> after = Box(window);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(after[i] - before[i], change[i]);
    }
    // Only a change of size redraws the preview.
    const bool resized = change[2] != 0 || change[3] != 0;
    QCOMPARE(window.PreviewSurface().image().cacheKey() != preview, resized);
}

void tst_frmMain::rightClickOpensTheMenuOnlyOnThePicture() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* canvas = window.Picture2().Canvas();

    const auto opensMenu = [&](QWidget* widget, QPoint at, Qt::MouseButton button) {
        window.mnuOpt().hide();
        QTest::mouseClick(widget, button, Qt::NoModifier, at);
        const bool open = window.mnuOpt().isVisible();
        window.mnuOpt().hide();
        return open;
    };
    QVERIFY(opensMenu(canvas, {800, 600}, Qt::RightButton));
    QVERIFY(!opensMenu(canvas, {800, 600}, Qt::LeftButton));
    QVERIFY(!opensMenu(&window.Pic1(), {100, 100}, Qt::RightButton));
    QVERIFY(!opensMenu(&window.Label1(), {5, 5}, Qt::RightButton));
    QVERIFY(!opensMenu(&window.Label2(1), {5, 5}, Qt::RightButton));
    // The picture is larger than the window: its scroll bars take right
    // clicks for the menu too, not for a menu of their own.
    QScrollBar* across = window.PictureScroller().horizontalScrollBar();
    QVERIFY(across->isVisible());
    QVERIFY(opensMenu(across, {across->width() / 2, across->height() / 2}, Qt::RightButton));
}

void tst_frmMain::menuOpensBesideATinyPictureAndFromTheKeyboard() {
    WindowHarness harness;
    const QString path = harness.WritePicture(u"dot.png"_s, {1, 1});
    harness.WriteIni("[pos]\nlastPic=" + path.toUtf8() + "\n");
    frmMain window(harness.Location(), harness.Services());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* viewport = window.PictureScroller().viewport();

    // Beside the picture, on its border, and on the picture's one pixel.
    QVERIFY(OpensMenu(window, [&] {
        QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, {300, 200});
    }));
    QVERIFY(OpensMenu(window, [&] {
        QTest::mouseClick(&window.Picture2(), Qt::RightButton, Qt::NoModifier, {0, 0});
    }));
    QVERIFY(!OpensMenu(window, [&] {
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, {300, 200});
    }));
    // The Menu key and Shift+F10, wherever the focus is in the window.
    QVERIFY(OpensMenu(window, [&] { QTest::keyClick(&window.Pic1(), Qt::Key_Menu); }));
    QVERIFY(OpensMenu(window, [&] { QTest::keyClick(&window, Qt::Key_F10, Qt::ShiftModifier); }));
    // From the keyboard it opens on the part of the box that can be seen.
    const QRect shown = ShownPartOfBox(window);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(window.KeyboardMenuPosition(), viewport->mapToGlobal(shown.center()));
}

void tst_frmMain::boxBorderStandsOutOnAnyPicture_data() {
    QTest::addColumn<QColor>("picture");
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("black") << QColor(Qt::black);
    QTest::newRow("light grey") << QColor(0xe4, 0xe4, 0xe4);
    QTest::newRow("dark grey") << QColor(0x40, 0x40, 0x40);
    QTest::newRow("sky blue") << QColor(0x87, 0xce, 0xeb);
}

void tst_frmMain::boxBorderStandsOutOnAnyPicture() {
    QFETCH(QColor, picture);
    WindowHarness harness;
    const QString path = harness.WritePicture(u"plain.png"_s, {1000, 600}, picture);
    harness.WriteIni("[pos]\nlastPic=" + path.toUtf8() + "\n");
    frmMain window(harness.Location(), harness.Services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage box = window.Pic1().grab().toImage();

    // Along each edge, the border has pixels that stand out from the picture
    // (an outline one can see) and handles that stand out from the border.
    const auto strongest = [&](QPoint from, QPoint step, int count, const QColor& against) {
        double best = 1;
        for (int i = 0; i < count; ++i) {
            const QPoint at = from + step * i;
            best = std::max(best, ContrastRatio(box.pixelColor(at), against));
        }
        return best;
    };
    const int w = box.width();
    const int h = box.height();
    for (const auto& [from, step] :
         {std::pair{QPoint(w / 4, 0), QPoint(0, 1)}, std::pair{QPoint(w / 4, h - 1), QPoint(0, -1)},
          std::pair{QPoint(0, h / 4), QPoint(1, 0)},
          std::pair{QPoint(w - 1, h / 4), QPoint(-1, 0)}}) {
        QVERIFY2(strongest(from, step, kSizingBorderPx, picture) >= 3, qPrintable(picture.name()));
    }
    const QColor band = box.pixelColor(w / 4, 2);
    QVERIFY(ContrastRatio(box.pixelColor(2, 2), band) >= 3);         // a corner handle
    QVERIFY(ContrastRatio(box.pixelColor(w / 2, 2), band) >= 3);     // the top one
    QVERIFY(ContrastRatio(box.pixelColor(w - 3, h / 2), band) >= 3); // the right one
}

void tst_frmMain::resetPutsTheBoxBackAtItsDefault() {
    WindowHarness harness;
    const QByteArray ini = "[pos]\nx=9000\ny=4000\nwidth=5000\nheight=2000\n";
    harness.WriteIni(ini);
    frmMain window(harness.Location(), harness.Services());
    window.Pic1_MouseDown(Qt::LeftButton, 0, 0);
    window.Pic1_MouseMove(Qt::LeftButton, -90000, 0);

    window.findChild<QAction*>(u"mnuResetBox"_s)->trigger();
    QCOMPARE(Box(window), (QList<double>{3360, 0, 7000, 3210}));
    QCOMPARE(harness.ReadIni(), ini);

    // On a picture too small for the default place: on the picture.
    harness.dialogAnswers = {harness.WritePicture(u"small.png"_s, {100, 80})};
    window.mnuchoosePaper_Click();
    window.mnuResetBox_Click();
    QCOMPARE(Box(window), (QList<double>{0, 0, 1500, 1200}));
}

void tst_frmMain::choosingAPicture() {
    WindowHarness harness;
    const QString picture = WritePicture(harness.folder, u"图片.jpg"_s, {800, 500});
    harness.WriteIni("[pos]\nlastPic=/old/picture.jpg\n");
    frmMain window(harness.Location(), harness.Services());

    harness.dialogAnswers = {std::nullopt, picture};
    window.mnuchoosePaper_Click(); // cancelled: nothing changes
    QCOMPARE(window.PictureSurface().sizeInPixels(), QSize(1680, 1050));
    QVERIFY(window.ChosenPicturePath.isEmpty());

    window.mnuchoosePaper_Click();
    QCOMPARE(window.PictureSurface().sizeInPixels(), QSize(800, 500));
    QCOMPARE(window.Picture2().size(), QSize(804, 504));
    QCOMPARE(window.ChosenPicturePath, picture);

    // The picture command opens a dialog for pictures, every time.
    const DialogSeen first = harness.dialogsSeen.first();
    QCOMPARE(first.title, u"选择背景墙纸"_s);
    QCOMPARE(first.mode, OpenFile::Mode::OpenPicture);
    QCOMPARE(first.filter.first().description, u"所有图片"_s);
    for (const QString& pattern :
         {u"*.jpg"_s, u"*.jpeg"_s, u"*.png"_s, u"*.bmp"_s, u"*.gif"_s, u"*.webp"_s}) {
        QVERIFY(first.filter.first().pattern.split(u' ').contains(pattern));
    }
    QCOMPARE(first.filter[1].description, u"jpg文件"_s);
    QCOMPARE(first.filter.last().pattern, u"*.*"_s);
    // The next use opens in the folder of the picture just chosen.
    harness.dialogAnswers = {std::nullopt};
    window.mnuchoosePaper_Click();
    QCOMPARE(harness.dialogsSeen.last().initDir, harness.folder.path());
    QVERIFY(harness.dialogsSeen.last().fileName.isEmpty());
    // Nothing is stored until a wallpaper is made.
    QCOMPARE(harness.ReadIni(), QByteArray("[pos]\nlastPic=/old/picture.jpg\n"));
}

void tst_frmMain::choosingAPicturePlacesTheBoxOnIt_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QList<double>>("box"); // left, top, width, height in twips

    // The rule puts the box half a screen in and one pixel down; the box is
    // 7000 x 3210 twips (about 467 x 214 pixels).
    const int screen = qRound(QGuiApplication::primaryScreen()->geometry().width() *
                              QGuiApplication::primaryScreen()->devicePixelRatio());
    const double half = screen * 15 / 2.0;
    QTest::newRow("room for the box half a screen in")
        << QSize(screen * 2, 600) << QList<double>{half, 15, 7000, 3210};
    const int narrow = screen / 2 + 300;
    QTest::newRow("too narrow for the rule: top-right corner, size kept")
        << QSize(narrow, 600) << QList<double>{narrow * 15 - 7000.0, 15, 7000, 3210};
    QTest::newRow("narrower than the box: shrunk to the picture's width")
        << QSize(300, 400) << QList<double>{0, 15, 4500, 3210};
    QTest::newRow("lower than the box and a pixel: shrunk, at the top")
        << QSize(screen * 2, 150) << QList<double>{screen * 30 - 7000.0, 0, 7000, 2250};
    QTest::newRow("smaller both ways") << QSize(200, 100) << QList<double>{0, 0, 3000, 1500};
    // No box is smaller than its border on both sides plus one pixel.
    QTest::newRow("one pixel") << QSize(1, 1) << QList<double>{0, 0, 135, 135};
}

void tst_frmMain::choosingAPicturePlacesTheBoxOnIt() {
    QFETCH(QSize, picture);
    QFETCH(QList<double>, box);
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    harness.dialogAnswers = {harness.WritePicture(u"picture.png"_s, picture)};

    window.mnuchoosePaper_Click();
    QCOMPARE(window.PictureSurface().sizeInPixels(), picture);
    QCOMPARE(Box(window), box);
    // A changed size redraws the preview at that size (a move alone may
    // shift the box's pixel edges by one and does not redraw).
    const QSize preview = window.PreviewSurface().image().size();
    QVERIFY(std::abs(preview.width() - window.Pic1().InnerPixels().width()) <= 1);
    QVERIFY(std::abs(preview.height() - window.Pic1().InnerPixels().height()) <= 1);
    QVERIFY(!QFile::exists(harness.ini()));
}

void tst_frmMain::pictureDialogOpensInThePicturesFolder() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    window.mnuchoosePaper_Click(); // cancelled
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QCOMPARE(harness.dialogsSeen.last().initDir,
             QDir(pictures).exists() ? pictures : QDir::homePath());

    // A stored picture whose folder still exists: that folder.
    const QString stored = harness.WritePicture(u"stored.png"_s, {10, 10});
    harness.WriteIni("[pos]\nlastPic=" + stored.toUtf8() + "\n");
    window.mnuchoosePaper_Click();
    QCOMPARE(harness.dialogsSeen.last().initDir, harness.folder.path());
}

void tst_frmMain::choosingSomethingThatIsNoPicture() {
    WindowHarness harness;
    const QString notAPicture = harness.folder.filePath(u"notes.jpg"_s);
    QFile file(notAPicture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is not a picture");
    file.close();
    frmMain window(harness.Location(), harness.Services());
    const BoxTwips before = window.Pic1().Geometry();

    harness.dialogAnswers = {notAPicture};
    window.mnuchoosePaper_Click();
    QCOMPARE(window.PictureSurface().sizeInPixels(), QSize(1680, 1050));
    QCOMPARE(window.Pic1().Geometry().left, before.left);
    QVERIFY(window.ChosenPicturePath.isEmpty());
    QCOMPARE(harness.prompter.said.size(), 1);
    QVERIFY(harness.prompter.said.first().startsWith(u"warn: "_s));
    QVERIFY(harness.prompter.said.first().contains(u"notes.jpg"_s));
}

void tst_frmMain::choosingAGifOrWebpPicture_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("an animated GIF: its first frame") << u"动画.gif"_s;
    QTest::newRow("WebP") << u"photo.webp"_s;
    QTest::newRow("TIFF") << u"scan.tiff"_s;
}

void tst_frmMain::choosingAGifOrWebpPicture() {
    QFETCH(QString, name);
    WindowHarness harness;
    const QColor colour(200, 120, 30);
    const QString path = harness.folder.filePath(name);
    if (name.endsWith(u".gif"_s)) {
        const QString made = WriteTwoFrameGif(path, {900, 500}, colour, Qt::black);
        QVERIFY2(made.isEmpty(), qPrintable(made));
    } else {
        QCOMPARE(harness.WritePicture(name, {900, 500}, colour), path);
        QVERIFY(QFile::exists(path));
    }
    frmMain window(harness.Location(), harness.Services());

    harness.dialogAnswers = {path};
    window.mnuchoosePaper_Click();
    QVERIFY(harness.prompter.said.isEmpty());
    QCOMPARE(window.ChosenPicturePath, path);
    const QImage& shown = window.PictureSurface().image();
    QCOMPARE(shown.size(), QSize(900, 500));
    const QColor middle = shown.pixelColor(450, 450); // WebP is lossy
    QVERIFY(std::abs(middle.red() - colour.red()) <= 3 &&
            std::abs(middle.green() - colour.green()) <= 3 &&
            std::abs(middle.blue() - colour.blue()) <= 3);
}

// The WCAG 2 contrast ratio, worked out here from the definition rather than
// taken from the renderer's code.
double ContrastOnBlack(const QColor& colour) {
    const auto linear = [](double part) {
        part /= 255;
        return part <= 0.04045 ? part / 12.92 : std::pow((part + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
                             0.0722 * linear(colour.blue());
    return (luminance + 0.05) / 0.05;
}

// The WCAG 2 contrast ratio of two colours, from the definition.
double WcagContrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double part) {
            part /= 255;
            return part <= 0.04045 ? part / 12.92 : std::pow((part + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
               0.0722 * linear(colour.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void tst_frmMain::tipsStandOutOnAnyPicture_data() {
    QTest::addColumn<QColor>("picture");
    QTest::newRow("red") << QColor(255, 0, 0);
    QTest::newRow("orange") << QColor(255, 140, 0);
    QTest::newRow("green") << QColor(0, 255, 0);
    QTest::newRow("dark green") << QColor(0, 110, 0);
    QTest::newRow("blue") << QColor(0, 0, 255);
    QTest::newRow("black") << QColor(Qt::black);
    QTest::newRow("white") << QColor(Qt::white);
}

void tst_frmMain::tipsStandOutOnAnyPicture() {
    QFETCH(QColor, picture);
    WindowHarness harness;
    const QString path = harness.WritePicture(u"plain.png"_s, {1000, 600}, picture);
    harness.WriteIni("[pos]\nlastPic=" + path.toUtf8() + "\n");
    frmMain window(harness.Location(), harness.Services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shown = window.Picture2().Canvas()->grab().toImage();
    QCOMPARE(shown.size(), QSize(1000, 600));

    // One panel under the three tips, with room around them.
    QWidget* panel = window.Picture2().Canvas()->findChild<QWidget*>(u"TipPanel"_s);
    QVERIFY(panel != nullptr && panel->isVisible());
    const QRect under = panel->geometry();
    for (const QWidget* tip : {&window.Label1(), &window.Label2(0), &window.Label2(1)}) {
        // The tip's text, where its label is wider.
        const QRect place(tip->pos(), tip->sizeHint().boundedTo(tip->size()));
        QVERIFY(under.contains(place.adjusted(-2, 0, 2, 0)));

        // Within a tip, the commonest colour is the panel's, and the text's
        // full ink stands out from it as black text from mid grey.
        QHash<QRgb, int> counts;
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x) {
                ++counts[shown.pixel(x, y)];
            }
        }
        QRgb ground = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > counts.value(ground)) {
                ground = it.key();
            }
        }
        QRgb ink = ground;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (WcagContrast(QColor(it.key()), QColor(ground)) >
                WcagContrast(QColor(ink), QColor(ground))) {
                ink = it.key();
            }
        }
        const double contrast = WcagContrast(QColor(ink), QColor(ground));
        QVERIFY2(contrast >= 4.5, qPrintable(u"%1 on %2: %3:1"_s.arg(
                                      QColor(ink).name(), QColor(ground).name(),
                                      QString::number(contrast, 'f', 2))));
        // The tips are still red.
        QVERIFY(qRed(ink) > 2 * qGreen(ink) + 60 && qRed(ink) > 2 * qBlue(ink) + 60);
    }
    // The panel covers only its own place: below it and between it and the
    // box, the picture.
    QCOMPARE(shown.pixelColor(under.center().x(), under.bottom() + 3), picture);
    QVERIFY(under.right() + 1 < window.Pic1().x());
    QCOMPARE(shown.pixelColor(under.right() + 1, under.center().y()), picture);
    // A right click on it is the tips', not the picture's.
    QTest::mouseClick(panel, Qt::RightButton, Qt::NoModifier, {2, under.height() / 2});
    QVERIFY(!window.mnuOpt().isVisible());
}

void tst_frmMain::settingsDialogProposesReadableColoursOnABlackPicture() {
    WindowHarness harness;
    const QString black = harness.WritePicture(u"black.png"_s, {1680, 1050}, Qt::black);
    harness.WriteIni("[pos]\nlastPic=" + black.toUtf8() + "\n");
    const QByteArray before = harness.ReadIni();
    frmMain window(harness.Location(), harness.Services());
    window.mnuConfig_Click();
    frmSet* dialog = window.SettingsDialog();
    QVERIFY(dialog != nullptr);
    const auto caption = [&](int i) {
        return dialog->findChild<QLabel*>(u"lblContrast_%1"_s.arg(i))->text();
    };
    // Blue days on black are hard to read; red Sundays and the pale lines
    // are not.
    QVERIFY2(caption(1).endsWith(u"偏低"_s), qPrintable(caption(1)));
    QVERIFY2(!caption(0).endsWith(u"偏低"_s), qPrintable(caption(0)));
    QVERIFY2(!caption(2).endsWith(u"偏低"_s), qPrintable(caption(2)));

    const auto pixelsOf = [&](const QColor& colour) {
        const QImage image = window.PreviewSurface().image().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixel(x, y) == colour.rgb();
            }
        }
        return count;
    };
    const auto colourOf = [](const QString& text) {
        const QStringList parts = text.split(u',');
        return parts.size() == 3 ? QColor(parts[0].toInt(), parts[1].toInt(), parts[2].toInt())
                                 : QColor();
    };

    const QImage stored = window.PreviewSurface().image().copy();
    dialog->cmdAutoColour_Click();
    const QColor sunday = colourOf(dialog->SundayColorText());
    const QColor other = colourOf(dialog->OtherColorText());
    const QColor line = colourOf(dialog->LineColorText());
    QVERIFY(ContrastOnBlack(sunday) >= 4.5);
    QVERIFY(ContrastOnBlack(other) >= 4.5);
    QVERIFY(ContrastOnBlack(line) >= 3);
    QVERIFY(other != sunday);
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(!caption(i).endsWith(u"偏低"_s), qPrintable(caption(i)));
    }
    // Shown in the box before Save, and gone again on Exit; the file untouched.
    QVERIFY(pixelsOf(other) > 100);
    QVERIFY(window.PreviewSurface().image() != stored);
    dialog->cmdExit_Click();
    QVERIFY(window.PreviewSurface().image() == stored);
    QCOMPARE(harness.ReadIni(), before);
}

void tst_frmMain::boxTooSmallForItsTextsGrows_data() {
    QTest::addColumn<QByteArray>("basic");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("onWholePicture"); // else exactly the smallest box

    // 100 x 50 px at 10 points and at size 16; a picture smaller than the
    // box its texts need, which the box then covers.
    QTest::newRow("stored too small") << QByteArray("fontsize=10\n") << QSize(1680, 1050)
                                      << false;
    QTest::newRow("large font") << QByteArray("fontsize=16\nbold=1\n") << QSize(1680, 1050)
                                << false;
    QTest::newRow("tiny picture") << QByteArray("fontsize=10\n") << QSize(120, 60) << true;
}

void tst_frmMain::boxTooSmallForItsTextsGrows() {
    QFETCH(QByteArray, basic);
    QFETCH(QSize, picture);
    QFETCH(bool, onWholePicture);

    WindowHarness harness;
    const QString path = harness.WritePicture(u"picture.png"_s, picture);
    harness.WriteIni("[pos]\nx=15\ny=0\nwidth=1500\nheight=750\nlastPic=" + path.toUtf8() +
                     "\n[basic]\n" + basic);
    const QByteArray before = harness.ReadIni();
    frmMain window(harness.Location(), harness.Services());
    QCOMPARE(window.PictureSurface().sizeInPixels(), picture);

    const BoxTwips least =
        MinimumBoxSize(ReadCalendarStyle(SettingsStore(harness.ini().toStdString()).Read()),
                       window.PreviewSurface());
    QVERIFY(least.width > 1500 && least.height > 750);
    const BoxTwips box = window.Pic1().Geometry();
    QCOMPARE(box.left, onWholePicture ? 0.0 : 15.0);
    QCOMPARE(box.top, 0.0);
    if (onWholePicture) {
        QCOMPARE(box.width, picture.width() * 15.0);
        QCOMPARE(box.height, picture.height() * 15.0);
    } else {
        QCOMPARE(box.width, least.width);
        QCOMPARE(box.height, least.height);
    }
    // The preview is drawn at the new size; nothing is written before a make.
    QCOMPARE(window.PreviewSurface().sizeInPixels(),
             QSize(qRound(InnerTwips(box.width) / 15), qRound(InnerTwips(box.height) / 15)));
    QCOMPARE(harness.ReadIni(), before);

    // A larger size saved later (the dialog redraws the box after Save)
    // grows it again.
    if (!onWholePicture) {
        harness.WriteIni(QByteArray(before).replace(basic, "fontsize=24\n"));
        window.DrawCalendar2();
        const BoxTwips larger = MinimumBoxSize(
            ReadCalendarStyle(SettingsStore(harness.ini().toStdString()).Read()),
            window.PreviewSurface());
        QVERIFY(larger.width > least.width);
        QCOMPARE(window.Pic1().Geometry().width, larger.width);
        QCOMPARE(window.Pic1().Geometry().height, larger.height);
    }
}

void tst_frmMain::settingsDialogIsOpenedOnceAndRedrawsOnSave() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.mnuConfig_Click();
    frmSet* dialog = window.SettingsDialog();
    QVERIFY(dialog != nullptr);
    window.mnuConfig_Click();
    QCOMPARE(window.SettingsDialog(), dialog);
    // A window of the main window's, kept above it.
    QCOMPARE(dialog->parentWidget(), &window);
    QVERIFY(dialog->isWindow());
    QCOMPARE(dialog->windowModality(), Qt::NonModal);
    QVERIFY(dialog->windowHandle() != nullptr);
    QCOMPARE(dialog->windowHandle()->transientParent(), window.windowHandle());
    int open = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        open += qobject_cast<frmSet*>(top) != nullptr && top->isVisible();
    }
    QCOMPARE(open, 1);

    // Other dates in green: after Save the preview shows green day numbers.
    const auto greenPixels = [&] {
        const QImage image = window.PreviewSurface().image().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixel(x, y) == qRgb(0, 128, 0);
            }
        }
        return count;
    };
    QCOMPARE(greenPixels(), 0);
    dialog->Option1_Click(1);
    dialog->findChild<QScrollBar*>(u"HScroll1_0"_s)
        ->triggerAction(QAbstractSlider::SliderToMinimum);
    dialog->findChild<QScrollBar*>(u"HScroll1_1"_s)->setValue(128);
    dialog->findChild<QScrollBar*>(u"HScroll1_2"_s)
        ->triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(dialog->OtherColorText(), u"0,128,0"_s);
    dialog->cmdSave_Click();
    QCOMPARE(harness.dialogMessages, QStringList{u"保存完成！"_s});
    QVERIFY(greenPixels() > 20);
    dialog->close();
}

void tst_frmMain::closingTheWindowClosesTheDialogAndWritesOnlyItsPlace() {
    WindowHarness harness;
    auto* window = new frmMain(harness.Location(), harness.Services());
    window->show();
    window->mnuConfig_Click();
    QPointer<frmSet> dialog = window->SettingsDialog();
    QVERIFY(dialog->isVisible());
    window->Pic1_MouseDown(Qt::LeftButton, 0, 0);
    window->Pic1_MouseMove(Qt::LeftButton, 1500, 1500);

    QVERIFY(window->close());
    QTRY_VERIFY(dialog.isNull());
    // The box's new place is not kept; the window's own size and place are.
    const QString ini = QString::fromUtf8(harness.ReadIni());
    QVERIFY2(ini.startsWith(u"[window]\n"_s), qPrintable(ini));
    QVERIFY(!ini.contains(u"[pos]"_s));
    QVERIFY(!ini.contains(u"[basic]"_s));
    delete window;
}

void tst_frmMain::webCommandsOpenTheirAddresses() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    window.mnuGame_Click();
    window.mnuComp_Click();
    QCOMPARE(harness.browser.opened, (QStringList{AppInfo::GamesUrl(), AppInfo::MakerUrl()}));
    QVERIFY(harness.prompter.said.isEmpty());

    // No browser: the program says so and goes on.
    harness.browser.answer = false;
    window.mnuComp_Click();
    QCOMPARE(harness.prompter.said.size(), 1);
    QVERIFY(harness.prompter.said.first().contains(AppInfo::MakerUrl()));
}

void tst_frmMain::interfaceTextsUseSimplifiedChineseGlyphs() {
    const QFont before = QApplication::font();
    UseSimplifiedChineseInterfaceFont();
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    QMessageBox box(QMessageBox::Information, AppInfo::Title(), u"保存完成！"_s);
    const QStringList expected = InstalledSimplifiedSansFaces().mid(0, 1);
    QVERIFY2(!expected.isEmpty(), "no simplified Chinese sans face installed (fonts-noto-cjk)");
    // 置 and 设 differ between simplified Chinese and Japanese glyph forms.
    QCOMPARE(FacesFor(window.mnuOpt().font(), u"设置"_s), expected);
    QCOMPARE(FacesFor(box.font(), u"重置日历位置"_s), expected);
    QApplication::setFont(before);
}

void tst_frmMain::arrowsMoveTheBoxAgainAfterTab() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&window.Pic1()));

    // Tab and Shift+Tab leave the keyboard with the box: after each the
    // arrows still move it (the picture area is no stop of its own where
    // they would move nothing).
    for (const Qt::Key tab : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Tab}) {
        QTest::keyClick(QApplication::focusWidget(), tab);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused != nullptr);
        QVERIFY2(focused == &window.Pic1(), focused->metaObject()->className());
        const QList<double> before = Box(window);
        QTest::keyClick(focused, Qt::Key_Right);
        QCOMPARE(Box(window)[0], before[0] + 15);
        QTest::keyClick(focused, Qt::Key_Down);
        QCOMPARE(Box(window)[1], before[1] + 15);
    }
    // And after the window was left and came back.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&window.Pic1()));
}

void tst_frmMain::everyMenuItemHasAMnemonic() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    QSet<QChar> keys;
    int items = 0;
    for (QAction* action : window.mnuOpt().actions()) {
        if (action->isSeparator()) {
            continue;
        }
        ++items;
        const QString text = action->text();
        const qsizetype amp = text.indexOf(u'&');
        QVERIFY2(amp >= 0 && amp + 1 < text.size() && text[amp + 1] != u'&', qPrintable(text));
        const QChar key = text[amp + 1].toUpper();
        // Each key opens one item.
        QVERIFY2(!keys.contains(key), qPrintable(text));
        keys.insert(key);
    }
    QVERIFY(items >= 7);
}

void tst_frmMain::settingsDialogSaveWithoutChangesChangesNothing() {
    WindowHarness harness;
    // No [basic]: the box draws in 8 points, not bold, "宋体".
    harness.WriteIni("[pos]\nx=900\ny=600\nwidth=6500\nheight=4200\n");
    const QByteArray before = harness.ReadIni();
    frmMain window(harness.Location(), harness.Services());
    const QImage box = window.PreviewSurface().image().copy();
    const CalendarStyle style =
        ReadCalendarStyle(SettingsStore(harness.ini().toStdString()).Read());

    window.mnuConfig_Click();
    frmSet* dialog = window.SettingsDialog();
    QCOMPARE(dialog->findChild<QComboBox*>(u"cmbsize"_s)->currentText(), u"8"_s);
    QCOMPARE(dialog->findChild<QComboBox*>(u"cmbBold"_s)->currentText(), u"非粗体"_s);
    QCOMPARE(dialog->FontText(), u"宋体"_s);
    // Opening drew nothing new either.
    QVERIFY(window.PreviewSurface().image() == box);
    dialog->cmdSave_Click();
    QCOMPARE(harness.dialogMessages, QStringList{u"保存完成！"_s});
    QCOMPARE(harness.ReadIni(), before);
    QVERIFY(ReadCalendarStyle(SettingsStore(harness.ini().toStdString()).Read()) == style);
    QVERIFY(window.PreviewSurface().image() == box);

    // A larger size, bold, shows in the box at once; Exit brings back the
    // stored look and writes nothing.
    auto* sizes = dialog->findChild<QComboBox*>(u"cmbsize"_s);
    sizes->setCurrentIndex(sizes->findText(u"14"_s));
    const QImage larger = window.PreviewSurface().image().copy();
    QVERIFY(larger != box);
    dialog->findChild<QComboBox*>(u"cmbBold"_s)->setCurrentIndex(0);
    QVERIFY(window.PreviewSurface().image() != larger);
    dialog->cmdExit_Click();
    QVERIFY(window.PreviewSurface().image() == box);
    QCOMPARE(harness.ReadIni(), before);
}

void tst_frmMain::settingsDialogEditsTheDatesBesideConfig() {
    WindowHarness harness;
    harness.WriteIni("[basic]\nfestivals=1\n");
    frmMain window(harness.Location(), harness.Services());
    window.mnuConfig_Click();
    frmSet* dialog = window.SettingsDialog();
    const QImage before = window.PreviewSurface().image().copy();

    // A date of today's (2010-05-14) added in the dialog goes to the
    // dates.txt the calendar reads, and shows in the box at once.
    dialog->findChild<QComboBox*>(u"cmbUserDateKind"_s)->setCurrentIndex(0);
    dialog->findChild<QLineEdit*>(u"txtUserDate"_s)->setText(u"05-14"_s);
    dialog->findChild<QLineEdit*>(u"txtUserDateName"_s)->setText(u"纪念"_s);
    dialog->findChild<QPushButton*>(u"cmdAddUserDate"_s)->click();
    QFile dates(harness.folder.filePath(u"dates.txt"_s));
    QVERIFY(dates.open(QIODevice::ReadOnly));
    QCOMPARE(dates.readAll(), QByteArray("05-14 纪念\n"));
    QVERIFY(window.PreviewSurface().image() != before);
    QVERIFY(harness.dialogMessages.isEmpty());
    QVERIFY(harness.prompter.said.isEmpty());

    // Removed again, the box is as it was.
    dialog->findChild<QListWidget*>(u"lstUserDates"_s)->setCurrentRow(0);
    dialog->findChild<QPushButton*>(u"cmdRemoveUserDate"_s)->click();
    QVERIFY(window.PreviewSurface().image() == before);
    dialog->close();
}

void tst_frmMain::settingsDialogNamesAYearWithoutSchedule() {
    WindowHarness harness;
    harness.WriteIni("[basic]\nrestmarks=1\n");
    // 2010's days off are shipped; 2027's are not, until imported.
    frmMain window(harness.Location(), harness.Services());
    window.mnuConfig_Click();
    const auto note = [&] {
        return window.SettingsDialog()->findChild<QLabel*>(u"lblScheduleNote"_s)->text();
    };
    QCOMPARE(note(), QString());
    window.SettingsDialog()->close();
    QTRY_VERIFY(window.SettingsDialog() == nullptr);

    harness.now.date = std::chrono::year{2027} / 1 / 5;
    window.mnuConfig_Click();
    QCOMPARE(note(), u"2027 年放假安排未收录，可导入"_s);
    window.SettingsDialog()->close();
    QTRY_VERIFY(window.SettingsDialog() == nullptr);

    QFile imported(harness.folder.filePath(u"rest-days.txt"_s));
    QVERIFY(imported.open(QIODevice::WriteOnly));
    // A year is known with its 春节 and 国庆节 breaks.
    imported.write("2027-01-01 休 元旦\n2027-02-06 休 春节\n2027-10-01 休 国庆节\n");
    imported.close();
    window.mnuConfig_Click();
    QCOMPARE(note(), QString());
}

ORVANEL_WIDGET_TEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
