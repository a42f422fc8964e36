// Choosing the background picture, without the window: what the file dialog
// is shown, and what comes back for a cancel, a blank answer, a file the
// loader refuses and a picture.

#include <QDir>
#include <QStandardPaths>
#include <QTest>

#include "app/ChoosePicture.h"
#include "platform/PictureFile.h"
#include "tests/app/AppFakes.h"

using namespace Qt::StringLiterals;

class tst_choosePicture : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void dialogForgetsTheWallpaperDialog();
    void filterOffersEveryFormatRead_data();
    void filterOffersEveryFormatRead();
};

void tst_choosePicture::answers_data() {
    QTest::addColumn<QString>("answer");  // null: the user cancels
    QTest::addColumn<QString>("refusal"); // empty: the loader reads the file
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QStringList>("said");

    const QString path = u"/pictures/山 水.jpg"_s;
    QTest::newRow("cancelled") << QString() << QString() << QStringList() << false << QStringList();
    QTest::newRow("only blanks count as a cancel")
        << u"  "_s << QString() << QStringList() << false << QStringList();
    QTest::newRow("a picture") << path << QString() << QStringList{path} << true << QStringList();
    QTest::newRow("no picture: the loader's reason is said")
        << path << u"无法读取图片：山 水.jpg"_s << QStringList{path} << false
        << QStringList{u"warn: 无法读取图片：山 水.jpg"_s};
}

void tst_choosePicture::answers() {
    QFETCH(QString, answer);
    QFETCH(QString, refusal);
    QFETCH(QStringList, loaded);
    QFETCH(bool, chosen);
    QFETCH(QStringList, said);

    OpenFile dialog([&](const OpenFile&) {
        return answer.isNull() ? std::nullopt : std::optional<QString>(answer);
    });
    FakePrompter prompter;
    QStringList loads;
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const PictureLoader load = [&](const QString& file) -> Result<QImage> {
        loads << file;
        return refusal.isEmpty() ? Result<QImage>(picture) : Result<QImage>::Failure(refusal);
    };

    const std::optional<ChosenPicture> result = ChoosePicture(dialog, prompter, load, QString());
    QCOMPARE(result.has_value(), chosen);
    if (result) {
        QCOMPARE(result->path, answer);
        QCOMPARE(result->picture, picture);
    }
    QCOMPARE(loads, loaded);
    QCOMPARE(prompter.said, said);
}

void tst_choosePicture::dialogForgetsTheWallpaperDialog() {
    QTemporaryDir folder;
    QList<DialogSeen> seen;
    OpenFile dialog([&](const OpenFile& state) -> std::optional<QString> {
        seen.append({state.DialogTitle, state.DialogInitDir, state.DialogFileName,
                     state.DialogFilter, state.DialogMode});
        return std::nullopt;
    });
    // As the wallpaper dialog leaves it.
    dialog.DialogMode = OpenFile::Mode::Save;
    dialog.DialogTitle = u"保存生成的墙纸"_s;
    dialog.DialogFilter = {{u"*.bmp"_s, u"*.bmp"_s}};
    dialog.DialogFileName = u"/home/me/wp/201005142147.bmp"_s;
    FakePrompter prompter;
    const PictureLoader neverCalled = [](const QString&) -> Result<QImage> {
        return Result<QImage>::Failure(u"unexpected"_s);
    };

    // The last picture's folder when it exists, else the pictures folder or home.
    QVERIFY(!ChoosePicture(dialog, prompter, neverCalled, folder.filePath(u"last.png"_s)));
    QVERIFY(!ChoosePicture(dialog, prompter, neverCalled, folder.filePath(u"gone/last.png"_s)));
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].initDir, folder.path());
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QCOMPARE(seen[1].initDir, QDir(pictures).exists() ? pictures : QDir::homePath());
    for (const DialogSeen& shown : seen) {
        QCOMPARE(shown.mode, OpenFile::Mode::OpenPicture);
        QCOMPARE(shown.title, u"选择背景墙纸"_s);
        QVERIFY(shown.fileName.isEmpty());
        // Every format read on this machine, GIF and WebP among them.
        QCOMPARE(shown.filter, PictureFilter(ReadablePictureFormats()));
        const QStringList every = shown.filter.first().pattern.split(u' ');
        for (const QString& pattern :
             {u"*.jpg"_s, u"*.jpeg"_s, u"*.png"_s, u"*.bmp"_s, u"*.gif"_s, u"*.webp"_s}) {
            QVERIFY2(every.contains(pattern), qPrintable(pattern));
        }
    }
    QVERIFY(prompter.said.isEmpty());
}

void tst_choosePicture::filterOffersEveryFormatRead_data() {
    using Entries = QList<OpenFile::FilterEntry>;
    QTest::addColumn<QList<QByteArray>>("formats");
    QTest::addColumn<Entries>("filter");

    const Entries classic = {
        {u"jpg文件"_s, u"*.jpg"_s},
        {u"bmp文件"_s, u"*.bmp"_s},
        {u"png文件"_s, u"*.png"_s},
        {u"jpeg文件"_s, u"*.jpeg"_s},
    };
    const OpenFile::FilterEntry everyFile{u"所有文件类型"_s, u"*.*"_s};
    QTest::newRow("Qt alone: GIF besides the classic four")
        << QList<QByteArray>{"bmp", "gif", "jpeg", "jpg", "png", "ppm", "xpm"}
        << Entries{{u"所有图片"_s, u"*.jpg *.jpeg *.png *.bmp *.gif *.ppm *.xpm"_s}} + classic +
               Entries{{u"gif文件"_s, u"*.gif"_s}, everyFile};
    QTest::newRow("with the image plugins: WebP and TIFF")
        << QList<QByteArray>{"bmp", "gif", "jpeg", "jpg", "png", "tif", "tiff", "webp"}
        << Entries{{u"所有图片"_s, u"*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff *.webp"_s}} +
               classic +
               Entries{{u"gif文件"_s, u"*.gif"_s},
                       {u"webp文件"_s, u"*.webp"_s},
                       {u"tiff文件"_s, u"*.tif *.tiff"_s},
                       everyFile};
}

void tst_choosePicture::filterOffersEveryFormatRead() {
    QFETCH(QList<QByteArray>, formats);
    QFETCH(QList<OpenFile::FilterEntry>, filter);
    QCOMPARE(PictureFilter(formats), filter);
}

QTEST_GUILESS_MAIN(tst_choosePicture)
#include "tst_choosePicture.moc"
