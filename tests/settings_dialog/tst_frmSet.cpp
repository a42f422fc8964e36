#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

#include "settings/SettingsStore.h"
#include "app/settings_dialog/LinkLabel.h"
#include "app/settings_dialog/frmSet.h"
#include "tests/support/WidgetTestMain.h"

using namespace Qt::StringLiterals;

// The keys the dialog owns, in the order it writes them.
static const QStringList kSavedKeys = {u"sundaycolor"_s, u"othercolor"_s, u"linecolor"_s,
                                       u"font"_s,        u"fontsize"_s,   u"bold"_s,
                                       u"restmarks"_s,   u"festivals"_s,  u"calendar"_s,
                                       u"observances"_s, u"weekstart"_s};

namespace {

// What the dialog gets from the main window, recorded: the redraw and message
// callbacks, in the order they were called.
struct Harness {
    QTemporaryDir folder;
    QString iniPath = folder.filePath(u"config.ini"_s);
    SettingsStore store{iniPath.toStdString()};
    QStringList calls;
    std::unique_ptr<frmSet> dialog;

    // An empty ini text means no config.ini at all.
    explicit Harness(const QString& ini = {}) {
        if (!ini.isEmpty()) {
            QFile file(iniPath);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(ini.toUtf8());
            }
        }
        dialog = std::make_unique<frmSet>(
            store, [this] { calls.append(u"redraw"_s); },
            [this](QWidget*, QMessageBox::Icon icon, const QString& text) {
                calls.append(u"message %1 %2"_s.arg(int(icon)).arg(text));
            });
    }

    template <typename T>
    T* find(const QString& name) const {
        return dialog->findChild<T*>(name);
    }
    QScrollBar* slider(int i) const { return find<QScrollBar>(u"HScroll1_%1"_s.arg(i)); }
    QRadioButton* option(int i) const { return find<QRadioButton>(u"Option1_%1"_s.arg(i)); }
    QList<int> sliders() const {
        return {slider(0)->value(), slider(1)->value(), slider(2)->value()};
    }
    QColor swatch() const {
        return find<QWidget>(u"picColor"_s)->palette().color(QPalette::Window);
    }
    QStringList colourTexts() const {
        return {dialog->SundayColorText(), dialog->OtherColorText(), dialog->LineColorText()};
    }
    QByteArray fileBytes() const {
        QFile file(iniPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    // "key=value" for each key line of the file, blanks around "=" dropped.
    QStringList keyLines() const {
        QStringList lines;
        for (const QString& line : QString::fromUtf8(fileBytes()).split(u'\n')) {
            const qsizetype equals = line.indexOf(u'=');
            if (equals > 0) {
                lines.append(line.left(equals).trimmed() + u'=' + line.mid(equals + 1).trimmed());
            }
        }
        return lines;
    }
};

QString MessageCall(QMessageBox::Icon icon, const QString& text) {
    return u"message %1 %2"_s.arg(int(icon)).arg(text);
}

// Saves a screenshot into the test artifacts folder, when the test run names one.
void SaveArtifact(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("ORVANEL_ARTIFACTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        widget.grab().save(QDir(folder).filePath(name));
    }
}

// A dark palette as dark desktop styles set it; the link colour stays the
// light styles' dark blue, as some of them leave it.
QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    dark.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    dark.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Link, QColor(0, 0, 0xff));
    return dark;
}

// Every caption of the dialog fits its control: none is cut off.
void VerifyNoCaptionClipped(frmSet& dialog) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button)) {
            QVERIFY2(
                button->width() >= button->sizeHint().width(),
                qPrintable(button->text() +
                           u" %1 < %2"_s.arg(button->width()).arg(button->sizeHint().width())));
            QVERIFY2(button->mapTo(&dialog, QPoint(button->width(), 0)).x() <= dialog.width(),
                     qPrintable(button->text()));
        }
    }
    for (QGroupBox* frame : dialog.findChildren<QGroupBox*>()) {
        QVERIFY(frame->fontMetrics().horizontalAdvance(frame->title()) + 20 < frame->width());
        QVERIFY(frame->geometry().bottom() < dialog.height());
    }
}

} // namespace

class tst_frmSet : public QObject {
    Q_OBJECT
private slots:
    void controlsStandWhereDesigned();
    void openingColours_data();
    void openingColours();
    void openingFontSizeWeight_data();
    void openingFontSizeWeight();
    void optionChoice_data();
    void optionChoice();
    void userSliderChange_data();
    void userSliderChange();
    void restoreDefaultsThenSave();
    void saveWithoutConfigWritesDefaultsInOrder();
    void saveWritesBack_data();
    void saveWritesBack();
    void saveSurvivesFailures_data();
    void saveSurvivesFailures();
    void exitAndCloseBoxWriteNothing_data();
    void exitAndCloseBoxWriteNothing();
    void openedDialogGoesAwayWhenClosed();
    void fontSizeIsChecked_data();
    void fontSizeIsChecked();
    void calendarChoices_data();
    void calendarChoices();
    void lockScreenChoice();
    void wallpaperFileChoices();
    void importButtonRunsWhatTheWindowOffers();
    void escapeLeavesLikeExit();
    void fontListDropDownShowsWholeNames();
    void darkStyleKeepsEveryTextReadable();
    void backdropAndOutline_data();
    void backdropAndOutline();
    void contrastCaption_data();
    void contrastCaption();
    void draftIsPreviewedAndTakenBackOnExit();
};

void tst_frmSet::controlsStandWhereDesigned() {
    Harness h;
    frmSet& dialog = *h.dialog;
    QVERIFY(dialog.isWindow());
    QCOMPARE(dialog.parentWidget(), nullptr);
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
    QCOMPARE(dialog.windowTitle(), u"高级设置"_s);
    // The design size, 135 pixels taller for the frame of calendar choices,
    // 87 for the frame of reading on the picture and 81 for the wallpaper
    // files.
    QCOMPARE(dialog.size(), QSize(636, 606));

    // Places in pixels; inside a frame relative to the frame.
    const struct {
        QString name;
        QRect place;
        QString parent;
    } controls[] = {
        {u"Frame1_0"_s, {7, 20, 627, 170}, u"frmSet"_s},
        {u"Label1"_s, {378, 30, 48, 12}, u"Frame1_0"_s},
        {u"picColor"_s, {488, 27, 93, 16}, u"Frame1_0"_s},
        {u"HScroll1_0"_s, {42, 56, 540, 27}, u"Frame1_0"_s},
        {u"HScroll1_1"_s, {42, 91, 540, 27}, u"Frame1_0"_s},
        {u"HScroll1_2"_s, {42, 126, 540, 27}, u"Frame1_0"_s},
        {u"Frame1_1"_s, {7, 193, 385, 87}, u"frmSet"_s},
        {u"cmbFont"_s, {12, 34, 154, 22}, u"Frame1_1"_s},
        {u"cmbsize"_s, {180, 34, 86, 22}, u"Frame1_1"_s},
        {u"cmbBold"_s, {281, 34, 86, 22}, u"Frame1_1"_s},
        {u"cmdSave"_s, {430, 220, 80, 30}, u"frmSet"_s},
        {u"cmdExit"_s, {513, 220, 80, 30}, u"frmSet"_s},
        {u"Frame1_2"_s, {7, 283, 627, 132}, u"frmSet"_s},
        {u"chkRestMarks"_s, {12, 34, 300, 18}, u"Frame1_2"_s},
        {u"chkFestivals"_s, {12, 58, 300, 18}, u"Frame1_2"_s},
        {u"lblCalendar"_s, {330, 35, 66, 20}, u"Frame1_2"_s},
        {u"cmbCalendar"_s, {400, 34, 190, 22}, u"Frame1_2"_s},
        {u"chkObservances"_s, {330, 58, 200, 18}, u"Frame1_2"_s},
        {u"chkWeekStart"_s, {12, 82, 300, 18}, u"Frame1_2"_s},
        {u"cmdImportRestDays"_s, {330, 78, 150, 24}, u"Frame1_2"_s},
        {u"chkLockScreen"_s, {12, 106, 125, 18}, u"Frame1_2"_s},
        {u"lblLockScreen"_s, {140, 106, 300, 18}, u"Frame1_2"_s},
        {u"Frame1_3"_s, {7, 418, 627, 84}, u"frmSet"_s},
        {u"lblContrast_0"_s, {12, 26, 200, 18}, u"Frame1_3"_s},
        {u"lblContrast_1"_s, {217, 26, 200, 18}, u"Frame1_3"_s},
        {u"lblContrast_2"_s, {422, 26, 200, 18}, u"Frame1_3"_s},
        {u"cmdAutoColour"_s, {12, 50, 96, 26}, u"Frame1_3"_s},
        {u"spnBackdrop"_s, {212, 52, 80, 22}, u"Frame1_3"_s},
        {u"chkHalo"_s, {320, 53, 120, 18}, u"Frame1_3"_s},
        {u"FrameWallpaperFile"_s, {7, 505, 627, 78}, u"frmSet"_s},
        {u"chkPerScreen"_s, {12, 24, 150, 18}, u"FrameWallpaperFile"_s},
        {u"cmbScreen"_s, {272, 23, 150, 22}, u"FrameWallpaperFile"_s},
        {u"chkAllScreens"_s, {432, 24, 180, 18}, u"FrameWallpaperFile"_s},
        {u"cmbFormat"_s, {80, 49, 82, 22}, u"FrameWallpaperFile"_s},
    };
    for (const auto& control : controls) {
        const QWidget* widget = h.find<QWidget>(control.name);
        QVERIFY2(widget, qPrintable(control.name));
        QCOMPARE(widget->geometry(), control.place);
        QCOMPARE(widget->parentWidget()->objectName(), control.parent);
    }
    // The options stand where designed, each in a container of its own, at
    // least as wide as designed and as wide as their captions.
    const int optionLefts[] = {43, 143, 244};
    for (int i = 0; i < 3; ++i) {
        const QWidget* container = h.find<QWidget>(u"Option1Box_%1"_s.arg(i));
        QCOMPARE(container->parentWidget()->objectName(), u"Frame1_0"_s);
        QCOMPARE(container->pos(), QPoint(optionLefts[i], 27));
        QCOMPARE(h.option(i)->parentWidget(), container);
        QCOMPARE(h.option(i)->pos(), QPoint(0, 0));
        QVERIFY(h.option(i)->width() >= 83);
        QVERIFY(container->width() >= h.option(i)->width());
    }
    VerifyNoCaptionClipped(dialog);
    QCOMPARE(h.find<QGroupBox>(u"Frame1_2"_s)->title(), u"日历内容"_s);
    const auto* calendar = h.find<QComboBox>(u"cmbCalendar"_s);
    QVERIFY(!calendar->isEditable());
    QCOMPARE(calendar->count(), 2);
    QCOMPARE(calendar->itemText(0), u"传统表（1900-2049）"_s);
    QCOMPARE(calendar->itemText(1), u"天文台历法（1900-2100）"_s);

    QCOMPARE(h.find<QGroupBox>(u"Frame1_0"_s)->title(), u"颜色设置"_s);
    QCOMPARE(h.find<QGroupBox>(u"Frame1_1"_s)->title(), u"字体字号"_s);
    QCOMPARE(h.option(0)->text(), u"周日期颜色"_s);
    QCOMPARE(h.find<QPushButton>(u"cmdSave"_s)->text(), u"保存[&S]"_s);
    QCOMPARE(h.find<QPushButton>(u"cmdExit"_s)->text(), u"退出[&X]"_s);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!h.option(i)->autoExclusive());
        QCOMPARE(h.slider(i)->minimum(), 0);
        QCOMPARE(h.slider(i)->maximum(), 255);
        QCOMPARE(h.slider(i)->singleStep(), 1);
        QCOMPARE(h.slider(i)->orientation(), Qt::Horizontal);
    }

    const auto* label = h.find<QLabel>(u"Label1"_s);
    QCOMPARE(label->text(), u"恢复默认"_s);
    QVERIFY(label->font().underline());
    QCOMPARE(label->font().pointSizeF(), 9.0);
    QCOMPARE(static_cast<const LinkLabel*>(label)->TextColour(), QColor(Qt::blue));
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);

    const auto* bold = h.find<QComboBox>(u"cmbBold"_s);
    QVERIFY(!bold->isEditable());
    QCOMPARE(bold->count(), 2);
    QCOMPARE(bold->itemText(0), u"粗体"_s);
    QCOMPARE(bold->itemText(1), u"非粗体"_s);
    for (const QString& name : {u"cmbFont"_s, u"cmbsize"_s, u"cmbBold"_s}) {
        const auto* list = h.find<QComboBox>(name);
        QCOMPARE(list->font().family(), u"宋体"_s);
        QCOMPARE(list->font().pointSizeF(), 10.5);
    }
    QVERIFY(h.find<QComboBox>(u"cmbFont"_s)->isEditable());

    // 6.5 to 18 in halves, a decimal point only on the halves.
    const auto* sizes = h.find<QComboBox>(u"cmbsize"_s);
    QVERIFY(sizes->isEditable());
    QCOMPARE(sizes->count(), 24);
    QCOMPARE(sizes->itemText(0), u"6.5"_s);
    QCOMPARE(sizes->itemText(1), u"7"_s);
    QCOMPARE(sizes->itemText(23), u"18"_s);
}

void tst_frmSet::openingColours_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QList<int>>("sliders");
    QTest::addColumn<QColor>("swatch");
    QTest::addColumn<QStringList>("texts");

    const QStringList defaults = {u"255,0,0"_s, u"0,0,255"_s, u"182, 189, 210"_s};
    const QColor red(255, 0, 0);
    QTest::newRow("no config.ini") << QString() << QList{255, 0, 0} << red << defaults;
    QTest::newRow("sunday 10,20,30")
        << u"[basic]\nsundaycolor=10,20,30\n"_s << QList{10, 20, 30} << QColor(10, 20, 30)
        << QStringList{u"10,20,30"_s, defaults[1], defaults[2]};
    // Moving the sliders while opening does not rewrite the text.
    QTest::newRow("sunday with blanks kept")
        << u"[basic]\nsundaycolor=10, 20 ,30\n"_s << QList{10, 20, 30} << QColor(10, 20, 30)
        << QStringList{u"10, 20 ,30"_s, defaults[1], defaults[2]};
    QTest::newRow("sunday without comma")
        << u"[basic]\nsundaycolor=red\n"_s << QList{255, 0, 0} << red << defaults;
    QTest::newRow("sunday of two parts keeps red swatch")
        << u"[basic]\nsundaycolor=10,20\n"_s << QList{10, 20, 0} << red
        << QStringList{u"10,20"_s, defaults[1], defaults[2]};
    // 300 has no slider position (its slider stays), 13.5 rounds to even,
    // "abc" reads 0, a fourth part has no slider.
    QTest::newRow("sunday odd parts")
        << u"[basic]\nsundaycolor=300, 13.5,abc,7\n"_s << QList{255, 14, 0} << QColor(255, 14, 0)
        << QStringList{u"300, 13.5,abc,7"_s, defaults[1], defaults[2]};
    QTest::newRow("sunday below zero")
        << u"[basic]\nsundaycolor=-1,20,30\n"_s << QList{255, 20, 30} << QColor(255, 20, 30)
        << QStringList{u"-1,20,30"_s, defaults[1], defaults[2]};
    QTest::newRow("other and line taken unchecked")
        << u"[BASIC]\nOtherColor=red\nlinecolor=1,2,3\n"_s << QList{255, 0, 0} << red
        << QStringList{defaults[0], u"red"_s, u"1,2,3"_s};
}

void tst_frmSet::openingColours() {
    QFETCH(QString, ini);
    QFETCH(QList<int>, sliders);
    QFETCH(QColor, swatch);
    QFETCH(QStringList, texts);

    Harness h(ini);
    QCOMPARE(h.sliders(), sliders);
    QCOMPARE(h.swatch(), swatch);
    QCOMPARE(h.colourTexts(), texts);
    QVERIFY(h.option(0)->isChecked());
    QVERIFY(!h.option(1)->isChecked());
    QVERIFY(!h.option(2)->isChecked());
}

void tst_frmSet::openingFontSizeWeight_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("font"); // null: the list's last item
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("bold");

    QTest::newRow("no config.ini") << QString() << QString() << u"10"_s << u"粗体"_s;
    QTest::newRow("font not installed")
        << u"[basic]\nfont=没有的字体 X\n"_s << u"没有的字体 X"_s << u"10"_s << u"粗体"_s;
    QTest::newRow("installed font")
        << u"[basic]\nfont=DejaVu Sans\n"_s << u"DejaVu Sans"_s << u"10"_s << u"粗体"_s;
    QTest::newRow("size written as fontsize")
        << u"[basic]\nfontsize=12.5\n"_s << QString() << u"12.5"_s << u"粗体"_s;
    QTest::newRow("size text shown as stored")
        << u"[basic]\nFontSize=abc\n"_s << QString() << u"abc"_s << u"粗体"_s;
    QTest::newRow("bold 1") << u"[basic]\nbold=1\n"_s << QString() << u"10"_s << u"粗体"_s;
    QTest::newRow("bold empty") << u"[basic]\nbold=\n"_s << QString() << u"10"_s << u"粗体"_s;
    QTest::newRow("bold 0") << u"[basic]\nbold=0\n"_s << QString() << u"10"_s << u"非粗体"_s;
    QTest::newRow("bold yes") << u"[basic]\nbold=yes\n"_s << QString() << u"10"_s << u"非粗体"_s;
}

void tst_frmSet::openingFontSizeWeight() {
    QFETCH(QString, ini);
    QFETCH(QString, font);
    QFETCH(QString, size);
    QFETCH(QString, bold);

    Harness h(ini);
    const auto* cmbFont = h.find<QComboBox>(u"cmbFont"_s);
    QVERIFY(cmbFont->count() > 0);
    QCOMPARE(cmbFont->currentText(),
             font.isNull() ? cmbFont->itemText(cmbFont->count() - 1) : font);
    QCOMPARE(h.find<QComboBox>(u"cmbsize"_s)->currentText(), size);
    QCOMPARE(h.find<QComboBox>(u"cmbBold"_s)->currentText(), bold);
}

void tst_frmSet::optionChoice_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QList<int>>("clicks"); // options clicked in turn
    QTest::addColumn<QList<int>>("sliders");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("line colour right after opening")
        << QString() << QList{2} << QList{182, 189, 210}
        << QStringList{u"255,0,0"_s, u"0,0,255"_s, u"182,189,210"_s};
    QTest::newRow("other colour without comma takes the sliders")
        << u"[basic]\nothercolor=red\n"_s << QList{1} << QList{255, 0, 0}
        << QStringList{u"255,0,0"_s, u"255,0,0"_s, u"182, 189, 210"_s};
    QTest::newRow("odd parts of other colour")
        << u"[basic]\nothercolor=300,5\n"_s << QList{1} << QList{255, 5, 0}
        << QStringList{u"255,0,0"_s, u"255,5,0"_s, u"182, 189, 210"_s};
    QTest::newRow("selected option clicked again stays selected")
        << u"[basic]\nsundaycolor=10, 20, 30\n"_s << QList{0} << QList{10, 20, 30}
        << QStringList{u"10,20,30"_s, u"0,0,255"_s, u"182, 189, 210"_s};
    QTest::newRow("back and forth")
        << u"[basic]\nsundaycolor=1,2,3\nothercolor=4,5,6\n"_s << QList{1, 2, 0} << QList{1, 2, 3}
        << QStringList{u"1,2,3"_s, u"4,5,6"_s, u"182,189,210"_s};
}

void tst_frmSet::optionChoice() {
    QFETCH(QString, ini);
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, sliders);
    QFETCH(QStringList, texts);

    Harness h(ini);
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
    for (int option : clicks) {
        QTest::mouseClick(h.option(option), Qt::LeftButton, {}, QPoint(8, 8));
    }

    for (int i = 0; i < 3; ++i) {
        QCOMPARE(h.option(i)->isChecked(), i == clicks.last());
    }
    QCOMPARE(h.sliders(), sliders);
    QCOMPARE(h.swatch(), QColor(sliders[0], sliders[1], sliders[2]));
    QCOMPARE(h.colourTexts(), texts);
    QCOMPARE(h.fileBytes(), ini.isEmpty() ? QByteArray("<no file>") : ini.toUtf8());
}

// How the user moves a slider.
enum class Move { ArrowKeyRight, ArrowKeyLeft, ClickRightArrow, PageUp, DragTo77 };

void tst_frmSet::userSliderChange_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("move");
    QTest::addColumn<QList<int>>("sliders");
    QTest::addColumn<QStringList>("texts");

    const QString other = u"0,0,255"_s;
    const QString line = u"182, 189, 210"_s;
    QTest::newRow("key right on green") << 0 << 1 << int(Move::ArrowKeyRight) << QList{255, 1, 0}
                                        << QStringList{u"255,1,0"_s, other, line};
    QTest::newRow("key left on red") << 0 << 0 << int(Move::ArrowKeyLeft) << QList{254, 0, 0}
                                     << QStringList{u"254,0,0"_s, other, line};
    QTest::newRow("click on the right arrow")
        << 1 << 0 << int(Move::ClickRightArrow) << QList{1, 0, 255}
        << QStringList{u"255,0,0"_s, u"1,0,255"_s, line};
    QTest::newRow("page step") << 2 << 2 << int(Move::PageUp) << QList{182, 189, 211}
                               << QStringList{u"255,0,0"_s, other, u"182,189,211"_s};
    QTest::newRow("thumb dragged") << 2 << 0 << int(Move::DragTo77) << QList{77, 189, 210}
                                   << QStringList{u"255,0,0"_s, other, u"77,189,210"_s};
}

void tst_frmSet::userSliderChange() {
    QFETCH(int, option);
    QFETCH(int, slider);
    QFETCH(int, move);
    QFETCH(QList<int>, sliders);
    QFETCH(QStringList, texts);

    Harness h;
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
    if (option != 0) {
        QTest::mouseClick(h.option(option), Qt::LeftButton, {}, QPoint(8, 8));
    }

    QScrollBar* bar = h.slider(slider);
    switch (Move(move)) {
    case Move::ArrowKeyRight:
        QTest::keyClick(bar, Qt::Key_Right);
        break;
    case Move::ArrowKeyLeft:
        QTest::keyClick(bar, Qt::Key_Left);
        break;
    case Move::ClickRightArrow:
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
        break;
    case Move::PageUp:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Move::DragTo77:
        bar->setSliderDown(true);
        bar->setSliderPosition(77);
        bar->setSliderDown(false);
        break;
    }

    QCOMPARE(h.sliders(), sliders);
    QCOMPARE(h.swatch(), QColor(sliders[0], sliders[1], sliders[2]));
    QCOMPARE(h.colourTexts(), texts);
}

void tst_frmSet::restoreDefaultsThenSave() {
    Harness h(u"[basic]\nsundaycolor=10,20,30\nothercolor=1,2,3\nlinecolor=4,5,6\n"_s);
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
    QTest::mouseClick(h.option(2), Qt::LeftButton, {}, QPoint(8, 8));
    const QByteArray before = h.fileBytes();

    QTest::mouseClick(h.find<QLabel>(u"Label1"_s), Qt::LeftButton);
    QCOMPARE(h.colourTexts(), (QStringList{u"255,0,0"_s, u"0,0,255"_s, u"182, 189, 210"_s}));
    QCOMPARE(h.sliders(), (QList{4, 5, 6}));
    QCOMPARE(h.swatch(), QColor(4, 5, 6));
    QCOMPARE(h.fileBytes(), before);

    QTest::mouseClick(h.find<QPushButton>(u"cmdSave"_s), Qt::LeftButton);
    const QStringList lines = h.keyLines();
    QVERIFY(lines.contains(u"sundaycolor=255,0,0"_s));
    QVERIFY(lines.contains(u"othercolor=0,0,255"_s));
    QVERIFY(lines.contains(u"linecolor=182, 189, 210"_s));
}

void tst_frmSet::saveWithoutConfigWritesDefaultsInOrder() {
    Harness h;
    QStringList seenByRedraw;
    // Replaces the harness's dialog with one whose redraw reads what is in
    // the file at that moment.
    h.dialog = std::make_unique<frmSet>(
        h.store,
        [&] {
            h.calls.append(u"redraw"_s);
            seenByRedraw = h.keyLines();
        },
        [&](QWidget* parent, QMessageBox::Icon icon, const QString& text) {
            QCOMPARE(parent, h.dialog.get());
            h.calls.append(MessageCall(icon, text));
        });
    h.dialog->show();
    const auto* cmbFont = h.find<QComboBox>(u"cmbFont"_s);
    const QString lastFamily = cmbFont->itemText(cmbFont->count() - 1);

    QTest::mouseClick(h.find<QPushButton>(u"cmdSave"_s), Qt::LeftButton);

    const QStringList expected = {
        u"sundaycolor=255,0,0"_s, u"othercolor=0,0,255"_s, u"linecolor=182, 189, 210"_s,
        u"font="_s + lastFamily,  u"fontsize=10"_s,        u"bold=1"_s,
        u"restmarks=0"_s,         u"festivals=0"_s,        u"calendar=table"_s,
        u"observances=0"_s,       u"weekstart=sunday"_s,
    };
    QCOMPARE(h.keyLines(), expected);
    QCOMPARE(seenByRedraw, expected);
    QCOMPARE(h.calls,
             (QStringList{u"redraw"_s, MessageCall(QMessageBox::Information, u"保存完成！"_s)}));
    QVERIFY(h.dialog->isVisible());
}

void tst_frmSet::saveWritesBack_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QStringList>("values"); // the six keys' values, in kSavedKeys order

    QTest::newRow("untouched stored texts go back unchanged")
        << u"[basic]\nsundaycolor=10, 20 ,30\nothercolor=red\nlinecolor=whatever\n"
           u"font=没有的字体 X\nfontsize=11.5\nbold=1\nrestmarks=1\nfestivals=1\n"
           u"calendar=observatory\nobservances=1\nweekstart=monday\n"_s
        << QStringList{u"10, 20 ,30"_s, u"red"_s, u"whatever"_s, u"没有的字体 X"_s, u"11.5"_s,
                       u"1"_s,          u"1"_s,   u"1"_s,        u"observatory"_s, u"1"_s,
                       u"monday"_s};
    QTest::newRow("FontSize and bold yes")
        << u"[basic]\nFontSize=12.5\nbold=yes\nfont=DejaVu Sans\n"_s
        << QStringList{u"255,0,0"_s,     u"0,0,255"_s, u"182, 189, 210"_s,
                       u"DejaVu Sans"_s, u"12.5"_s,    u"0"_s,
                       u"0"_s,           u"0"_s,       u"table"_s,
                       u"0"_s,           u"sunday"_s};
}

void tst_frmSet::saveWritesBack() {
    QFETCH(QString, ini);
    QFETCH(QStringList, values);

    Harness h(ini);
    h.dialog->cmdSave_Click();
    for (qsizetype i = 0; i < kSavedKeys.size(); ++i) {
        const std::string key = kSavedKeys[i].toStdString();
        QCOMPARE(QString::fromStdString(h.store.ReadIniValue("basic", key)), values[i]);
    }
    // One line per key: "FontSize" was overwritten, not joined by a second one.
    QCOMPARE(h.keyLines().size(), kSavedKeys.size());
}

void tst_frmSet::saveSurvivesFailures_data() {
    QTest::addColumn<bool>("unwritable");
    QTest::addColumn<bool>("redrawThrows");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("messageStart");
    QTest::addColumn<QString>("reason"); // empty: no drawing failure is named

    // The settings are saved and the user hears why the box was not redrawn.
    QTest::newRow("preview drawing fails")
        << false << true << int(QMessageBox::Warning) << u"保存完成！"_s << u"drawing failed"_s;
    QTest::newRow("config.ini cannot be written")
        << true << false << int(QMessageBox::Warning) << u"保存失败！"_s << QString();
    QTest::newRow("both fail") << true << true << int(QMessageBox::Warning) << u"保存失败！"_s
                               << u"drawing failed"_s;
}

void tst_frmSet::saveSurvivesFailures() {
    QFETCH(bool, unwritable);
    QFETCH(bool, redrawThrows);
    QFETCH(int, icon);
    QFETCH(QString, messageStart);
    QFETCH(QString, reason);

    QTemporaryDir folder;
    // A config.ini "inside" a plain file can never be created, whoever runs
    // the test.
    QString iniPath = folder.filePath(u"config.ini"_s);
    if (unwritable) {
        QFile blocker(folder.filePath(u"plain-file"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        iniPath = blocker.fileName() + u"/config.ini"_s;
    }
    const SettingsStore store(iniPath.toStdString());
    QList<std::pair<int, QString>> messages;
    frmSet dialog(
        store,
        [&] {
            if (redrawThrows) {
                throw std::runtime_error("drawing failed");
            }
        },
        [&](QWidget*, QMessageBox::Icon shown, const QString& text) {
            messages.append({int(shown), text});
        });

    dialog.cmdSave_Click();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].first, icon);
    QVERIFY2(messages[0].second.startsWith(messageStart), qPrintable(messages[0].second));
    QCOMPARE(messages[0].second.contains(u"日历框未能按设置重画"_s), !reason.isEmpty());
    if (!reason.isEmpty()) {
        QVERIFY2(messages[0].second.endsWith(reason), qPrintable(messages[0].second));
    }
}

void tst_frmSet::exitAndCloseBoxWriteNothing_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<bool>("closeBox");

    const QString stored = u"[basic]\nsundaycolor=10,20,30\nbold=0\n"_s;
    QTest::newRow("exit, no config.ini") << QString() << false;
    QTest::newRow("exit, stored settings") << stored << false;
    QTest::newRow("close box, no config.ini") << QString() << true;
    QTest::newRow("close box, stored settings") << stored << true;
}

void tst_frmSet::exitAndCloseBoxWriteNothing() {
    QFETCH(QString, ini);
    QFETCH(bool, closeBox);

    Harness h(ini);
    const QByteArray before = h.fileBytes();
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
    // Changes of every kind, then away without saving.
    QTest::mouseClick(h.option(1), Qt::LeftButton, {}, QPoint(8, 8));
    h.slider(1)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    h.find<QComboBox>(u"cmbFont"_s)->setEditText(u"Other"_s);
    h.find<QComboBox>(u"cmbBold"_s)->setCurrentIndex(1);
    QTest::mouseClick(h.find<QLabel>(u"Label1"_s), Qt::LeftButton);

    if (closeBox) {
        h.dialog->close();
    } else {
        QTest::mouseClick(h.find<QPushButton>(u"cmdExit"_s), Qt::LeftButton);
    }

    QVERIFY(!h.dialog->isVisible());
    QCOMPARE(h.fileBytes(), before);
    QVERIFY(h.calls.isEmpty());
}

void tst_frmSet::openedDialogGoesAwayWhenClosed() {
    QTemporaryDir folder;
    const SettingsStore store(folder.filePath(u"config.ini"_s).toStdString());
    QPointer<frmSet> dialog = frmSet::Open(store, [] {});
    QVERIFY(dialog->isVisible());
    dialog->close();
    QTRY_VERIFY(dialog.isNull());
}

void tst_frmSet::fontSizeIsChecked_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written"); // null: refused

    QTest::newRow("whole") << u"12"_s << u"12"_s;
    QTest::newRow("half") << u"10.5"_s << u"10.5"_s;
    QTest::newRow("smallest") << u"1"_s << u"1"_s;
    QTest::newRow("largest") << u"72"_s << u"72"_s;
    QTest::newRow("blanks around") << u" 9 "_s << u"9"_s;
    QTest::newRow("a trailing zero") << u"12.0"_s << u"12"_s;
    QTest::newRow("letters") << u"abc"_s << QString();
    QTest::newRow("empty") << u""_s << QString();
    QTest::newRow("zero") << u"0"_s << QString();
    QTest::newRow("half a point") << u"0.5"_s << QString();
    QTest::newRow("negative") << u"-5"_s << QString();
    QTest::newRow("above 72") << u"72.5"_s << QString();
    QTest::newRow("not a half") << u"10.3"_s << QString();
    QTest::newRow("number then text") << u"12pt"_s << QString();
    QTest::newRow("comma") << u"10,5"_s << QString();
}

void tst_frmSet::fontSizeIsChecked() {
    QFETCH(QString, typed);
    QFETCH(QString, written);

    const QString ini = u"[basic]\nfontsize=8\n"_s;
    Harness h(ini);
    h.find<QComboBox>(u"cmbsize"_s)->setEditText(typed);
    h.dialog->cmdSave_Click();

    if (written.isNull()) {
        // Said, naming the field; nothing written, nothing redrawn.
        QCOMPARE(h.calls.size(), 1);
        QVERIFY(h.calls.first().startsWith(MessageCall(QMessageBox::Warning, u"字号"_s)) ||
                h.calls.first().startsWith(MessageCall(QMessageBox::Warning, u"没有填写字号"_s)));
        QCOMPARE(h.fileBytes(), ini.toUtf8());
    } else {
        QCOMPARE(h.calls, (QStringList{u"redraw"_s,
                                       MessageCall(QMessageBox::Information, u"保存完成！"_s)}));
        QCOMPARE(QString::fromStdString(h.store.ReadIniValue("basic", "fontsize")), written);
    }
}

void tst_frmSet::calendarChoices_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<bool>("restMarks");
    QTest::addColumn<bool>("festivals");
    QTest::addColumn<int>("calendar");
    QTest::addColumn<bool>("observances");
    QTest::addColumn<bool>("monday");

    QTest::newRow("nothing stored: off, the traditional table")
        << QString() << false << false << 0 << false << false;
    QTest::newRow("all on, observatory")
        << u"[basic]\nrestmarks=1\nfestivals=1\ncalendar=observatory\nobservances=1\n"
           u"weekstart=monday\n"_s
        << true << true << 1 << true << true;
    QTest::newRow("flags are yes only for 1, Monday only for monday")
        << u"[basic]\nrestmarks=yes\nfestivals=0\ncalendar=table\nobservances=true\n"
           u"weekstart=Mon\n"_s
        << false << false << 0 << false << false;
    QTest::newRow("an unknown table shows the traditional one")
        << u"[basic]\ncalendar=lunar\n"_s << false << false << 0 << false << false;
}

void tst_frmSet::calendarChoices() {
    QFETCH(QString, ini);
    QFETCH(bool, restMarks);
    QFETCH(bool, festivals);
    QFETCH(int, calendar);
    QFETCH(bool, observances);
    QFETCH(bool, monday);

    Harness h(ini);
    auto* observancesBox = h.find<QCheckBox>(u"chkObservances"_s);
    auto* mondayBox = h.find<QCheckBox>(u"chkWeekStart"_s);
    QCOMPARE(observancesBox->isChecked(), observances);
    QCOMPARE(mondayBox->isChecked(), monday);
    auto* restBox = h.find<QCheckBox>(u"chkRestMarks"_s);
    auto* festivalBox = h.find<QCheckBox>(u"chkFestivals"_s);
    auto* tables = h.find<QComboBox>(u"cmbCalendar"_s);
    QCOMPARE(restBox->isChecked(), restMarks);
    QCOMPARE(festivalBox->isChecked(), festivals);
    QCOMPARE(tables->currentIndex(), calendar);

    // Turned round and saved, with the other keys in the one write.
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
    QTest::mouseClick(restBox, Qt::LeftButton, {}, QPoint(6, 9));
    QTest::mouseClick(festivalBox, Qt::LeftButton, {}, QPoint(6, 9));
    tables->setCurrentIndex(1 - calendar);
    QTest::mouseClick(observancesBox, Qt::LeftButton, {}, QPoint(6, 9));
    QTest::mouseClick(mondayBox, Qt::LeftButton, {}, QPoint(6, 9));
    h.dialog->cmdSave_Click();
    const QStringList lines = h.keyLines();
    QVERIFY(lines.contains(u"restmarks=%1"_s.arg(restMarks ? 0 : 1)));
    QVERIFY(lines.contains(u"festivals=%1"_s.arg(festivals ? 0 : 1)));
    QVERIFY(lines.contains(calendar == 0 ? u"calendar=observatory"_s : u"calendar=table"_s));
    QVERIFY(lines.contains(u"observances=%1"_s.arg(observances ? 0 : 1)));
    QVERIFY(lines.contains(monday ? u"weekstart=sunday"_s : u"weekstart=monday"_s));
    QVERIFY(lines.contains(u"bold=1"_s));
}

void tst_frmSet::wallpaperFileChoices() {
    const QString layout =
        u"[screens]\nlayout=HDMI-1 0,0 1920x1080 1920x1080 1 primary; "
        u"DP-2 1920,0 1280x720 2560x1440 2 -\n"_s;
    // Opened and saved untouched: none of the four keys is written.
    Harness untouched(layout);
    auto* perScreen = untouched.find<QCheckBox>(u"chkPerScreen"_s);
    auto* screen = untouched.find<QComboBox>(u"cmbScreen"_s);
    auto* allScreens = untouched.find<QCheckBox>(u"chkAllScreens"_s);
    auto* format = untouched.find<QComboBox>(u"cmbFormat"_s);
    QVERIFY(!perScreen->isChecked());
    // The monitor and all-monitors choices wait for a file for each monitor.
    QVERIFY(!screen->isEnabled() && !allScreens->isEnabled());
    QCOMPARE(screen->count(), 3);
    QCOMPARE(screen->itemText(0), u"主显示器"_s);
    QCOMPARE(screen->itemText(2), u"DP-2（2560 × 1440）"_s);
    QCOMPARE(format->currentText(), u"BMP"_s);
    untouched.dialog->cmdSave_Click();
    for (const char* key : {"perscreen", "allscreens", "screen=", "format"}) {
        QVERIFY2(!untouched.fileBytes().contains(key), key);
    }

    perScreen->setChecked(true);
    QVERIFY(screen->isEnabled() && allScreens->isEnabled());
    screen->setCurrentIndex(2);
    format->setCurrentIndex(1);
    untouched.dialog->cmdSave_Click();
    const QStringList lines = untouched.keyLines();
    QVERIFY(lines.contains(u"perscreen=1"_s));
    QVERIFY(lines.contains(u"screen=DP-2"_s));
    QVERIFY(lines.contains(u"format=png"_s));
    QVERIFY(!untouched.fileBytes().contains("allscreens"));

    // A chosen monitor the window has not seen lately stays chosen, and a
    // stored word shown as BMP stays as it is.
    Harness gone(layout + u"[pos]\nscreen=VGA-9\n[basic]\nperscreen=1\nformat=Bmp\n"_s);
    QCOMPARE(gone.find<QComboBox>(u"cmbScreen"_s)->currentData().toString(), u"VGA-9"_s);
    gone.find<QCheckBox>(u"chkAllScreens"_s)->setChecked(true);
    gone.dialog->cmdSave_Click();
    QVERIFY(gone.keyLines().contains(u"screen=VGA-9"_s));
    QVERIFY(gone.keyLines().contains(u"format=Bmp"_s));
    QVERIFY(gone.keyLines().contains(u"allscreens=1"_s));
}

void tst_frmSet::lockScreenChoice() {
    Harness h(u"[basic]\nlockscreen=1\n"_s);
    auto* box = h.find<QCheckBox>(u"chkLockScreen"_s);
    auto* note = h.find<QLabel>(u"lblLockScreen"_s);
    QVERIFY(box->isChecked());

    // The note speaks only for a desktop without a lock-screen picture.
    h.dialog->ShowLockScreenSupport(false);
    QVERIFY(note->text().contains(u"没有锁屏背景设置"_s));
    h.dialog->ShowLockScreenSupport(true);
    QVERIFY(note->text().isEmpty());

    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 9));
    h.dialog->cmdSave_Click();
    QVERIFY(h.keyLines().contains(u"lockscreen=0"_s));

    // Like the backdrop and the outline, the choice is written only when the
    // user changed it: a file without it stays without it.
    Harness untouched(u"[basic]\nbold=0\n"_s);
    untouched.dialog->cmdSave_Click();
    QVERIFY(!untouched.fileBytes().contains("lockscreen"));
}

void tst_frmSet::importButtonRunsWhatTheWindowOffers() {
    Harness h;
    auto* button = h.find<QPushButton>(u"cmdImportRestDays"_s);
    QCOMPARE(button->text(), u"导入节假日安排…"_s);
    // Nothing offered: nothing to run.
    QVERIFY(!button->isEnabled());
    int runs = 0;
    h.dialog->OfferRestDaysImport([&runs] { ++runs; });
    QVERIFY(button->isEnabled());
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(runs, 1);
    // The import writes rest-days.txt, never config.ini.
    QVERIFY(h.calls.isEmpty());
}

void tst_frmSet::escapeLeavesLikeExit() {
    Harness h(u"[basic]\nbold=0\n"_s);
    const QByteArray before = h.fileBytes();
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
    h.find<QComboBox>(u"cmbBold"_s)->setCurrentIndex(0);
    // From wherever the keyboard is: a list, a slider.
    QTest::keyClick(h.find<QComboBox>(u"cmbsize"_s), Qt::Key_Escape);
    QVERIFY(!h.dialog->isVisible());
    h.dialog->show();
    QTest::keyClick(h.slider(1), Qt::Key_Escape);
    QVERIFY(!h.dialog->isVisible());
    QCOMPARE(h.fileBytes(), before);
    QVERIFY(h.calls.isEmpty());
}

void tst_frmSet::fontListDropDownShowsWholeNames() {
    Harness h;
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
    auto* fonts = h.find<QComboBox>(u"cmbFont"_s);
    fonts->showPopup();
    QAbstractItemView* view = fonts->view();
    QTRY_VERIFY(view->isVisible());
    int widest = 0;
    for (int i = 0; i < fonts->count(); ++i) {
        widest = std::max(widest, view->fontMetrics().horizontalAdvance(fonts->itemText(i)));
        QVERIFY2(!fonts->itemText(i).contains(u" ["_s), qPrintable(fonts->itemText(i)));
    }
    QVERIFY2(view->viewport()->width() > widest,
             qPrintable(u"%1 <= %2"_s.arg(view->viewport()->width()).arg(widest)));
    fonts->hidePopup();
    SaveArtifact(*h.dialog, u"settings-dialog.png"_s);
}

void tst_frmSet::darkStyleKeepsEveryTextReadable() {
    QStyle* before = QApplication::style();
    const QString beforeName = before->name();
    const QPalette beforePalette = QApplication::palette();
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    QApplication::setPalette(DarkPalette());
    {
        Harness h;
        h.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
        SaveArtifact(*h.dialog, u"settings-dialog-dark.png"_s);
        const QColor window = h.dialog->palette().color(QPalette::Window);

        // The link and every label read on the dark window.
        const auto* link = h.find<LinkLabel>(u"Label1"_s);
        QVERIFY(ContrastRatio(link->TextColour(), window) >= 4.5);
        for (const QWidget* text : h.dialog->findChildren<QWidget*>()) {
            if (qobject_cast<const QAbstractButton*>(text) || qobject_cast<const QLabel*>(text) ||
                qobject_cast<const QGroupBox*>(text)) {
                QVERIFY2(ContrastRatio(text->palette().color(text->foregroundRole()),
                                       text->palette().color(QPalette::Window)) >= 4.5,
                         qPrintable(text->objectName()));
            }
        }
        VerifyNoCaptionClipped(*h.dialog);

        // The sliders' tracks stand out from the window: the slider for green
        // sits at 0, so most of it is bare track.
        const QImage green = h.slider(1)->grab().toImage();
        double strongest = 1;
        for (int x = green.width() / 4; x < green.width() * 3 / 4; ++x) {
            for (int y = 0; y < green.height(); ++y) {
                strongest = std::max(strongest, ContrastRatio(green.pixelColor(x, y), window));
            }
        }
        QVERIFY2(strongest >= 1.5, qPrintable(QString::number(strongest)));
    }
    QApplication::setPalette(beforePalette);
    QApplication::setStyle(QStyleFactory::create(beforeName));
}


void tst_frmSet::backdropAndOutline_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<int>("shownBackdrop");
    QTest::addColumn<bool>("shownHalo");
    QTest::addColumn<int>("setBackdrop"); // -1: left alone
    QTest::addColumn<int>("setHalo");     // -1: left alone
    QTest::addColumn<QString>("savedBackdrop"); // null: no such line
    QTest::addColumn<QString>("savedHalo");

    const QString none;
    QTest::newRow("none stored, left alone: none written")
        << QString() << 0 << false << -1 << -1 << none << none;
    QTest::newRow("none stored, both set") << QString() << 0 << false << 60 << 1 << u"60"_s
                                           << u"1"_s;
    QTest::newRow("stored, left alone: written back as they were")
        << u"[basic]\nbackdrop=37.5\nhalo=1\n"_s << 38 << true << -1 << -1 << u"37.5"_s
        << u"1"_s;
    QTest::newRow("stored, both turned off")
        << u"[basic]\nbackdrop=40\nhalo=1\n"_s << 40 << true << 0 << 0 << u"0"_s << u"0"_s;
    QTest::newRow("above the bound shows the bound")
        << u"[basic]\nbackdrop=200\n"_s << 90 << false << -1 << -1 << u"200"_s << none;
    QTest::newRow("no number shows none, halo only for 1")
        << u"[basic]\nbackdrop=half\nhalo=yes\n"_s << 0 << false << -1 << -1 << u"half"_s
        << u"yes"_s;
}

void tst_frmSet::backdropAndOutline() {
    QFETCH(QString, ini);
    QFETCH(int, shownBackdrop);
    QFETCH(bool, shownHalo);
    QFETCH(int, setBackdrop);
    QFETCH(int, setHalo);
    QFETCH(QString, savedBackdrop);
    QFETCH(QString, savedHalo);

    Harness h(ini);
    auto* backdrop = h.find<QSpinBox>(u"spnBackdrop"_s);
    auto* halo = h.find<QCheckBox>(u"chkHalo"_s);
    QCOMPARE(backdrop->value(), shownBackdrop);
    QCOMPARE(halo->isChecked(), shownHalo);
    QCOMPARE(backdrop->minimum(), 0);
    QCOMPARE(backdrop->maximum(), 90);
    if (setBackdrop >= 0) {
        backdrop->setValue(setBackdrop);
    }
    if (setHalo >= 0) {
        halo->setChecked(setHalo == 1);
    }
    h.dialog->cmdSave_Click();

    const auto lineOf = [&](const QString& key) {
        for (const QString& line : h.keyLines()) {
            if (line.startsWith(key + u'=')) {
                return line.mid(key.size() + 1);
            }
        }
        return QString();
    };
    QCOMPARE(lineOf(u"backdrop"_s), savedBackdrop);
    QCOMPARE(lineOf(u"halo"_s), savedHalo);
}

void tst_frmSet::contrastCaption_data() {
    QTest::addColumn<double>("ratio"); // NaN: nothing to judge
    QTest::addColumn<QString>("caption");

    QTest::newRow("low, cut not rounded") << 2.19 << u"平日颜色：对比度 2.1:1 偏低"_s;
    QTest::newRow("just below 3") << 2.999 << u"平日颜色：对比度 2.9:1 偏低"_s;
    QTest::newRow("3 is enough") << 3.0 << u"平日颜色：对比度 3.0:1"_s;
    QTest::newRow("black on white") << 21.0 << u"平日颜色：对比度 21.0:1"_s;
    QTest::newRow("no pixels") << std::nan("") << u"平日颜色：对比度 —"_s;
}

void tst_frmSet::contrastCaption() {
    QFETCH(double, ratio);
    QFETCH(QString, caption);
    const std::optional<double> given =
        std::isnan(ratio) ? std::nullopt : std::optional<double>(ratio);
    QCOMPARE(frmSet::ContrastCaption(u"平日颜色"_s, given), caption);
}

void tst_frmSet::draftIsPreviewedAndTakenBackOnExit() {
    Harness h(u"[basic]\nothercolor=0,0,255\n"_s);
    const QByteArray before = h.fileBytes();
    // The window's side, recorded: each draft laid over a style of its own,
    // a contrast that follows the other days' blue part, and a fixed
    // proposal.
    QList<std::optional<CalendarStyle>> previews;
    frmSet::PictureAdvice advice;
    advice.preview = [&](const frmSet::StyleDraft& draft) {
        if (!draft) {
            previews.append(std::nullopt);
            return;
        }
        CalendarStyle style;
        style.backdrop = 25;
        draft(style);
        previews.append(style);
    };
    advice.contrast = [](const frmSet::StyleDraft& draft) {
        CalendarStyle style;
        draft(style);
        return std::optional<ContrastReport>(
            ContrastReport{8.0, style.other == Colour{0, 0, 255} ? 2.4 : 7.0, std::nullopt});
    };
    advice.propose = [](const frmSet::StyleDraft&) {
        return std::optional<ColourProposal>(
            ColourProposal{Colour{255, 90, 90}, Colour{120, 160, 255}, Colour{200, 200, 200}});
    };
    h.dialog->SetPictureAdvice(advice);
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
    const auto caption = [&](int i) {
        return h.find<QLabel>(u"lblContrast_%1"_s.arg(i))->text();
    };
    QCOMPARE(caption(0), u"周日期颜色：对比度 8.0:1"_s);
    QCOMPARE(caption(1), u"平日颜色：对比度 2.4:1 偏低"_s);
    QCOMPARE(caption(2), u"线条颜色：对比度 —"_s);
    const auto warned = [&](int i) {
        return h.find<QLabel>(u"lblContrast_%1"_s.arg(i))->font().bold();
    };
    QVERIFY(!warned(0));
    QVERIFY(warned(1));
    QVERIFY(previews.isEmpty());

    // The proposal takes all three colours, shows in the box and in the
    // contrast, and the sliders show the selected (Sunday) colour.
    auto* autoColour = h.find<QPushButton>(u"cmdAutoColour"_s);
    QVERIFY(autoColour->isEnabled());
    QTest::mouseClick(autoColour, Qt::LeftButton);
    QCOMPARE(h.colourTexts(), (QStringList{u"255,90,90"_s, u"120,160,255"_s, u"200,200,200"_s}));
    QCOMPARE(h.sliders(), (QList{255, 90, 90}));
    QCOMPARE(h.swatch(), QColor(255, 90, 90));
    QCOMPARE(previews.size(), 1);
    QVERIFY(previews.last().has_value());
    QCOMPARE(previews.last()->sunday, (Colour{255, 90, 90}));
    QCOMPARE(previews.last()->other, (Colour{120, 160, 255}));
    QCOMPARE(previews.last()->line, (Colour{200, 200, 200}));
    // The backdrop the user did not touch stays as the style has it.
    QCOMPARE(previews.last()->backdrop, 25.0);
    QCOMPARE(caption(1), u"平日颜色：对比度 7.0:1"_s);
    QVERIFY(!warned(1));

    // Backdrop and outline show at once too.
    h.find<QSpinBox>(u"spnBackdrop"_s)->setValue(60);
    QCOMPARE(previews.last()->backdrop, 60.0);
    h.find<QCheckBox>(u"chkHalo"_s)->setChecked(true);
    QVERIFY(previews.last()->halo);
    // A slider move as well.
    h.slider(1)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(previews.last()->sunday, (Colour{255, 91, 90}));

    // Exit takes the draft out of the box and writes nothing.
    QTest::mouseClick(h.find<QPushButton>(u"cmdExit"_s), Qt::LeftButton);
    QVERIFY(!previews.last().has_value());
    QCOMPARE(h.fileBytes(), before);
    QVERIFY(h.calls.isEmpty());
}

ORVANEL_WIDGET_TEST_MAIN(tst_frmSet)
#include "tst_frmSet.moc"
