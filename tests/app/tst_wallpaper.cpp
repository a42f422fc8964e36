// Making the wallpaper from the main window's commands, in a program folder
// of the test's own: where the file goes, what is written to config.ini and
// in which order, the previous file, and every message the user sees.

#include <QDir>
#include <QImageReader>
#include <QTest>
#include <sys/stat.h>

#include "app/AppInfo.h"
#include "app/CalendarBox.h"
#include "app/GenerateWallpaper.h"
#include "platform/MeasuringFont.h"
#include "platform/PictureFile.h"
#include "platform/QImageSurface.h"
#include "tests/app/AppFakes.h"
#include "tests/support/WidgetTestMain.h"
#include "wallpaper/BuiltInPicture.h"
#include "wallpaper/LockScreen.h"

using namespace Qt::StringLiterals;

namespace {

// The harness's clock: 2010-05-14 21:47:36.
const QString kFileName = u"2010514214736.bmp"_s;
// A wallpaper of the month before, by its name one of Orvanel's own.
const QString kOldFileName = u"2010413080000.bmp"_s;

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

// A small real BMP file: what the program made earlier.
void WriteBmp(const QString& path) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QVERIFY(image.save(path, "BMP"));
}

QString ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The names in a folder, hidden ones too.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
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
    void oldWallpapersDoNotPileUp();
    void onlyOrvanelsOwnWallpapersGo();
    void onlyBmpFilesAreEverDeleted();
    void plantedLinkAtTheWallpaperNameIsLeftAndNotFollowed();
    void fifoAtTheWallpaperNameIsLeftAlone();
    void wallpaperGoneBeforeItIsSetIsNotHandedToTheDesktop();
    void lastPicIsWrittenOnlyForAPictureChosenNow();
    void answeringTheQuestion();
    void makeAndSetTellsTheTruth();
    void lockScreenFollowsTheChoice_data();
    void lockScreenFollowsTheChoice();
    void pictureCommandShowsItsOwnDialogAfterAWallpaper();
    void saveDialogOpensInTheRememberedFolder();
    void smallPictureGetsTheCalendar();
    void boxWhollyOffThePictureIsRefused_data();
    void boxWhollyOffThePictureIsRefused();
    void makingRefusesABoxOffThePicture();
    void perScreenWallpapersAtEachMonitorsPixels();
    void perScreenMakesAreRetiredTogether();
    void perScreenFallsBackWhereTheDesktopCannot();
    void theUsersPicturesAreNeverDeletedWhateverTheirNames();
    void aMakeTheDesktopMayShowStaysUntilANewOneIsSet();
    void aNewWallpaperNeverTakesAnExistingName_data();
    void aNewWallpaperNeverTakesAnExistingName();
    void aMakeThatFailsMidwayLeavesNoneOfItsFiles();
    void monitorsBeyondThePictureLimitsAreRefusedAtOnce();
};

void tst_wallpaper::suggestedFileNames() {
    using namespace std::chrono;
    QCOMPARE(SuggestedFileName({year{2012} / 6 / 5, 21, 47, 36}), u"201265214736.bmp"_s);
    // Different moments can share a name.
    QCOMPARE(SuggestedFileName({year{2010} / 11 / 1, 1, 1, 1}), u"2010111111.bmp"_s);
    QCOMPARE(SuggestedFileName({year{2010} / 1 / 11, 1, 1, 1}), u"2010111111.bmp"_s);
    QCOMPARE(SuggestedFileName({year{2012} / 6 / 5, 21, 47, 36}, WallpaperFormat::Png),
             u"201265214736.png"_s);
    // Both kinds are Orvanel's names; nothing else is.
    // A monitor's file of a make carries its tag.
    QCOMPARE(ScreenFileName(u"201265214736.bmp"_s, "HDMI-A-1"), u"201265214736-HDMI-A-1.bmp"_s);
    for (const QString& name : {u"201265214736.bmp"_s, u"201265214736.png"_s,
                                u"201265214736-HDMI-A-1.bmp"_s, u"201265214736-DP_1_2.png"_s,
                                u"201265214736-"_s + QString(40, u'x') + u".bmp"_s}) {
        QVERIFY2(IsWallpaperFileName(name), qPrintable(name));
    }
    for (const QString& name : {u"201265214736.jpg"_s, u"201265214736.PNG"_s, u"2012.png"_s,
                                u"20126521473a.png"_s, u".png"_s, u"201265214736-.bmp"_s,
                                u"201265214736_DP-1.bmp"_s, u"201265214736-DP 1.bmp"_s,
                                u"201265214736-DP.1.bmp"_s, u"201265214736-a/b.bmp"_s,
                                u"201265214736-"_s + QString(41, u'x') + u".bmp"_s}) {
        QVERIFY2(!IsWallpaperFileName(name), qPrintable(name));
    }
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
    QCOMPARE(seen.mode, OpenFile::Mode::Save);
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
             "lastsavedpic=%2\nlastsetpic=\n"_s.arg(wp, target));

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
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"keep.txt"_s});
    WriteBmp(folder + kOldFileName);
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() +
                     "\n[pos]\nlastsavedpic=" + folder.toUtf8() + kOldFileName.toUtf8() + "\n");
    frmMain window(harness.Location(), harness.Services());

    window.mnuMakeSet_Click();
    QVERIFY(!QFile::exists(folder + kOldFileName));
    QVERIFY(QFile::exists(folder + u"keep.txt"_s));
    QVERIFY(QFile::exists(folder + kFileName));

    // Made again within the same second: the name is taken, so the new file
    // gets one of its own, which survives the clean-up of the one before.
    window.mnuMakeSet_Click();
    QVERIFY(QFile::exists(folder + u"2010514214736_2.bmp"_s));
    QVERIFY(!QFile::exists(folder + kFileName));
    QCOMPARE(harness.prompter.said.last(), u"inform: 恭喜，已生成墙纸并设置完成！"_s);
}

void tst_wallpaper::previousWallpaperStaysUntilTheDesktopShowsTheNewOne() {
    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {});
    WriteBmp(folder + kOldFileName);
    // Written before the desktop's wallpaper was recorded: the wallpaper made
    // last may be the one on the desktop.
    const QByteArray ini = "[basic]\nsaveDir=" + folder.toUtf8() +
                           "\n[pos]\nlastsavedpic=" + folder.toUtf8() + kOldFileName.toUtf8() + "\n";
    frmMain window(harness.Location(), harness.Services());

    // Not set as the background (answered No, or the desktop refused): the
    // desktop may still be showing the old file, so it stays.
    harness.WriteIni(ini);
    harness.prompter.answerYes = false;
    window.mnuMake_Click();
    QVERIFY(QFile::exists(folder + kOldFileName));
    harness.WriteIni(ini);
    harness.desktop.answer = Result<>::Failure(u"无法识别当前的桌面环境"_s);
    window.mnuMakeSet_Click();
    QVERIFY(QFile::exists(folder + kOldFileName));

    harness.WriteIni(ini);
    harness.desktop.answer = Result<>::Success();
    window.mnuMakeSet_Click();
    QVERIFY(!QFile::exists(folder + kOldFileName));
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

void tst_wallpaper::oldWallpapersDoNotPileUp() {
    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"notes.txt"_s});
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() + "\n");
    frmMain window(harness.Location(), harness.Services());
    const auto makeAt = [&](int second, bool set) {
        harness.now.second = second;
        harness.prompter.answerYes = set;
        window.mnuMake_Click();
        return SuggestedFileName(harness.now);
    };
    const auto wallpapers = [&] {
        QStringList names = Entries(folder);
        names.removeAll(u"notes.txt"_s);
        return names;
    };

    // Plain makes: only the newest stays.
    makeAt(1, false);
    makeAt(2, false);
    const QString third = makeAt(3, false);
    QCOMPARE(wallpapers(), QStringList{third});
    // Set on the desktop: it stays while newer ones come and go.
    const QString onDesktop = makeAt(4, true);
    QCOMPARE(wallpapers(), QStringList{onDesktop});
    makeAt(5, false);
    const QString newest = makeAt(6, false);
    QCOMPARE(wallpapers(), (QStringList{onDesktop, newest}));
    const QString ini = QString::fromUtf8(harness.ReadIni());
    QVERIFY(ini.contains(u"lastsavedpic=%1\n"_s.arg(folder + newest)));
    QVERIFY(ini.contains(u"lastsetpic=%1\n"_s.arg(folder + onDesktop)));
    // A newer one set: the one shown before goes.
    const QString next = makeAt(7, true);
    QCOMPARE(wallpapers(), QStringList{next});
    QVERIFY(QFile::exists(folder + u"notes.txt"_s));
}

void tst_wallpaper::onlyOrvanelsOwnWallpapersGo() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    const QString wp = harness.folder.filePath(u"wp/"_s);
    // The first wallpaper, named by the user in the dialog and set.
    harness.dialogAnswers = {wp + u"for-print.bmp"_s};
    harness.prompter.answerYes = true;
    window.mnuMake_Click();
    QVERIFY(QFile::exists(wp + u"for-print.bmp"_s));
    // The next ones take Orvanel's names in the folder now chosen: the file
    // the user named stays, Orvanel's own go in turn.
    harness.now.second = 1;
    window.mnuMake_Click();
    const QString second = SuggestedFileName(harness.now);
    harness.now.second = 2;
    window.mnuMake_Click();
    QCOMPARE(Entries(wp), (QStringList{SuggestedFileName(harness.now), u"for-print.bmp"_s}));
    QVERIFY(!QFile::exists(wp + second));

    // Another folder chosen later: a wallpaper left in the copy's own "wp"
    // is still Orvanel's, one in a folder it never chose is not.
    const QString walls = MakeFolder(harness.folder, u"walls"_s, {u"notes.txt"_s});
    const QString elsewhere = MakeFolder(harness.folder, u"elsewhere"_s, {});
    WriteBmp(wp + kOldFileName);
    WriteBmp(elsewhere + kOldFileName);
    // (Named in a config.ini from before the record beside it, which takes
    // them on record by the same rule.)
    for (const QString& recorded : {wp + kOldFileName, elsewhere + kOldFileName}) {
        harness.WriteIni("[basic]\nsaveDir=" + walls.toUtf8() + "\n[pos]\nlastsavedpic=" +
                         recorded.toUtf8() + "\nlastsetpic=" + recorded.toUtf8() + "\n");
        QFile::remove(harness.folder.filePath(u".config.ini.wallpapers"_s));
        window.mnuMakeSet_Click();
    }
    QVERIFY(!QFile::exists(wp + kOldFileName));
    QVERIFY(QFile::exists(elsewhere + kOldFileName));
}

void tst_wallpaper::onlyBmpFilesAreEverDeleted() {
    const QStringList kinds = {u"document"_s, u"folder"_s, u"link"_s};
    for (const QString& kind : kinds) {
        WindowHarness harness;
        const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"a"_s});
        const QString recorded = folder + u"recorded.bmp"_s;
        const QString elsewhere = harness.folder.filePath(u"thesis.bmp"_s);
        WriteBmp(elsewhere);
        if (kind == u"document"_s) {
            QFile file(recorded);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("a document that took the name");
        } else if (kind == u"folder"_s) {
            QVERIFY(QDir().mkdir(recorded));
        } else {
            QVERIFY(QFile::link(elsewhere, recorded));
        }
        harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() +
                         "\n[pos]\nlastsavedpic=" + recorded.toUtf8() + "\nlastsetpic=\n");
        frmMain window(harness.Location(), harness.Services());
        harness.prompter.answerYes = false;
        window.mnuMake_Click();
        QVERIFY2(QFileInfo::exists(recorded) || QFileInfo(recorded).isSymLink(), qPrintable(kind));
        QVERIFY(QFile::exists(elsewhere));
        QVERIFY(QFile::exists(folder + kFileName));
    }
}

void tst_wallpaper::plantedLinkAtTheWallpaperNameIsLeftAndNotFollowed() {
    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"a"_s});
    const QString thesis = harness.folder.filePath(u"thesis.odt"_s);
    {
        QFile file(thesis);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("four years of work");
    }
    // Someone who can write the folder guessed the next wallpaper's name.
    QVERIFY(QFile::link(thesis, folder + kFileName));
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() + "\n");
    frmMain window(harness.Location(), harness.Services());
    window.mnuMakeSet_Click();

    QCOMPARE(ReadAll(thesis), u"four years of work"_s);
    QVERIFY(QFileInfo(folder + kFileName).isSymLink());
    const QString made = folder + u"2010514214736_2.bmp"_s;
    QCOMPARE(QImageReader(made).format(), QByteArray("bmp"));
    QCOMPARE(harness.desktop.set, QStringList{made});
}

void tst_wallpaper::fifoAtTheWallpaperNameIsLeftAlone() {
    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"a"_s});
    const QString target = folder + kFileName;
    QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() + "\n");
    frmMain window(harness.Location(), harness.Services());
    window.mnuMakeSet_Click();

    // Never opened (it could block for ever), never replaced: the
    // wallpaper takes a name of its own.
    QCOMPARE(harness.prompter.said, QStringList{u"inform: 恭喜，已生成墙纸并设置完成！"_s});
    QCOMPARE(harness.desktop.set, QStringList{folder + u"2010514214736_2.bmp"_s});
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(target).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
}

void tst_wallpaper::wallpaperGoneBeforeItIsSetIsNotHandedToTheDesktop() {
    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"a"_s});
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() + "\n");
    frmMain window(harness.Location(), harness.Services());
    // While the question is open, the file goes (another make cleaned it up).
    struct GoneBeforeAnswer : FakePrompter {
        QString file;
        bool AskYesNo(const QString& text) override {
            QFile::remove(file);
            return FakePrompter::AskYesNo(text);
        }
    } prompter;
    prompter.file = folder + kFileName;
    QImageSurface picture(BuiltInPicture());
    const MeasuringFont measurer;
    const WallpaperJob job{window.Settings(), picture,   measurer,
                           ReadStoredBox({}), QString(), harness.now,
                           OwnWallpaperFolder(harness.Location())};
    GenerateWallpaper(false, job, harness.Location(), window.Dialog(), prompter,
                      harness.desktop);
    QVERIFY(harness.desktop.set.isEmpty());
    QVERIFY(prompter.said.last().contains(u"已不在了"_s));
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
    QCOMPARE(QImage(harness.desktop.set.last()).size(), QSize(500, 400));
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
             u"warn: "_s + WallpaperNotSetMessage(folder + u"2010514214736_2.bmp"_s,
                                                  u"未找到程序 gsettings"_s));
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

void tst_wallpaper::lockScreenFollowsTheChoice_data() {
    QTest::addColumn<QByteArray>("choice");    // the [basic] line
    QTest::addColumn<bool>("hasLockScreen");   // the desktop has a lock-screen picture
    QTest::addColumn<bool>("lockFails");       // and refuses the new one
    QTest::addColumn<bool>("lockScreenAsked"); // whether it was handed the file

    QTest::newRow("not chosen") << QByteArray() << true << false << false;
    QTest::newRow("chosen") << QByteArray("lockscreen=1\n") << true << false << true;
    QTest::newRow("chosen, only 1 is yes") << QByteArray("lockscreen=yes\n") << true << false
                                           << false;
    QTest::newRow("chosen, no lock screen on this desktop")
        << QByteArray("lockscreen=1\n") << false << false << false;
    QTest::newRow("chosen, refused") << QByteArray("lockscreen=1\n") << true << true << true;
}

void tst_wallpaper::lockScreenFollowsTheChoice() {
    QFETCH(QByteArray, choice);
    QFETCH(bool, hasLockScreen);
    QFETCH(bool, lockFails);
    QFETCH(bool, lockScreenAsked);

    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"a"_s});
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() + "\n" + choice);
    harness.desktop.hasLockScreen = hasLockScreen;
    if (lockFails) {
        harness.desktop.lockAnswer = Result<>::Failure(u"kwriteconfig6 执行失败"_s);
    }
    frmMain window(harness.Location(), harness.Services());

    window.mnuMakeSet_Click();
    // The desktop has the wallpaper in every case.
    QCOMPARE(harness.desktop.set, QStringList{folder + kFileName});
    QCOMPARE(harness.desktop.locked,
             lockScreenAsked ? QStringList{folder + kFileName} : QStringList());
    QCOMPARE(harness.prompter.said.size(), 1);
    if (lockFails) {
        QCOMPARE(harness.prompter.said.first(),
                 u"warn: "_s + LockScreenNotSetMessage(u"kwriteconfig6 执行失败"_s));
    } else {
        QCOMPARE(harness.prompter.said.first(), u"inform: 恭喜，已生成墙纸并设置完成！"_s);
    }

    // Made and then set on the user's word: a refusal is heard there too.
    harness.prompter.said.clear();
    window.mnuMake_Click();
    QCOMPARE(harness.desktop.locked.size(), lockScreenAsked ? 2 : 0);
    QCOMPARE(harness.prompter.said.size(), lockFails ? 2 : 1); // the question, the warning
}

void tst_wallpaper::pictureCommandShowsItsOwnDialogAfterAWallpaper() {
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    const QString target = harness.folder.filePath(u"wp/mine.bmp"_s);
    harness.dialogAnswers = {target, std::nullopt};
    window.mnuMakeSet_Click();
    window.mnuchoosePaper_Click();
    // Nothing of the wallpaper's dialog shows through.
    const DialogSeen seen = harness.dialogsSeen.last();
    QCOMPARE(seen.title, u"选择背景墙纸"_s);
    QCOMPARE(seen.mode, OpenFile::Mode::OpenPicture);
    QVERIFY(seen.fileName.isEmpty());
    QVERIFY(seen.initDir != harness.folder.filePath(u"wp"_s));
    QVERIFY(seen.filter.size() >= 6);
    QCOMPARE(seen.filter.first().description, u"所有图片"_s);
}

void tst_wallpaper::saveDialogOpensInTheRememberedFolder() {
    WindowHarness harness;
    // Remembered, but emptied since: the user is asked, starting there.
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {});
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() + "\n");
    frmMain window(harness.Location(), harness.Services());
    window.mnuMake_Click(); // cancelled
    QCOMPARE(harness.dialogsSeen.last().initDir, QDir(folder).absolutePath());
}

void tst_wallpaper::smallPictureGetsTheCalendar() {
    // An 800 x 600 picture on any screen: the calendar lands on the picture.
    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"a"_s});
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() + "\n");
    frmMain window(harness.Location(), harness.Services());
    harness.dialogAnswers = {harness.WritePicture(u"small.png"_s, {800, 600}, Qt::black)};
    window.mnuchoosePaper_Click();
    window.mnuMakeSet_Click();
    QCOMPARE(harness.prompter.said.last(), u"inform: 恭喜，已生成墙纸并设置完成！"_s);

    const QImage made = QImage(folder + kFileName).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(made.size(), QSize(800, 600));
    int lines = 0;
    for (int y = 0; y < made.height(); ++y) {
        for (int x = 0; x < made.width(); ++x) {
            lines += made.pixel(x, y) == qRgb(182, 189, 210);
        }
    }
    QVERIFY2(lines > 1000, qPrintable(QString::number(lines)));
}

void tst_wallpaper::boxWhollyOffThePictureIsRefused_data() {
    QTest::addColumn<bool>("makeAndSet");
    QTest::newRow("生成墙纸") << false;
    QTest::newRow("生成并设置为墙纸") << true;
}

void tst_wallpaper::boxWhollyOffThePictureIsRefused() {
    QFETCH(bool, makeAndSet);
    WindowHarness harness;
    frmMain window(harness.Location(), harness.Services());
    // Dragged past the built-in picture's right edge (1680 pixels).
    window.Pic1_MouseDown(Qt::LeftButton, 0, 0);
    window.Pic1_MouseMove(Qt::LeftButton, 1680 * 15 - 3360, 0);
    QCOMPARE(window.Pic1().Geometry().left, 1680 * 15.0);
    harness.dialogAnswers = {harness.folder.filePath(u"wall.bmp"_s)};

    makeAndSet ? window.mnuMakeSet_Click() : window.mnuMake_Click();
    // Said before the file dialog is shown; nothing is made or written.
    QVERIFY(harness.dialogsSeen.isEmpty());
    QVERIFY(!harness.prompter.said.isEmpty());
    QVERIFY(harness.prompter.said.first().startsWith(u"warn: 日历框"_s));
    QVERIFY(harness.prompter.said.first().contains(u"完全在背景图片"_s));
    QVERIFY(harness.prompter.said.first().contains(u"重置日历位置"_s));
    QCOMPARE(harness.prompter.said.size(), makeAndSet ? 2 : 1);
    QVERIFY(!QFile::exists(harness.ini()));
    QVERIFY(harness.desktop.set.isEmpty());

    // One pixel back onto the picture is enough.
    window.Pic1_MouseMove(Qt::LeftButton, -15, 0);
    harness.prompter.said.clear();
    window.mnuMake_Click();
    QCOMPARE(harness.dialogsSeen.size(), 1);
    QVERIFY(harness.prompter.said.first().startsWith(u"ask: "_s));
}

void tst_wallpaper::makingRefusesABoxOffThePicture() {
    // The step orvanel-cli shares: a stored box off the picture writes nothing.
    QTemporaryDir folder;
    const QString ini = folder.filePath(u"config.ini"_s);
    const SettingsStore settings(ini.toStdString());
    QImageSurface picture(QImageSurface::Blank({800, 600}, Qt::black));
    const MeasuringFont measurer;
    const WallpaperJob job{settings, picture, measurer, {22800, 0, 7000, 3210}, {}, {}, {}};
    const QString target = folder.filePath(u"wall.bmp"_s);

    const Result<MadeWallpaper> made = MakeWallpaperFile(job, target);
    QVERIFY(!made);
    QCOMPARE(
        made.error(),
        u"日历框（左上角在 1520, 0，大小 466 × 214 像素）完全在背景图片（800 × 600 像素）之外，"
        u"生成的墙纸上不会有日历。"_s);
    QVERIFY(!QFile::exists(target));
    QVERIFY(!QFile::exists(ini));
}

namespace {

// Two monitors side by side: a full-HD one, and one of 1280 x 800 logical
// pixels at scale 2 (2560 x 1600 device pixels, the picture's proportions).
const Screen kFullHd{"HDMI-1", 0, 0, 1920, 1080, 1, 1920, 1080, true};
const Screen kHiDpi{"DP-2", 1920, 0, 1280, 800, 2, 2560, 1600, false};
const QRgb kPictureColour = qRgb(10, 120, 30);

// The smallest rectangle holding every pixel that is not the picture's.
QRect CalendarPixels(const QImage& image) {
    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] & 0xffffff) != (kPictureColour & 0xffffff)) {
                drawn |= QRect(x, y, 1, 1);
            }
        }
    }
    return drawn;
}

} // namespace

void tst_wallpaper::perScreenWallpapersAtEachMonitorsPixels() {
    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"a"_s});
    harness.screens = SeenScreens{{kFullHd, kHiDpi}, "HDMI-1"};
    harness.desktop.eachScreen = true;
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() + "\nperscreen=1\n[pos]\nscreen=DP-2\n");
    frmMain window(harness.Location(), harness.Services());
    harness.dialogAnswers = {harness.WritePicture(u"plain.png"_s, {1680, 1050})};
    window.mnuchoosePaper_Click();
    window.mnuMakeSet_Click();
    QCOMPARE(harness.prompter.said.last(), u"inform: 恭喜，已生成墙纸并设置完成！"_s);

    const QString fullHd = folder + u"2010514214736-HDMI-1.bmp"_s;
    const QString hiDpi = folder + u"2010514214736-DP-2.bmp"_s;
    QCOMPARE(harness.desktop.screenSets.size(), 1);
    QCOMPARE(harness.desktop.screenSets[0],
             (std::vector<ScreenFile>{{u"HDMI-1"_s, fullHd, 0, 0, 1920, 1080, true},
                                      {u"DP-2"_s, hiDpi, 1920, 0, 1280, 800, false}}));
    QVERIFY(harness.desktop.set.isEmpty());
    QVERIFY(!QFile::exists(folder + kFileName));
    // The chosen monitor's file is the one recorded.
    QVERIFY(harness.ReadIni().contains("lastsetpic=" + hiDpi.toUtf8() + "\n"));

    const QImage plain = QImage(fullHd).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(plain.size(), QSize(1920, 1080));
    QVERIFY(CalendarPixels(plain).isEmpty());
    // The box as recorded, scaled by 2560 / 1680: the calendar drawn at
    // those pixels rather than a small one blown up.
    const QImage calendar = QImage(hiDpi).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(calendar.size(), QSize(2560, 1600));
    const QRect drawn = CalendarPixels(calendar);
    const auto stored = [&](const char* key) {
        const QByteArray ini = harness.ReadIni();
        const qsizetype at = ini.indexOf("\n" + QByteArray(key) + "=");
        return ini.mid(at + qstrlen(key) + 2, ini.indexOf('\n', at + 1) - at - qstrlen(key) - 2)
                   .toDouble() / 15;
    };
    const double scale = 2560.0 / 1680;
    const QRectF expected(stored("x") * scale, stored("y") * scale, stored("width") * scale,
                          stored("height") * scale);
    QVERIFY2(drawn.left() >= expected.left() - 1 && drawn.top() >= 0 &&
                 drawn.right() <= expected.right() + 1 && drawn.bottom() <= expected.bottom() + 1,
             qPrintable(u"%1,%2 %3x%4"_s.arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(
                 drawn.height())));
    QVERIFY2(drawn.width() > 0.9 * expected.width() && drawn.height() > 0.7 * expected.height(),
             qPrintable(u"%1x%2"_s.arg(drawn.width()).arg(drawn.height())));

    // On every monitor when asked: the full-HD one cuts 60 rows at the top of
    // the scaled picture (52.5 of the picture's), so there the box is kept
    // below the picture's row 53 and lands 8/7 as far from the left.
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() +
                     "\nperscreen=1\nallscreens=1\n[pos]\nscreen=DP-2\n");
    harness.now.second = 37;
    window.mnuMakeSet_Click();
    const QRect onFullHd = CalendarPixels(
        QImage(folder + u"2010514214737-HDMI-1.bmp"_s).convertToFormat(QImage::Format_RGB32));
    QVERIFY(!onFullHd.isEmpty());
    const double top = std::max(stored("y"), 53.0) * 8 / 7 - 60;
    QVERIFY2(std::abs(onFullHd.top() - top) <= 2 &&
                 std::abs(onFullHd.left() - stored("x") * 8 / 7) <= 2,
             qPrintable(u"%1,%2"_s.arg(onFullHd.left()).arg(onFullHd.top())));
    QVERIFY(onFullHd.bottom() < 1080);
}

void tst_wallpaper::perScreenMakesAreRetiredTogether() {
    WindowHarness harness;
    // Files of others that look alike: never Orvanel's to delete.
    const QStringList others = {u"2010413181010-HDMI-1.jpg"_s, u"2010413181010-notes.txt"_s,
                                u"walls-HDMI-1.bmp"_s, u"2010413181010-DP 2.bmp"_s};
    const QString folder = MakeFolder(harness.folder, u"walls"_s, others);
    harness.screens = SeenScreens{{kFullHd, kHiDpi}, "HDMI-1"};
    harness.desktop.eachScreen = true;
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() + "\nperscreen=1\n");
    frmMain window(harness.Location(), harness.Services());
    // An earlier make of two monitors, set on the desktop.
    const LocalDateTime now = harness.now;
    harness.now = {std::chrono::year{2010} / 4 / 13, 18, 10, 10};
    window.mnuMakeSet_Click();
    harness.now = now;
    const auto wallpapers = [&] {
        QStringList names = Entries(folder);
        for (const QString& other : others) {
            names.removeAll(other);
        }
        return names;
    };

    // Made, not set: the set on the desktop stays whole.
    harness.prompter.answerYes = false;
    window.mnuMake_Click();
    QCOMPARE(wallpapers(), (QStringList{u"2010413181010-DP-2.bmp"_s, u"2010413181010-HDMI-1.bmp"_s,
                                        u"2010514214736-DP-2.bmp"_s,
                                        u"2010514214736-HDMI-1.bmp"_s}));
    // Made again and set: the make before and the one on the desktop go,
    // every file of each.
    harness.now.second = 40;
    window.mnuMakeSet_Click();
    QCOMPARE(wallpapers(),
             (QStringList{u"2010514214740-DP-2.bmp"_s, u"2010514214740-HDMI-1.bmp"_s}));
    // Back to one file: the set made for each monitor goes once it is replaced.
    QByteArray ini = harness.ReadIni();
    ini.replace("perscreen=1", "perscreen=0");
    harness.WriteIni(ini);
    harness.now.second = 41;
    window.mnuMakeSet_Click();
    QCOMPARE(wallpapers(), QStringList{u"2010514214741.bmp"_s});
    for (const QString& other : others) {
        QVERIFY2(QFile::exists(folder + other), qPrintable(other));
    }
}

void tst_wallpaper::perScreenFallsBackWhereTheDesktopCannot() {
    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"a"_s});
    harness.screens = SeenScreens{{kFullHd, kHiDpi}, "HDMI-1"};
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() + "\nperscreen=1\n");
    frmMain window(harness.Location(), harness.Services());
    window.mnuMakeSet_Click();
    QCOMPARE(harness.desktop.set, QStringList{folder + kFileName});
    QVERIFY(harness.desktop.screenSets.isEmpty());
    QCOMPARE(harness.prompter.said.last(),
             u"inform: 恭喜，已生成墙纸并设置完成！\n\n"_s + NoScreenWallpapersMessage() +
                 u"已生成一个适用于所有显示器的墙纸。"_s);
}

// Pictures of the user's in the folder wallpapers go to, named as Orvanel
// names its own (digits, digits and a tag): none of them is ever deleted,
// also when config.ini cannot be read or written (over 1 MB here, which
// stops root as well) and nothing there says which files are Orvanel's.
void tst_wallpaper::theUsersPicturesAreNeverDeletedWhateverTheirNames() {
    WindowHarness harness;
    const QString wp = harness.folder.filePath(u"wp/"_s);
    const QStringList theirs = {u"1700000000000.bmp"_s, u"202405011230.bmp"_s,
                                u"123456789-holiday.bmp"_s, u"2010514214735.bmp"_s};
    QDir().mkpath(wp);
    for (const QString& name : theirs) {
        WriteBmp(wp + name);
    }
    harness.WriteIni("[basic]\n; " + QByteArray(1024 * 1024, 'x') + "\n");
    frmMain window(harness.Location(), harness.Services());
    for (int second : {36, 37, 38}) {
        harness.now.second = second;
        harness.dialogAnswers = {wp + SuggestedFileName(harness.now)};
        window.mnuMakeSet_Click();
    }
    for (const QString& name : theirs) {
        QVERIFY2(QFile::exists(wp + name), qPrintable(name));
    }
    // Its own makes, on record beside config.ini, do not pile up.
    QCOMPARE(harness.desktop.set.size(), 3);
    QVERIFY(!QFile::exists(harness.desktop.set[0]));
    QVERIFY(!QFile::exists(harness.desktop.set[1]));
    QVERIFY(QFile::exists(harness.desktop.set[2]));
}

// A make handed to the desktop may be on it even when the desktop said no
// (a set that failed halfway): it stays through later makes until a set
// succeeds.
void tst_wallpaper::aMakeTheDesktopMayShowStaysUntilANewOneIsSet() {
    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"a"_s});
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() + "\n");
    frmMain window(harness.Location(), harness.Services());
    window.mnuMakeSet_Click();
    const QString shown = folder + kFileName;
    harness.desktop.answer = Result<>::Failure(u"一个桌面在未知的显示器上"_s);
    harness.now.second = 37;
    window.mnuMakeSet_Click();
    const QString halfSet = folder + SuggestedFileName(harness.now);
    harness.prompter.answerYes = false;
    harness.now.second = 38;
    window.mnuMake_Click();
    const QString plain = folder + SuggestedFileName(harness.now);
    harness.now.second = 39;
    window.mnuMake_Click();
    QVERIFY(QFile::exists(shown));
    QVERIFY(QFile::exists(halfSet));
    QVERIFY(!QFile::exists(plain)); // never handed to the desktop
    harness.desktop.answer = Result<>::Success();
    harness.now.second = 40;
    window.mnuMakeSet_Click();
    QCOMPARE(Entries(folder), (QStringList{u"2010514214740.bmp"_s, u"a"_s}));
}

void tst_wallpaper::aNewWallpaperNeverTakesAnExistingName_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"picture", "folder", "monitor file"}) {
        QTest::newRow(kind) << QString::fromLatin1(kind);
    }
}

// 18:54:03 and 18:05:43 give the same digits: the later make takes a name
// of its own ("_2") and whatever stands at the name stays as it is (a link
// and a FIFO there: the tests above).
void tst_wallpaper::aNewWallpaperNeverTakesAnExistingName() {
    QFETCH(QString, kind);
    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"a"_s});
    const QString taken = folder + kFileName;
    if (kind == u"picture"_s) {
        WriteBmp(taken);
    } else if (kind == u"folder"_s) {
        QVERIFY(QDir().mkdir(taken));
    } else {
        WriteBmp(folder + u"2010514214736-span.bmp"_s); // a name of the make's companions
        harness.screens = SeenScreens{{kFullHd, kHiDpi}, "HDMI-1"};
        harness.desktop.eachScreen = true;
    }
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() +
                     (kind == u"monitor file"_s ? "\nperscreen=1\n" : "\n"));
    frmMain window(harness.Location(), harness.Services());
    window.mnuMakeSet_Click();
    QCOMPARE(harness.prompter.said.last(), u"inform: 恭喜，已生成墙纸并设置完成！"_s);
    const QString made = kind == u"monitor file"_s ? folder + u"2010514214736_2-HDMI-1.bmp"_s
                                                    : folder + u"2010514214736_2.bmp"_s;
    QVERIFY2(IsWallpaperPicture(made), qPrintable(Entries(folder).join(u' ')));
    if (kind == u"picture"_s) {
        QVERIFY(IsBmpFile(taken));
    }
    // The name it took is one of Orvanel's, and its make is retired in turn.
    QVERIFY(IsWallpaperFileName(QFileInfo(made).fileName()));
    harness.now.second = 50;
    window.mnuMakeSet_Click();
    QVERIFY(!QFile::exists(made));
    const QString theirs = kind == u"monitor file"_s ? folder + u"2010514214736-span.bmp"_s : taken;
    QVERIFY(QFileInfo(theirs).exists() || QFileInfo(theirs).isSymLink());
}

// One file of a make cannot take its name (a folder stands there): the
// make fails and none of its files is left, under its name or another.
void tst_wallpaper::aMakeThatFailsMidwayLeavesNoneOfItsFiles() {
    WindowHarness harness;
    const QString wp = harness.folder.filePath(u"wp/"_s);
    QDir().mkpath(wp + u"mine-DP-2.bmp"_s);
    harness.screens = SeenScreens{{kFullHd, kHiDpi}, "HDMI-1"};
    harness.desktop.eachScreen = true;
    harness.WriteIni("[basic]\nperscreen=1\n");
    frmMain window(harness.Location(), harness.Services());
    harness.dialogAnswers = {wp + u"mine.bmp"_s};
    window.mnuMakeSet_Click();
    QVERIFY2(harness.prompter.said.first().startsWith(u"fail: 生成失败！"_s),
             qPrintable(harness.prompter.said.join(u'|')));
    QCOMPARE(Entries(wp), QStringList{u"mine-DP-2.bmp"_s});
    QVERIFY(harness.desktop.screenSets.isEmpty());
}

// A monitor of 30000 x 30000 pixels (a layout written by hand): refused
// before anything is drawn, with the monitor named.
void tst_wallpaper::monitorsBeyondThePictureLimitsAreRefusedAtOnce() {
    WindowHarness harness;
    const QString folder = MakeFolder(harness.folder, u"walls"_s, {u"a"_s});
    Screen huge = kHiDpi;
    huge.width = huge.height = 15000;
    huge.physicalWidth = huge.physicalHeight = 30000;
    harness.screens = SeenScreens{{kFullHd, huge}, "HDMI-1"};
    harness.desktop.eachScreen = true;
    harness.WriteIni("[basic]\nsaveDir=" + folder.toUtf8() + "\nperscreen=1\n");
    frmMain window(harness.Location(), harness.Services());
    window.mnuMakeSet_Click();
    QVERIFY2(harness.prompter.said.first().contains(
                 u"显示器 DP-2 的大小（30000 × 30000 像素）超出了程序能生成的图片大小"_s),
             qPrintable(harness.prompter.said.join(u'|')));
    QCOMPARE(Entries(folder), QStringList{u"a"_s});
}

ORVANEL_WIDGET_TEST_MAIN(tst_wallpaper)
#include "tst_wallpaper.moc"
