// The main window driven as a user would: start-up from config.ini, dragging
// and resizing the box, the options menu, picking a picture, the settings
// dialog, the web commands and closing.

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "app/AppInfo.h"
#include "app/CalendarBox.h"
#include "app/PictureBox.h"
#include "platform/QImageSurface.h"
#include "tests/app/AppFakes.h"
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

} // namespace

class tst_frmMain : public QObject {
    Q_OBJECT
private slots:
    void startUpPlacesTheBoxFromConfig_data();
    void startUpPlacesTheBoxFromConfig();
    void startUpShowsTheWindowAsDesigned();
    void startUpRestoresTheLastPicture();
    void dragMovesTheBoxByThePointer();
    void dragWithRealMouseEvents();
    void resizingThroughTheBorderRedraws();
    void rightClickOpensTheMenuOnlyOnThePicture();
    void choosingAPicture();
    void choosingSomethingThatIsNoPicture();
    void settingsDialogIsOpenedOnceAndRedrawsOnSave();
    void closingTheWindowClosesTheDialogAndWritesNothing();
    void webCommandsOpenTheirAddresses();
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
        << QByteArray("[pos]\nx=1234.5\ny=100.5\nwidth=5001.5\nheight=2002.5\n")
        << QList<double>{1234, 100.5, 5002, 2002};
    QTest::newRow("the top is a single-precision number")
        << QByteArray("[pos]\ny=0.1\n") << QList<double>{3360, double(0.1f), 7000, 3210};
    QTest::newRow("1235.5 rounds up")
        << QByteArray("[pos]\nx=1235.5\n") << QList<double>{1236, 0, 7000, 3210};
    QTest::newRow("negative places stay")
        << QByteArray("[POS]\nX=-500\nY=-300\nWidth=4500\nHEIGHT=2400\n")
        << QList<double>{-500, -300, 4500, 2400};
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
    QCOMPARE(window.windowTitle(), u"Orvanel - 1.0.3    Velmora [www.velmora.example]"_s);
    QCOMPARE(window.size(), QSize(1016, 646));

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
    QCOMPARE(items, (QStringList{u"选择背景墙纸"_s, u"-"_s, u"设置(&C)"_s, u"-"_s, u"生成墙纸"_s,
                                 u"生成并设置为墙纸"_s, u"每天自动更新墙纸"_s, u"-"_s,
                                 u"玩玩小游戏^_^"_s, u"访问Velmora"_s}));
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

    // The border cannot shrink the box below itself plus one pixel.
    SendMouse(box, QEvent::MouseButtonPress, {1, 50}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(box, QEvent::MouseMove, {5000, 50}, Qt::NoButton, Qt::LeftButton);
    SendMouse(box, QEvent::MouseButtonRelease, {5000, 50}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(box->width(), 2 * kSizingBorderPx + 1);
    QCOMPARE(box->Geometry().left + box->Geometry().width, after.left + after.width);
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
    QCOMPARE(window.ChosenPicturePath, picture);
    const int screenWidth = window.screen()->size().width();
    QCOMPARE(window.Pic1().Geometry().left, screenWidth * 15 / 2.0);
    QCOMPARE(window.Pic1().Geometry().top, 15.0);
    QCOMPARE(window.Pic1().Geometry().width, 7000.0); // size kept

    // The picture command sets only the filter; at first use the title is
    // the default one.
    const DialogSeen first = harness.dialogsSeen.first();
    QVERIFY(first.title.isEmpty());
    QCOMPARE(first.filter.size(), 5);
    QCOMPARE(first.filter.first().description, u"jpg文件"_s);
    QCOMPARE(first.filter.last().pattern, u"*.*"_s);
    // The next use shows the picture just chosen.
    harness.dialogAnswers = {std::nullopt};
    window.mnuchoosePaper_Click();
    QCOMPARE(harness.dialogsSeen.last().fileName, picture);
    // Nothing is stored until a wallpaper is made.
    QCOMPARE(harness.ReadIni(), QByteArray("[pos]\nlastPic=/old/picture.jpg\n"));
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

void tst_frmMain::settingsDialogIsOpenedOnceAndRedrawsOnSave() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    window.mnuConfig_Click();
    frmSet* dialog = window.SettingsDialog();
    QVERIFY(dialog != nullptr);
    window.mnuConfig_Click();
    QCOMPARE(window.SettingsDialog(), dialog);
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

void tst_frmMain::closingTheWindowClosesTheDialogAndWritesNothing() {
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
    QVERIFY(!QFile::exists(harness.ini()));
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

ORVANEL_WIDGET_TEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
