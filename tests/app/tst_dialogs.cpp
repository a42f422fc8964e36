// The real file dialog and message boxes, answered from a timer the way a
// user would answer them: what they show, and what they give back.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "app/ChoosePicture.h"
#include "app/Prompter.h"
#include "app/frmMain.h"
#include "app/file_dialog/OpenFile.h"
#include "app/file_dialog/PicturePreviewPane.h"
#include "platform/QImageSurface.h"
#include "tests/app/AppFakes.h"
#include "tests/support/TestImages.h"
#include "tests/support/WidgetTestMain.h"

using namespace Qt::StringLiterals;

namespace {

// Runs `answer` on the first top-level widget of type T once it shows up.
template <typename T>
void WhenShown(std::function<void(T*)> answer, QWidget* besides = nullptr) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, besides] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* wanted = qobject_cast<T*>(widget);
                wanted != nullptr && wanted != besides && wanted->isVisible()) {
                timer->stop();
                timer->deleteLater();
                answer(wanted);
                return;
            }
        }
    });
    timer->start();
}

// The text of the dialog's accept button, without its mnemonic.
QString AcceptText(QFileDialog* dialog) {
    const auto* buttons = dialog->findChild<QDialogButtonBox*>(u"buttonBox"_s);
    QString text = buttons->buttons().first()->text();
    return text.remove(u'&');
}

} // namespace

class tst_dialogs : public QObject {
    Q_OBJECT
private slots:
    void saveDialogAcceptsANewName();
    void saveDialogAsksBeforeReplacing();
    void pictureDialogOffersEveryFile();
    void pictureDialogPreviewsTheSelectedFile();
    void windowsPictureDialogHasThePreview();
    void cancellingGivesNothing();
    void messageBoxes();
};

void tst_dialogs::saveDialogAcceptsANewName() {
    QTemporaryDir folder;
    OpenFile dialog(QFileDialogRunner());
    dialog.DialogMode = OpenFile::Mode::Save;
    dialog.DialogTitle = u"保存生成的墙纸"_s;
    dialog.DialogInitDir = folder.path();
    dialog.DialogFilter = {{u"*.bmp"_s, u"*.bmp"_s}};
    dialog.DialogFileName = u"2010514214736.bmp"_s;

    QString title, shownName, shownFolder, button;
    QStringList filters;
    bool saving = false, confirms = false, typeHidden = false;
    WhenShown<QFileDialog>([&](QFileDialog* shown) {
        title = shown->windowTitle();
        button = AcceptText(shown);
        saving = shown->acceptMode() == QFileDialog::AcceptSave;
        confirms = !shown->testOption(QFileDialog::DontConfirmOverwrite);
        // The type column would show the system's descriptions untranslated.
        typeHidden = shown->findChild<QTreeView*>()->header()->isSectionHidden(2);
        shownFolder = shown->directory().absolutePath();
        shownName = shown->findChild<QLineEdit*>(u"fileNameEdit"_s)->text();
        filters = shown->nameFilters();
        shown->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(u"我的 墙纸.bmp"_s);
        static_cast<QDialog*>(shown)->accept(); // as the Open button does
    });
    dialog.ShowOpenFileDialog();

    QCOMPARE(title, u"保存生成的墙纸"_s);
    QCOMPARE(button, u"保存"_s);
    QVERIFY(saving);
    QVERIFY(confirms);
    QVERIFY(typeHidden);
    QCOMPARE(shownFolder, QDir(folder.path()).absolutePath());
    QCOMPARE(shownName, u"2010514214736.bmp"_s);
    QCOMPARE(filters, QStringList{u"*.bmp (*.bmp)"_s});
    // A name that does not exist yet is taken as it is.
    QCOMPARE(dialog.DialogFileName, QDir(folder.path()).filePath(u"我的 墙纸.bmp"_s));
}

void tst_dialogs::saveDialogAsksBeforeReplacing() {
    QTemporaryDir folder;
    QFile existing(folder.filePath(u"old.bmp"_s));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    OpenFile dialog(QFileDialogRunner());
    dialog.DialogMode = OpenFile::Mode::Save;
    dialog.DialogInitDir = folder.path();
    dialog.DialogFileName = folder.filePath(u"old.bmp"_s);

    // Save on an existing name asks first; No keeps the dialog open, Yes takes it.
    QString question;
    bool openAfterNo = false;
    WhenShown<QFileDialog>([&](QFileDialog* shown) {
        WhenShown<QMessageBox>(
            [&, shown](QMessageBox* box) {
                question = box->text();
                QTest::keyClick(box, Qt::Key_N);
                // Once that box is gone: Save again, and Yes this time.
                QTimer::singleShot(100, shown, [&, shown] {
                    openAfterNo = shown->isVisible();
                    WhenShown<QMessageBox>(
                        [](QMessageBox* again) { QTest::keyClick(again, Qt::Key_Y); });
                    static_cast<QDialog*>(shown)->accept();
                });
            },
            shown);
        static_cast<QDialog*>(shown)->accept(); // as the Save button does
    });
    dialog.ShowOpenFileDialog();
    QVERIFY2(question.contains(u"old.bmp"_s), qPrintable(question));
    QVERIFY(openAfterNo);
    QCOMPARE(dialog.DialogFileName, folder.filePath(u"old.bmp"_s));
}

void tst_dialogs::pictureDialogOffersEveryFile() {
    QTemporaryDir folder;
    QFile noDot(folder.filePath(u"README"_s));
    QVERIFY(noDot.open(QIODevice::WriteOnly));
    noDot.close();
    OpenFile dialog(QFileDialogRunner());
    dialog.DialogFilter = {{u"jpg文件"_s, u"*.jpg"_s}, {u"所有文件类型"_s, u"*.*"_s}};
    dialog.DialogFileName = folder.filePath(u"README"_s); // the last choice, as a full path

    QString shownFolder, button;
    QStringList filters;
    WhenShown<QFileDialog>([&](QFileDialog* shown) {
        shownFolder = shown->directory().absolutePath();
        button = AcceptText(shown);
        filters = shown->nameFilters();
        shown->selectNameFilter(filters.last());
        static_cast<QDialog*>(shown)->accept(); // as the Open button does
    });
    dialog.ShowOpenFileDialog();
    QCOMPARE(shownFolder, QDir(folder.path()).absolutePath());
    QCOMPARE(button, u"打开"_s);
    QCOMPARE(filters, (QStringList{u"jpg文件 (*.jpg)"_s, u"所有文件类型 (*)"_s}));
    QCOMPARE(dialog.DialogFileName, folder.filePath(u"README"_s));
}

void tst_dialogs::pictureDialogPreviewsTheSelectedFile() {
    QTemporaryDir folder;
    // A large photo, an animated GIF, and text under a picture's name.
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(QColor(30, 60, 200));
    const QString big = folder.filePath(u"大照片.jpg"_s);
    QVERIFY(photo.save(big, "JPEG", 90));
    const QString gif = folder.filePath(u"animation.gif"_s);
    const QString made = WriteTwoFrameGif(gif, {60, 30}, QColor(200, 30, 30), Qt::black);
    QVERIFY2(made.isEmpty(), qPrintable(made));
    const QString notes = folder.filePath(u"notes.jpg"_s);
    QFile text(notes);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("only words");
    text.close();

    struct Seen {
        QString caption;
        QSize picture;      // in the screen's units
        QRgb middle = 0;
    };
    QList<Seen> seen;
    bool previewed = true;
    const auto look = [&](QFileDialog* shown, const QString& path) {
        auto* pane = shown->findChild<PicturePreviewPane*>();
        // As a click or the arrow keys do: the file becomes the current one
        // in the list, once the list has read the folder.
        auto* model = shown->findChild<QFileSystemModel*>();
        auto* list = shown->findChild<QListView*>(u"listView"_s);
        previewed = previewed && QTest::qWaitFor([&] {
                        return model->index(path).isValid() &&
                               model->rowCount(model->index(folder.path())) == 3;
                    });
        list->setCurrentIndex(model->index(path));
        // Read once the selection has come to rest.
        previewed = previewed && QTest::qWaitFor([&] { return pane->Shown() == path; }, 5000);
        const auto* caption = pane->findChild<QLabel*>(u"PreviewCaption"_s);
        const QPixmap picture = pane->findChild<QLabel*>(u"PreviewPicture"_s)->pixmap();
        const QImage image = picture.toImage();
        seen.append({caption->text(), picture.deviceIndependentSize().toSize(),
                     image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2)});
    };
    OpenFile dialog(QFileDialogRunner(PreviewPicture));
    dialog.DialogMode = OpenFile::Mode::OpenPicture;
    dialog.DialogInitDir = folder.path();
    dialog.DialogFilter = {{u"所有文件类型"_s, u"*.*"_s}};
    bool hasPane = false;
    WhenShown<QFileDialog>([&](QFileDialog* shown) {
        hasPane = shown->findChild<PicturePreviewPane*>() != nullptr;
        if (hasPane) {
            look(shown, big);
            look(shown, notes);
            look(shown, gif);
        }
        shown->reject();
    });
    dialog.ShowOpenFileDialog();
    QVERIFY(hasPane);
    QVERIFY(previewed);
    QCOMPARE(seen.size(), 3);
    // The photo whole, within the room, with its own size and format.
    QCOMPARE(seen[0].picture, PicturePreviewPane::kPictureRoom);
    QCOMPARE(seen[0].caption, u"4000 × 3000 像素，JPEG"_s);
    QVERIFY(qBlue(seen[0].middle) > 180 && qRed(seen[0].middle) < 60);
    // Text: no picture, and why in Chinese.
    QVERIFY(seen[1].picture.isEmpty());
    QVERIFY2(seen[1].caption.startsWith(u"无法读取图片文件"_s), qPrintable(seen[1].caption));
    QVERIFY(seen[1].caption.contains(u"notes.jpg"_s));
    // A GIF's first frame, not enlarged.
    QCOMPARE(seen[2].picture, QSize(60, 30));
    QCOMPARE(seen[2].caption, u"60 × 30 像素，GIF"_s);
    QCOMPARE(seen[2].middle, qRgb(200, 30, 30));

    // Other dialogs for existing files have no preview.
    dialog.DialogMode = OpenFile::Mode::Open;
    bool plainHasPane = true;
    WhenShown<QFileDialog>([&](QFileDialog* shown) {
        plainHasPane = shown->findChild<PicturePreviewPane*>() != nullptr;
        shown->reject();
    });
    dialog.ShowOpenFileDialog();
    QVERIFY(!plainHasPane);
}

void tst_dialogs::windowsPictureDialogHasThePreview() {
    WindowHarness harness;
    frmMain::Services services = harness.Services();
    services.fileDialog = nullptr; // the window's own, real dialog
    frmMain window(harness.Location(), services);
    bool hasPane = false;
    WhenShown<QFileDialog>([&](QFileDialog* shown) {
        hasPane = shown->findChild<PicturePreviewPane*>() != nullptr;
        shown->reject();
    });
    window.mnuchoosePaper_Click();
    QVERIFY(hasPane);
    QCOMPARE(window.PictureSurface().sizeInPixels(), QSize(1680, 1050));
}

void tst_dialogs::cancellingGivesNothing() {
    OpenFile dialog(QFileDialogRunner());
    dialog.DialogFileName = u"something.bmp"_s;
    WhenShown<QFileDialog>([](QFileDialog* shown) { shown->reject(); });
    dialog.ShowOpenFileDialog();
    QVERIFY(dialog.DialogFileName.isEmpty());
}

void tst_dialogs::messageBoxes() {
    QWidget owner;
    MessageBoxPrompter prompter(&owner);
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        int width = 0;
    } seen;
    const auto look = [&seen](int key) {
        WhenShown<QMessageBox>([&seen, key](QMessageBox* box) {
            seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                    box->width()};
            QTest::keyClick(box, Qt::Key(key));
        });
    };

    look(Qt::Key_Escape);
    QVERIFY(!prompter.AskYesNo(u"是否现在就设置其为桌面背景？"_s)); // Escape is No
    QCOMPARE(seen.title, u"Orvanel"_s);
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);

    look(Qt::Key_Y);
    QVERIFY(prompter.AskYesNo(u"?"_s));
    // Enter takes the default button: Yes, what the user came for.
    look(Qt::Key_Return);
    QVERIFY(prompter.AskYesNo(u"?"_s));

    const struct {
        void (MessageBoxPrompter::*show)(const QString&);
        QMessageBox::Icon icon;
    } kinds[] = {{&MessageBoxPrompter::Inform, QMessageBox::Information},
                 {&MessageBoxPrompter::Warn, QMessageBox::Warning},
                 {&MessageBoxPrompter::Fail, QMessageBox::Critical}};
    for (const auto& kind : kinds) {
        look(Qt::Key_Return);
        (prompter.*kind.show)(u"生成墙纸失败。"_s);
        QCOMPARE(seen.title, u"Orvanel"_s);
        // A short text still leaves a window manager room for the whole
        // title beside the frame's buttons.
        QFont bold = QApplication::font();
        bold.setBold(true);
        QVERIFY(seen.width > QFontMetrics(bold).horizontalAdvance(seen.title) + 120);
        QCOMPARE(seen.text, u"生成墙纸失败。"_s);
        QCOMPARE(seen.icon, kind.icon);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

ORVANEL_WIDGET_TEST_MAIN(tst_dialogs)
#include "tst_dialogs.moc"
