// Making the wallpaper from the main window's commands, in a program folder
// of the test's own: where the file goes, what is written to config.ini and
// in which order, the previous file, and every message the user sees.

#include <QDir>
#include <QImageReader>
#include <QTest>

#include "app/AppInfo.h"
#include "app/CalendarBox.h"
#include "app/GenerateWallpaper.h"
#include "platform/QImageSurface.h"
#include "tests/app/AppFakes.h"
#include "tests/support/WidgetTestMain.h"

using namespace Qt::StringLiterals;

namespace {

// The harness's clock: 2010-05-14 21:47:36.
const QString kFileName = u"2010514214736.bmp"_s;

QString MakeFolder(const QTemporaryDir& root, const QString& name, const QStringList& files) {
    const QString folder = root.filePath(name);
    QDir().mkpath(folder);
    for (const QString& file : files) {
        QFile f(QDir(folder).filePath(file));
        if (f.open(QIODevice::WriteOnly)) {
            f.write("x");
        }
    }
    return folder + u'/';
}

int BitsPerPixel(const QString& bmp) {
    QFile file(bmp);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray header = file.read(30);
    return header.size() == 30 ? quint8(header[28]) | quint8(header[29]) << 8 : -1;
}

} // namespace

class tst_wallpaper : public QObject {
    Q_OBJECT
private slots:
    void suggestedFileNames();
    void firstWallpaperAsksForTheFileAndRecordsEverything();
    void usableSaveDirNeedsNoDialog();
    void unusableSaveDirAsks_data();
    void unusableSaveDirAsks();
    void cancellingWritesNothing();
    void aFailedSaveIsReportedAndLeavesNoDrawing();
    void previousWallpaperIsDeletedButNeverTheNewOne();
    void previousWallpaperStaysUntilTheDesktopShowsTheNewOne();
    void previousWallpaperInUseAsThePictureIsKept();
    void lastPicIsWrittenOnlyForAPictureChosenNow();
    void answeringTheQuestion();
    void makeAndSetTellsTheTruth();
    void pictureCommandAfterAWallpaperShowsItsDialogState();
};

void tst_wallpaper::suggestedFileNames() {
    using namespace std::chrono;
    QCOMPARE(SuggestedFileName({year{2012} / 6 / 5, 21, 47, 36}), u"201265214736.bmp"_s);
    // Different moments can share a name.
    QCOMPARE(SuggestedFileName({year{2010} / 11 / 1, 1, 1, 1}), u"2010111111.bmp"_s);
    QCOMPARE(SuggestedFileName({year{2010} / 1 / 11, 1, 1, 1}), u"2010111111.bmp"_s);
}

void tst_wallpaper::firstWallpaperAsksForTheFileAndRecordsEverything() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    window.Pic1_MouseDown(Qt::LeftButton, 0, 0);
    window.Pic1_MouseMove(Qt::LeftButton, 150, 22.5);
    const QString wp = harness.folder.filePath(u"wp"_s);
    const QString target = wp + u'/' + kFileName;
    harness.dialogAnswers = {target};
    harness.prompter.answerYes = false;

    window.mnuMake_Click();

    QCOMPARE(harness.dialogsSeen.size(), 1);
    const DialogSeen seen = harness.dialogsSeen.first();
    QCOMPARE(seen.title, u"保存生成的墙纸"_s);
    QCOMPARE(seen.initDir, wp);
    QCOMPARE(seen.fileName, kFileName);
    QCOMPARE(seen.filter, (QList<OpenFile::FilterEntry>{{u"*.bmp"_s, u"*.bmp"_s}}));
    QVERIFY(QFileInfo(wp).isDir());

    // A 24-bit BMP of the whole picture.
    QImageReader reader(target);
    QCOMPARE(reader.format(), QByteArray("bmp"));
    QCOMPARE(reader.size(), QSize(1680, 1050));
    QCOMPARE(BitsPerPixel(target), 24);

    // Keys in the order they were written; numbers as number text.
    QCOMPARE(QString::fromUtf8(harness.ReadIni()),
             u"[basic]\nsaveDir=%1/\n[pos]\nx=3510\ny=22.5\nwidth=7000\nheight=3210\n"
             "lastsavedpic=%2\n"_s.arg(wp, target));

    QCOMPARE(
        harness.prompter.said,
        QStringList{u"ask: 墙纸已生成在此目录下：\r\n%1\r\n\r\n是否现在就设置其为桌面背景？"_s.arg(
            target)});
    QVERIFY(harness.desktop.set.isEmpty());

    // The calendar is in the file, at the box's place; the window's picture
    // is bare again.
    const QImage made(target);
    const QImage bare = window.PictureSurface().picture();
    QCOMPARE(window.PictureSurface().image(), bare);
    // The box covers pixels 234..700 across and 1..215 down; May 2010 needs
    // six rows, whose last row line lies on the box's bottom edge.
    const int boxLeft = 234, boxTop = 1, boxRight = 700, boxBottom = 215;
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < 260; ++y) {
        for (int x = 0; x < 800; ++x) {
            const bool differs = made.pixel(x, y) != bare.pixel(x, y);
            const bool inside = x >= boxLeft && x <= boxRight && y >= boxTop && y <= boxBottom;
            (inside ? changedInside : changedOutside) += differs;
        }
    }
    QVERIFY(changedInside > 1000);
    QCOMPARE(changedOutside, 0);
}

void tst_wallpaper::usableSaveDirNeedsNoDialog() {
    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"earlier.bmp"_s});
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() + "\n");
    frmMain window(harness.Location(), harness.Services());

    window.mnuMake_Click();
    QVERIFY(harness.dialogsSeen.isEmpty());
    QVERIFY(QFile::exists(folder + kFileName));
    QCOMPARE(harness.desktop.set, QStringList{folder + kFileName});
}

void tst_wallpaper::unusableSaveDirAsks_data() {
    QTest::addColumn<QString>("saveDir");
    QTest::newRow("missing folder") << u"MISSING/"_s;
    QTest::newRow("empty folder") << u"EMPTY/"_s;
    QTest::newRow("only hidden files and folders") << u"HIDDEN/"_s;
}

void tst_wallpaper::unusableSaveDirAsks() {
    QFETCH(QString, saveDir);
    WindowHarness harness;
    MakeFolder(harness.folder, u"EMPTY"_s, {});
    MakeFolder(harness.folder, u"HIDDEN"_s, {u".hidden.bmp"_s});
    MakeFolder(harness.folder, u"HIDDEN/sub"_s, {u"inside.bmp"_s});
    harness.WriteIni("[basic]\nsaveDir=" + harness.folder.filePath(saveDir).toUtf8() + "\n");
    frmMain window(harness.Location(), harness.Services());

    window.mnuMake_Click(); // the dialog is cancelled
    QCOMPARE(harness.dialogsSeen.size(), 1);
}

void tst_wallpaper::cancellingWritesNothing() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    window.mnuMake_Click();
    QVERIFY(harness.prompter.said.isEmpty());
    window.mnuMakeSet_Click();
    QCOMPARE(harness.prompter.said, QStringList{u"warn: 生成墙纸失败。"_s});
    QVERIFY(!QFile::exists(harness.ini()));
    QVERIFY(harness.desktop.set.isEmpty());
}

void tst_wallpaper::aFailedSaveIsReportedAndLeavesNoDrawing() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    const QString target = harness.folder.filePath(u"no such folder/wall.bmp"_s);
    harness.dialogAnswers = {target};

    window.mnuMakeSet_Click();
    QCOMPARE(harness.prompter.said.size(), 2);
    QVERIFY(harness.prompter.said[0].startsWith(u"fail: 生成失败！原因是：\n"_s));
    QVERIFY(harness.prompter.said[0].size() > u"fail: 生成失败！原因是：\n"_s.size());
    QCOMPARE(harness.prompter.said[1], u"warn: 生成墙纸失败。"_s);
    QVERIFY(harness.desktop.set.isEmpty());
    QCOMPARE(window.PictureSurface().image(), window.PictureSurface().picture());
    // What was written before the failure stays; the wallpaper is not recorded.
    const QString ini = QString::fromUtf8(harness.ReadIni());
    QVERIFY(ini.contains(u"saveDir="_s));
    QVERIFY(ini.contains(u"x=3360"_s));
    QVERIFY(!ini.contains(u"lastsavedpic"_s));
}

void tst_wallpaper::previousWallpaperIsDeletedButNeverTheNewOne() {
    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"old.bmp"_s, u"keep.txt"_s});
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() +
                     "\n[pos]\nlastsavedpic=" + folder.toUtf8() + "old.bmp\n");
    frmMain window(harness.Location(), harness.Services());

    window.mnuMakeSet_Click();
    QVERIFY(!QFile::exists(folder + u"old.bmp"_s));
    QVERIFY(QFile::exists(folder + u"keep.txt"_s));
    QVERIFY(QFile::exists(folder + kFileName));

    // Made again within the same second: the same name, and the file just
    // written must survive the clean-up of "the previous one". Written through
    // another spelling of the folder, the two paths still name one file.
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() + "\n[pos]\nlastsavedpic=" +
                     folder.toUtf8() + "../walls/" + kFileName.toUtf8() + "\n");
    window.mnuMakeSet_Click();
    QVERIFY(QFile::exists(folder + kFileName));
    QCOMPARE(harness.prompter.said.last(), u"inform: 恭喜，已生成墙纸并设置完成！"_s);
}

void tst_wallpaper::previousWallpaperStaysUntilTheDesktopShowsTheNewOne() {
    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"old.bmp"_s});
    const QByteArray ini = "[basic]\nsaveDir=" + folder.toUtf8() +
                           "\n[pos]\nlastsavedpic=" + folder.toUtf8() + "old.bmp\n";
    frmMain window(harness.Location(), harness.Services());

    // Not set as the background (answered No, or the desktop refused): the
    // desktop may still be showing the old file, so it stays.
    harness.WriteIni(ini);
    harness.prompter.answerYes = false;
    window.mnuMake_Click();
    QVERIFY(QFile::exists(folder + u"old.bmp"_s));
    harness.WriteIni(ini);
    harness.desktop.answer = Result<>::Failure(u"无法识别当前的桌面环境"_s);
    window.mnuMakeSet_Click();
    QVERIFY(QFile::exists(folder + u"old.bmp"_s));

    harness.WriteIni(ini);
    harness.desktop.answer = Result<>::Success();
    window.mnuMakeSet_Click();
    QVERIFY(!QFile::exists(folder + u"old.bmp"_s));
}

void tst_wallpaper::previousWallpaperInUseAsThePictureIsKept() {
    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"a"_s});
    // The user took the last wallpaper as the background picture.
    QImage earlier(600, 400, QImage::Format_RGB32);
    earlier.fill(Qt::darkGreen);
    const QString earlierPath = folder + u"earlier.bmp"_s;
    QVERIFY(earlier.save(earlierPath));
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() +
                     "\n[pos]\nlastsavedpic=" + earlierPath.toUtf8() + "\n");
    frmMain window(harness.Location(), harness.Services());
    harness.dialogAnswers = {earlierPath};
    window.mnuchoosePaper_Click();

    window.mnuMakeSet_Click();
    QVERIFY(QFile::exists(earlierPath));
    QVERIFY(harness.ReadIni().contains("lastPic=" + earlierPath.toUtf8()));
}

void tst_wallpaper::lastPicIsWrittenOnlyForAPictureChosenNow() {
    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"a"_s});
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() +
                     "\n[pos]\nlastPic=/kept/picture.jpg\n");
    frmMain window(harness.Location(), harness.Services());
    window.mnuMakeSet_Click();
    QVERIFY(harness.ReadIni().contains("lastPic=/kept/picture.jpg\n"));

    QImage picture(500, 400, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString chosen = harness.folder.filePath(u"chosen.png"_s);
    QVERIFY(picture.save(chosen));
    harness.dialogAnswers = {chosen};
    window.mnuchoosePaper_Click();
    window.mnuMakeSet_Click();
    QVERIFY(harness.ReadIni().contains("lastPic=" + chosen.toUtf8() + "\n"));
    QCOMPARE(QImage(folder + kFileName).size(), QSize(500, 400));
}

void tst_wallpaper::answeringTheQuestion() {
    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"a"_s});
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() + "\n");
    frmMain window(harness.Location(), harness.Services());

    harness.prompter.answerYes = true;
    window.mnuMake_Click();
    QCOMPARE(harness.desktop.set, QStringList{folder + kFileName});

    // Yes, but the desktop refuses: the user hears why.
    harness.desktop.answer = Result<>::Failure(u"未找到程序 gsettings"_s);
    window.mnuMake_Click();
    QCOMPARE(harness.prompter.said.last(),
             u"warn: "_s + WallpaperNotSetMessage(folder + kFileName, u"未找到程序 gsettings"_s));
}

void tst_wallpaper::makeAndSetTellsTheTruth() {
    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"a"_s});
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() + "\n");
    frmMain window(harness.Location(), harness.Services());

    harness.desktop.answer = Result<>::Failure(u"无法识别当前的桌面环境"_s);
    window.mnuMakeSet_Click();
    QCOMPARE(harness.prompter.said.size(), 1);
    const QString message = harness.prompter.said.first();
    QVERIFY(message.startsWith(u"warn: 墙纸文件已生成："_s));
    QVERIFY(message.contains(folder + kFileName));
    QVERIFY(message.contains(u"无法识别当前的桌面环境"_s));
    QVERIFY(QFile::exists(folder + kFileName));
}

void tst_wallpaper::pictureCommandAfterAWallpaperShowsItsDialogState() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    const QString target = harness.folder.filePath(u"wp/mine.bmp"_s);
    harness.dialogAnswers = {target, std::nullopt};
    window.mnuMakeSet_Click();
    window.mnuchoosePaper_Click();
    const DialogSeen seen = harness.dialogsSeen.last();
    QCOMPARE(seen.title, u"保存生成的墙纸"_s);
    QCOMPARE(seen.initDir, harness.folder.filePath(u"wp"_s));
    QCOMPARE(seen.fileName, target);
    QCOMPARE(seen.filter.size(), 5);
}

ORVANEL_WIDGET_TEST_MAIN(tst_wallpaper)
#include "tst_wallpaper.moc"
