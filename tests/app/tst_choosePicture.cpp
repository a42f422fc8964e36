// Choosing the background picture, without the window: what the file dialog
// is shown, and what comes back for a cancel, a blank answer, a file the
// loader refuses and a picture.

#include <QDir>
#include <QStandardPaths>
#include <QTest>

#include "app/ChoosePicture.h"
#include "tests/app/AppFakes.h"

using namespace Qt::StringLiterals;

class tst_choosePicture : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void dialogForgetsTheWallpaperDialog();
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
        QCOMPARE(shown.mode, OpenFile::Mode::Open);
        QCOMPARE(shown.title, u"选择背景墙纸"_s);
        QVERIFY(shown.fileName.isEmpty());
        QCOMPARE(shown.filter.size(), 6);
        QCOMPARE(shown.filter.first(),
                 (OpenFile::FilterEntry{u"所有图片"_s, u"*.jpg *.jpeg *.png *.bmp"_s}));
    }
    QVERIFY(prompter.said.isEmpty());
}

QTEST_GUILESS_MAIN(tst_choosePicture)
#include "tst_choosePicture.moc"
