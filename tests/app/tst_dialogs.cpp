// The real file dialog and message boxes, answered from a timer the way a
// user would answer them: what they show, and what they give back.

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/Prompter.h"
#include "app/file_dialog/OpenFile.h"
#include "tests/support/WidgetTestMain.h"

using namespace Qt::StringLiterals;

namespace {

// Runs `answer` on the first top-level widget of type T once it shows up.
template <typename T>
void WhenShown(std::function<void(T*)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* wanted = qobject_cast<T*>(widget); wanted != nullptr && wanted->isVisible()) {
                timer->stop();
                timer->deleteLater();
                answer(wanted);
                return;
            }
        }
    });
    timer->start();
}

} // namespace

class tst_dialogs : public QObject {
    Q_OBJECT
private slots:
    void saveDialogAcceptsANewName();
    void pictureDialogOffersEveryFile();
    void cancellingGivesNothing();
    void messageBoxes();
};

void tst_dialogs::saveDialogAcceptsANewName() {
    QTemporaryDir folder;
    OpenFile dialog(QFileDialogRunner());
    dialog.DialogTitle = u"保存生成的墙纸"_s;
    dialog.DialogInitDir = folder.path();
    dialog.DialogFilter = {{u"*.bmp"_s, u"*.bmp"_s}};
    dialog.DialogFileName = u"2010514214736.bmp"_s;

    QString title, shownName, shownFolder;
    QStringList filters;
    WhenShown<QFileDialog>([&](QFileDialog* shown) {
        title = shown->windowTitle();
        shownFolder = shown->directory().absolutePath();
        shownName = shown->findChild<QLineEdit*>(u"fileNameEdit"_s)->text();
        filters = shown->nameFilters();
        shown->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(u"我的 墙纸.bmp"_s);
        static_cast<QDialog*>(shown)->accept(); // as the Open button does
    });
    dialog.ShowOpenFileDialog();

    QCOMPARE(title, u"保存生成的墙纸"_s);
    QCOMPARE(shownFolder, QDir(folder.path()).absolutePath());
    QCOMPARE(shownName, u"2010514214736.bmp"_s);
    QCOMPARE(filters, QStringList{u"*.bmp (*.bmp)"_s});
    // A name that does not exist yet is taken as it is.
    QCOMPARE(dialog.DialogFileName, QDir(folder.path()).filePath(u"我的 墙纸.bmp"_s));
}

void tst_dialogs::pictureDialogOffersEveryFile() {
    QTemporaryDir folder;
    QFile noDot(folder.filePath(u"README"_s));
    QVERIFY(noDot.open(QIODevice::WriteOnly));
    noDot.close();
    OpenFile dialog(QFileDialogRunner());
    dialog.DialogFilter = {{u"jpg文件"_s, u"*.jpg"_s}, {u"所有文件类型"_s, u"*.*"_s}};
    dialog.DialogFileName = folder.filePath(u"README"_s); // the last choice, as a full path

    QString shownFolder;
    QStringList filters;
    WhenShown<QFileDialog>([&](QFileDialog* shown) {
        shownFolder = shown->directory().absolutePath();
        filters = shown->nameFilters();
        shown->selectNameFilter(filters.last());
        static_cast<QDialog*>(shown)->accept(); // as the Open button does
    });
    dialog.ShowOpenFileDialog();
    QCOMPARE(shownFolder, QDir(folder.path()).absolutePath());
    QCOMPARE(filters, (QStringList{u"jpg文件 (*.jpg)"_s, u"所有文件类型 (*)"_s}));
    QCOMPARE(dialog.DialogFileName, folder.filePath(u"README"_s));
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
    } seen;
    const auto look = [&seen](int key) {
        WhenShown<QMessageBox>([&seen, key](QMessageBox* box) {
            seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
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
        QCOMPARE(seen.text, u"生成墙纸失败。"_s);
        QCOMPARE(seen.icon, kind.icon);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

ORVANEL_WIDGET_TEST_MAIN(tst_dialogs)
#include "tst_dialogs.moc"
