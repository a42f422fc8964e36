/*
 * Drives the settings dialog frmSet through QtTest, mostly via Harness: a temporary folder, a
 * SettingsStore on its config.ini, and a dialog whose redraw and message callbacks append to one
 * list of calls. Each test builds its own Harness, so no file or dialog carries over between
 * tests. The tests cover several things: where every control stands, what the dialog shows for a
 * given config.ini, and how options, sliders and the restore link move the three colour texts.
 * They also check that Save writes only changed keys while Exit, the close box and Escape write
 * nothing, and they cover the picture-advice previews, the font list, the Tab order and the
 * dates.txt editor. darkStyleKeepsEveryTextReadable changes the application-wide style and palette
 * and puts them back afterwards.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QRawFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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

#include "platform/Fonts.h"
#include "settings/SettingsStore.h"
#include "app/settings_dialog/LinkLabel.h"
#include "app/settings_dialog/UserDatesEditor.h"
#include "app/settings_dialog/frmSet.h"
#include "app/settings_dialog/modFont.h"
#include "tests/support/WidgetTestMain.h"

using namespace Qt::StringLiterals;

namespace {

// What the dialog gets from the main window, recorded: the redraw and message
// callbacks, in the order they were called.
struct Harness {
    // Declared first because the members are built in declaration order: iniPath and store need
    // the folder to exist. They are destroyed in reverse order, so the dialog goes first and the
    // folder is removed last.
    QTemporaryDir folder;
    // Nothing is created here; the file appears only when the constructor writes an ini text or
    // the dialog saves.
    QString iniPath = folder.filePath(u"config.ini"_s);
    // The dialog is built on this store, and tests such as fontSizeIsChecked read the saved result
    // back through it with ReadIniValue.
    SettingsStore store{iniPath.toStdString()};
    // Entries read "redraw" or "message <icon number> <text>", in call order; tests compare whole
    // lists against strings built by MessageCall, so both formats must stay identical.
    QStringList calls;
    // Held by pointer so saveWithoutConfigWritesDefaultsInOrder can replace it with a dialog of
    // its own callbacks. Declared last, so it is destroyed before the store and folder it uses.
    std::unique_ptr<frmSet> dialog;

    // An empty ini text means no config.ini at all.
    explicit Harness(const QString& ini = {}) {
        // The file is written before the dialog is constructed because the opening tests check the
        // controls straight after construction, with no further step to load values.
        if (!ini.isEmpty()) {
            QFile file(iniPath);
            // If the file cannot be opened, nothing is written and fileBytes later reports "<no
            // file>".
            if (file.open(QIODevice::WriteOnly)) {
                file.write(ini.toUtf8());
            }
        }
        // Both callbacks capture this; that holds because the dialog is a member and is destroyed
        // before the rest of the Harness.
        dialog = std::make_unique<frmSet>(
            store, [this] { calls.append(u"redraw"_s); },
            [this](QWidget*, QMessageBox::Icon icon, const QString& text) {
                // The icon is stored as its enum number; for example, Information (1) with the
                // save text gives "message 1 保存完成！".
                calls.append(u"message %1 %2"_s.arg(int(icon)).arg(text));
            });
    }

    template <typename T>
    T* find(const QString& name) const {
        // findChild searches all descendants by object name and type and gives nullptr when no
        // such child exists.
        return dialog->findChild<T*>(name);
    }
    // Sliders HScroll1_0 to _2 are the red, green and blue parts (slidersNamedValuedAndFocused
    // labels them R, G, B). Options Option1_0 to _2 choose the Sunday, other-day and line colour.
    QScrollBar* slider(int i) const { return find<QScrollBar>(u"HScroll1_%1"_s.arg(i)); }
    QRadioButton* option(int i) const { return find<QRadioButton>(u"Option1_%1"_s.arg(i)); }
    QList<int> sliders() const {
        // Ordered red, green, blue, so it compares directly with a QList{r, g, b}.
        return {slider(0)->value(), slider(1)->value(), slider(2)->value()};
    }
    QColor swatch() const {
        // The swatch is read from the Window role of picColor's palette; a swatch test therefore
        // depends on the dialog painting through that role.
        return find<QWidget>(u"picColor"_s)->palette().color(QPalette::Window);
    }
    QStringList colourTexts() const {
        // Same order as the options: Sunday, other days, line.
        return {dialog->SundayColorText(), dialog->OtherColorText(), dialog->LineColorText()};
    }
    QByteArray fileBytes() const {
        QFile file(iniPath);
        // The "<no file>" marker tells an absent file from an empty one; a file that exists but
        // cannot be opened reads the same as none.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    // "key=value" for each key line of the file, blanks around "=" dropped.
    QStringList keyLines() const {
        // Section headers, comments and blank lines are dropped, so for a new file the result is
        // exactly the keys the dialog wrote, in file order.
        QStringList lines;
        for (const QString& line : QString::fromUtf8(fileBytes()).split(u'\n')) {
            // Only the first "=" splits the line, and the test "> 0" also drops lines that start
            // with "=". For example, "y = 30" becomes "y=30".
            const qsizetype equals = line.indexOf(u'=');
            if (equals > 0) {
                lines.append(line.left(equals).trimmed() + u'=' + line.mid(equals + 1).trimmed());
            }
        }
        return lines;
    }
};

// Builds the same string the Harness message callback records. MessageCall(QMessageBox::Warning,
// {}) gives the prefix "message 2 ", which userDateRefused uses with startsWith.
QString MessageCall(QMessageBox::Icon icon, const QString& text) {
    return u"message %1 %2"_s.arg(int(icon)).arg(text);
}

// Saves a screenshot into the test artifacts folder, when the test run names one.
void SaveArtifact(QWidget& widget, const QString& name) {
    // With the variable unset or empty, nothing is saved, so ordinary runs leave no files behind.
    const QString folder = qEnvironmentVariable("ORVANEL_ARTIFACTS");
    if (!folder.isEmpty()) {
        // mkpath creates any missing parent folders; grab renders the widget as it currently
        // stands on screen.
        QDir().mkpath(folder);
        widget.grab().save(QDir(folder).filePath(name));
    }
}

// A dark palette as dark desktop styles set it; the link colour stays the
// light styles' dark blue, as some of them leave it.
QPalette DarkPalette() {
    // Only the roles set here differ from the default palette; every other role keeps its default.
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
    // Pure blue on the 0x2d2d2d window comes to about 1.6:1 by the WCAG luminance formula, far
    // below the 4.5 the dark-style test asks of Label1. The test therefore passes only if the
    // link's text colour does not simply follow this palette entry.
    dark.setColor(QPalette::Link, QColor(0, 0, 0xff));
    return dark;
}

// Every caption of the dialog fits its control: none is cut off.
void VerifyNoCaptionClipped(frmSet& dialog) {
    // Only radio buttons and check boxes are checked; push buttons are left to their own size
    // hints.
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button)) {
            // A caption is clipped when the control is narrower than its size hint asks.
            QVERIFY2(
                button->width() >= button->sizeHint().width(),
                qPrintable(button->text() +
                           u" %1 < %2"_s.arg(button->width()).arg(button->sizeHint().width())));
            // mapTo converts the right edge through every parent into dialog coordinates, so a
            // control that pokes out of its frame past the dialog's edge is caught too.
            QVERIFY2(button->mapTo(&dialog, QPoint(button->width(), 0)).x() <= dialog.width(),
                     qPrintable(button->text()));
        }
    }
    // A group box title must fit with a 20-pixel allowance to spare, and each frame's bottom must
    // lie above the dialog's bottom edge.
    for (QGroupBox* frame : dialog.findChildren<QGroupBox*>()) {
        QVERIFY(frame->fontMetrics().horizontalAdvance(frame->title()) + 20 < frame->width());
        QVERIFY(frame->geometry().bottom() < dialog.height());
    }
}

} // namespace

// QtTest runs each private slot as a test. A slot whose name ends in _data fills the rows for the
// slot of the same name, which then runs once per row and reads it with QFETCH.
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
    void fontChoicesPreviewedAtOnce();
    void slidersNamedValuedAndFocused();
    void fontNamesInTheirOwnFaces();
    void tabVisitsEveryControl();
    void scheduleNotePointsToTheImport();
    void userDatesListedWithSkippedLinesNamed();
    void userDatesAddedAndRemovedLineByLine();
    void userDateRefused_data();
    void userDateRefused();
    void userDatesFollowTheFileOnDisk();
    void userDatesEditorOffWithoutAUsableFile();
};

void tst_frmSet::controlsStandWhereDesigned() {
    // The default Harness has no config.ini, so every control shows its fallback value.
    Harness h;
    frmSet& dialog = *h.dialog;
    // A top-level window with no parent that does not block input to other windows.
    QVERIFY(dialog.isWindow());
    QCOMPARE(dialog.parentWidget(), nullptr);
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
    QCOMPARE(dialog.windowTitle(), u"高级设置"_s);
    // The design size, 135 pixels taller for the frame of calendar choices,
    // 87 for the frame of reading on the picture, 129 for the user's dates
    // and 81 for the wallpaper files.
    QCOMPARE(dialog.size(), QSize(636, 735));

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
        {u"lblLockScreen"_s, {140, 106, 185, 18}, u"Frame1_2"_s},
        {u"lblScheduleNote"_s, {330, 106, 290, 18}, u"Frame1_2"_s},
        {u"Frame1_3"_s, {7, 418, 627, 84}, u"frmSet"_s},
        {u"lblContrast_0"_s, {12, 26, 200, 18}, u"Frame1_3"_s},
        {u"lblContrast_1"_s, {217, 26, 200, 18}, u"Frame1_3"_s},
        {u"lblContrast_2"_s, {422, 26, 200, 18}, u"Frame1_3"_s},
        {u"cmdAutoColour"_s, {12, 50, 96, 26}, u"Frame1_3"_s},
        {u"spnBackdrop"_s, {212, 52, 80, 22}, u"Frame1_3"_s},
        {u"chkHalo"_s, {320, 53, 120, 18}, u"Frame1_3"_s},
        {u"Frame1_4"_s, {7, 505, 627, 126}, u"frmSet"_s},
        {u"lstUserDates"_s, {12, 24, 300, 76}, u"Frame1_4"_s},
        {u"cmbUserDateKind"_s, {324, 24, 88, 22}, u"Frame1_4"_s},
        {u"txtUserDate"_s, {418, 24, 104, 22}, u"Frame1_4"_s},
        {u"txtUserDateName"_s, {324, 52, 198, 22}, u"Frame1_4"_s},
        {u"cmdAddUserDate"_s, {530, 23, 84, 24}, u"Frame1_4"_s},
        {u"cmdRemoveUserDate"_s, {530, 51, 84, 24}, u"Frame1_4"_s},
        {u"lblUserDates"_s, {12, 104, 602, 18}, u"Frame1_4"_s},
        {u"FrameWallpaperFile"_s, {7, 634, 627, 78}, u"frmSet"_s},
        {u"chkPerScreen"_s, {12, 24, 150, 18}, u"FrameWallpaperFile"_s},
        {u"cmbScreen"_s, {272, 23, 150, 22}, u"FrameWallpaperFile"_s},
        {u"chkAllScreens"_s, {432, 24, 180, 18}, u"FrameWallpaperFile"_s},
        {u"cmbFormat"_s, {80, 49, 82, 22}, u"FrameWallpaperFile"_s},
    };
    // Each control must have exactly its design geometry, relative to its parent, and its parent's
    // object name must match, so moving a control to another frame fails here too.
    for (const auto& control : controls) {
        const QWidget* widget = h.find<QWidget>(control.name);
        QVERIFY2(widget, qPrintable(control.name));
        QCOMPARE(widget->geometry(), control.place);
        QCOMPARE(widget->parentWidget()->objectName(), control.parent);
    }
    // The options stand where designed, each in a container of its own, at
    // least as wide as designed and as wide as their captions.
    const int optionLefts[] = {43, 143, 244};
    // Each option sits at the top left of its own container at y 27 in Frame1_0, and the container
    // is at least as wide as the option.
    for (int i = 0; i < 3; ++i) {
        const QWidget* container = h.find<QWidget>(u"Option1Box_%1"_s.arg(i));
        QCOMPARE(container->parentWidget()->objectName(), u"Frame1_0"_s);
        QCOMPARE(container->pos(), QPoint(optionLefts[i], 27));
        QCOMPARE(h.option(i)->parentWidget(), container);
        QCOMPARE(h.option(i)->pos(), QPoint(0, 0));
        QVERIFY(h.option(i)->width() >= 83);
        QVERIFY(container->width() >= h.option(i)->width());
    }
    // Run under the default style here; darkStyleKeepsEveryTextReadable repeats the check under
    // Fusion with a dark palette.
    VerifyNoCaptionClipped(dialog);
    QCOMPARE(h.find<QGroupBox>(u"Frame1_2"_s)->title(), u"日历内容"_s);
    const auto* calendar = h.find<QComboBox>(u"cmbCalendar"_s);
    // Index 0 stands for the stored word "table" and index 1 for "observatory", as calendarChoices
    // shows on load and on save.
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
        // The options are not auto-exclusive, so the dialog keeps their checked state itself;
        // optionChoice relies on this when a selected option is clicked again.
        QVERIFY(!h.option(i)->autoExclusive());
        // One slider step per colour unit over the full 0 to 255 range.
        QCOMPARE(h.slider(i)->minimum(), 0);
        QCOMPARE(h.slider(i)->maximum(), 255);
        QCOMPARE(h.slider(i)->singleStep(), 1);
        QCOMPARE(h.slider(i)->orientation(), Qt::Horizontal);
    }

    const auto* label = h.find<QLabel>(u"Label1"_s);
    QCOMPARE(label->text(), u"恢复默认"_s);
    QVERIFY(label->font().underline());
    QCOMPARE(label->font().pointSizeF(), 9.0);
    // The cast assumes Label1 is a LinkLabel; under the default palette its text colour must be
    // plain blue.
    QCOMPARE(static_cast<const LinkLabel*>(label)->TextColour(), QColor(Qt::blue));
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);

    const auto* bold = h.find<QComboBox>(u"cmbBold"_s);
    // Index 0 is bold (粗体) and index 1 not bold (非粗体); selecting index 0 makes Save write bold=1.
    QVERIFY(!bold->isEditable());
    QCOMPARE(bold->count(), 2);
    QCOMPARE(bold->itemText(0), u"粗体"_s);
    QCOMPARE(bold->itemText(1), u"非粗体"_s);
    // All three font lists share the 宋体 face at 10.5 points, the size fontNamesInTheirOwnFaces
    // expects for the faces in the list.
    for (const QString& name : {u"cmbFont"_s, u"cmbsize"_s, u"cmbBold"_s}) {
        const auto* list = h.find<QComboBox>(name);
        QCOMPARE(list->font().family(), u"宋体"_s);
        QCOMPARE(list->font().pointSizeF(), 10.5);
    }
    // Editable, so a family missing from the list can still be typed in and saved.
    QVERIFY(h.find<QComboBox>(u"cmbFont"_s)->isEditable());

    // 6.5 to 18 in halves, a decimal point only on the halves.
    const auto* sizes = h.find<QComboBox>(u"cmbsize"_s);
    QVERIFY(sizes->isEditable());
    // 6.5 to 18 in steps of 0.5 gives (18 - 6.5) / 0.5 + 1 = 24 entries, with item 1 being "7",
    // not "7.0".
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

    // The stored defaults of the Sunday, other-day and line colours; the line default keeps its
    // blanks.
    const QStringList defaults = {u"255,0,0"_s, u"0,0,255"_s, u"182, 189, 210"_s};
    const QColor red(255, 0, 0);
    // Option 0 is selected on opening, so the sliders and swatch show the Sunday colour, here its
    // default red.
    QTest::newRow("no config.ini") << QString() << QList{255, 0, 0} << red << defaults;
    QTest::newRow("sunday 10,20,30")
        << u"[basic]\nsundaycolor=10,20,30\n"_s << QList{10, 20, 30} << QColor(10, 20, 30)
        << QStringList{u"10,20,30"_s, defaults[1], defaults[2]};
    // Moving the sliders while opening does not rewrite the text.
    QTest::newRow("sunday with blanks kept")
        << u"[basic]\nsundaycolor=10, 20 ,30\n"_s << QList{10, 20, 30} << QColor(10, 20, 30)
        << QStringList{u"10, 20 ,30"_s, defaults[1], defaults[2]};
    // A Sunday text without a comma is not taken, so it is shown as its default and the sliders
    // show red.
    QTest::newRow("sunday without comma")
        << u"[basic]\nsundaycolor=red\n"_s << QList{255, 0, 0} << red << defaults;
    // The sliders take the two parts and blue keeps its starting 0, but the swatch stays red
    // because the text is not a whole colour.
    QTest::newRow("sunday of two parts keeps red swatch")
        << u"[basic]\nsundaycolor=10,20\n"_s << QList{10, 20, 0} << red
        << QStringList{u"10,20"_s, defaults[1], defaults[2]};
    // 300 has no slider position (its slider stays), 13.5 rounds to even,
    // "abc" reads 0, a fourth part has no slider.
    QTest::newRow("sunday odd parts")
        << u"[basic]\nsundaycolor=300, 13.5,abc,7\n"_s << QList{255, 14, 0} << QColor(255, 14, 0)
        << QStringList{u"300, 13.5,abc,7"_s, defaults[1], defaults[2]};
    // -1 has no slider place, so red keeps its starting 255; three parts make a whole colour, so
    // the swatch follows the sliders.
    QTest::newRow("sunday below zero")
        << u"[basic]\nsundaycolor=-1,20,30\n"_s << QList{255, 20, 30} << QColor(255, 20, 30)
        << QStringList{u"-1,20,30"_s, defaults[1], defaults[2]};
    // Section and key names match without regard to case, and the other-day and line texts are
    // kept as written even when they are no colour.
    QTest::newRow("other and line taken unchecked")
        << u"[BASIC]\nOtherColor=red\nlinecolor=1,2,3\n"_s << QList{255, 0, 0} << red
        << QStringList{defaults[0], u"red"_s, u"1,2,3"_s};
}

void tst_frmSet::openingColours() {
    QFETCH(QString, ini);
    QFETCH(QList<int>, sliders);
    QFETCH(QColor, swatch);
    QFETCH(QStringList, texts);

    // Each row opens a fresh dialog on its own ini text.
    Harness h(ini);
    QCOMPARE(h.sliders(), sliders);
    QCOMPARE(h.swatch(), swatch);
    QCOMPARE(h.colourTexts(), texts);
    // Whatever the file holds, the Sunday option is the one selected on opening.
    QVERIFY(h.option(0)->isChecked());
    QVERIFY(!h.option(1)->isChecked());
    QVERIFY(!h.option(2)->isChecked());
}

void tst_frmSet::openingFontSizeWeight_data() {
    QTest::addColumn<QString>("ini");
    // Compared with FontText, which holds the stored family rather than the annotated text shown
    // in the list.
    QTest::addColumn<QString>("font"); // the family Save would write
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("bold");

    // What the renderers draw in: "宋体", 8 points, not bold unless "1"; a
    // size they cannot use shows their 8.
    QTest::newRow("no config.ini") << QString() << u"宋体"_s << u"8"_s << u"非粗体"_s;
    // An uninstalled family is still what Save would write; only the list text adds the face drawn
    // in its place.
    QTest::newRow("font not installed")
        << u"[basic]\nfont=没有的字体 X\n"_s << u"没有的字体 X"_s << u"8"_s << u"非粗体"_s;
    QTest::newRow("installed font")
        << u"[basic]\nfont=DejaVu Sans\n"_s << u"DejaVu Sans"_s << u"8"_s << u"非粗体"_s;
    // A size the renderers can use is shown as stored; "abc" and 100 fall back to the renderers'
    // 8.
    QTest::newRow("size written as fontsize")
        << u"[basic]\nfontsize=12.5\n"_s << u"宋体"_s << u"12.5"_s << u"非粗体"_s;
    QTest::newRow("size the renderers cannot use")
        << u"[basic]\nFontSize=abc\n"_s << u"宋体"_s << u"8"_s << u"非粗体"_s;
    QTest::newRow("size beyond the bounds")
        << u"[basic]\nfontsize=100\n"_s << u"宋体"_s << u"8"_s << u"非粗体"_s;
    // Only the exact text "1" means bold; empty, "0" and "yes" all show not bold.
    QTest::newRow("bold 1") << u"[basic]\nbold=1\n"_s << u"宋体"_s << u"8"_s << u"粗体"_s;
    QTest::newRow("bold empty") << u"[basic]\nbold=\n"_s << u"宋体"_s << u"8"_s << u"非粗体"_s;
    QTest::newRow("bold 0") << u"[basic]\nbold=0\n"_s << u"宋体"_s << u"8"_s << u"非粗体"_s;
    QTest::newRow("bold yes") << u"[basic]\nbold=yes\n"_s << u"宋体"_s << u"8"_s << u"非粗体"_s;
}

void tst_frmSet::openingFontSizeWeight() {
    QFETCH(QString, ini);
    QFETCH(QString, font);
    QFETCH(QString, size);
    QFETCH(QString, bold);

    Harness h(ini);
    const auto* cmbFont = h.find<QComboBox>(u"cmbFont"_s);
    QVERIFY(cmbFont->count() > 0);
    QCOMPARE(h.dialog->FontText(), font);
    // A family that is not installed names the face drawn in its place.
    const QString used = BareFamilyName(QFontInfo(QFont(font)).family());
    if (used.compare(font, Qt::CaseInsensitive) == 0) {
        QCOMPARE(cmbFont->currentText(), font);
    } else {
        // For example, a missing family "没有的字体 X" resolved to face F is shown as "没有的字体 X（未安装，实际使用
        // F）".
        QCOMPARE(cmbFont->currentText(), font + u"（未安装，实际使用 "_s + used + u"）"_s);
    }
    // Shown from its beginning, whole in the tooltip.
    QCOMPARE(cmbFont->lineEdit()->cursorPosition(), 0);
    QCOMPARE(cmbFont->toolTip(), cmbFont->currentText());
    QCOMPARE(h.find<QComboBox>(u"cmbsize"_s)->currentText(), size);
    QCOMPARE(h.find<QComboBox>(u"cmbBold"_s)->currentText(), bold);
}

void tst_frmSet::optionChoice_data() {
    QTest::addColumn<QString>("ini");
    // The option indices clicked in turn; the last one is expected to end up selected.
    QTest::addColumn<QList<int>>("clicks"); // options clicked in turn
    QTest::addColumn<QList<int>>("sliders");
    QTest::addColumn<QStringList>("texts");

    // Choosing an option moves the sliders to that colour's text and then rewrites the text from
    // the sliders, so the line default loses its blanks: "182,189,210".
    QTest::newRow("line colour right after opening")
        << QString() << QList{2} << QList{182, 189, 210}
        << QStringList{u"255,0,0"_s, u"0,0,255"_s, u"182,189,210"_s};
    // "red" has no numbers for the sliders, so they stay at Sunday's 255,0,0 and the other-day
    // text becomes that.
    QTest::newRow("other colour without comma takes the sliders")
        << u"[basic]\nothercolor=red\n"_s << QList{1} << QList{255, 0, 0}
        << QStringList{u"255,0,0"_s, u"255,0,0"_s, u"182, 189, 210"_s};
    // 300 has no place, so red keeps 255 from the Sunday colour; green takes 5; blue has no part
    // and keeps 0, giving "255,5,0".
    QTest::newRow("odd parts of other colour")
        << u"[basic]\nothercolor=300,5\n"_s << QList{1} << QList{255, 5, 0}
        << QStringList{u"255,0,0"_s, u"255,5,0"_s, u"182, 189, 210"_s};
    // Clicking the selected option still rewrites its text from the sliders: "10, 20, 30" becomes
    // "10,20,30".
    QTest::newRow("selected option clicked again stays selected")
        << u"[basic]\nsundaycolor=10, 20, 30\n"_s << QList{0} << QList{10, 20, 30}
        << QStringList{u"10,20,30"_s, u"0,0,255"_s, u"182, 189, 210"_s};
    // Texts without blanks come back unchanged after a round trip, except that the line default
    // loses its blanks when it is visited.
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
        // The click lands at (8, 8), inside the option near its left edge.
        QTest::mouseClick(h.option(option), Qt::LeftButton, {}, QPoint(8, 8));
    }

    for (int i = 0; i < 3; ++i) {
        // Only the option clicked last is checked, because the dialog keeps exclusivity itself.
        QCOMPARE(h.option(i)->isChecked(), i == clicks.last());
    }
    QCOMPARE(h.sliders(), sliders);
    // After an option click the swatch follows the sliders, even for a partial text like "300,5".
    QCOMPARE(h.swatch(), QColor(sliders[0], sliders[1], sliders[2]));
    QCOMPARE(h.colourTexts(), texts);
    // Option clicks change only the dialog's texts; the file is exactly what the Harness wrote, or
    // still absent.
    QCOMPARE(h.fileBytes(), ini.isEmpty() ? QByteArray("<no file>") : ini.toUtf8());
}

// How the user moves a slider.
enum class Move { ArrowKeyRight, ArrowKeyLeft, ClickRightArrow, PageUp, DragTo77, ClickTrack };

// Each row gives the option chosen first, the slider moved, how it is moved, and the sliders and
// three texts expected afterwards.
void tst_frmSet::userSliderChange_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("move");
    QTest::addColumn<QList<int>>("sliders");
    QTest::addColumn<QStringList>("texts");

    const QString other = u"0,0,255"_s;
    const QString line = u"182, 189, 210"_s;
    // One step right on green moves 0 to 1 and rewrites the selected Sunday text from all three
    // sliders.
    QTest::newRow("key right on green") << 0 << 1 << int(Move::ArrowKeyRight) << QList{255, 1, 0}
                                        << QStringList{u"255,1,0"_s, other, line};
    QTest::newRow("key left on red") << 0 << 0 << int(Move::ArrowKeyLeft) << QList{254, 0, 0}
                                     << QStringList{u"254,0,0"_s, other, line};
    // With the other-day colour selected the sliders start at 0,0,255; a click on red's right
    // arrow adds one step.
    QTest::newRow("click on the right arrow")
        << 1 << 0 << int(Move::ClickRightArrow) << QList{1, 0, 255}
        << QStringList{u"255,0,0"_s, u"1,0,255"_s, line};
    // The page step is 16 (checked in slidersNamedValuedAndFocused), so blue of the line colour
    // goes from 210 to 226.
    QTest::newRow("page step") << 2 << 2 << int(Move::PageUp) << QList{182, 189, 226}
                               << QStringList{u"255,0,0"_s, other, u"182,189,226"_s};
    // A click on the empty track pages once toward the click: green goes from 0 to 16.
    QTest::newRow("click on the track") << 0 << 1 << int(Move::ClickTrack) << QList{255, 16, 0}
                                        << QStringList{u"255,16,0"_s, other, line};
    // A drag sets the position directly, from 182 to 77 on red of the line colour.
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
    // Option 0 is already selected on opening, so it needs no click.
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
        // Four pixels in from the right end, where the add-line arrow sits.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
        break;
    case Move::PageUp:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Move::DragTo77:
        // Holding the slider down around the position change makes it act as a dragged thumb
        // rather than a programmatic set.
        bar->setSliderDown(true);
        bar->setSliderPosition(77);
        bar->setSliderDown(false);
        break;
    case Move::ClickTrack:
        // Halfway along, well right of the thumb at 0: one page.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
        break;
    }
    // The value beside each slider follows it.
    for (int i = 0; i < 3; ++i) {
        // Each label beside a slider shows that slider's number, including sliders that did not
        // move.
        QCOMPARE(h.find<QLabel>(u"lblPartValue_%1"_s.arg(i))->text(), QString::number(sliders[i]));
    }

    QCOMPARE(h.sliders(), sliders);
    QCOMPARE(h.swatch(), QColor(sliders[0], sliders[1], sliders[2]));
    QCOMPARE(h.colourTexts(), texts);
}

void tst_frmSet::restoreDefaultsThenSave() {
    // All three colours are stored, so restoring the defaults visibly changes every text.
    Harness h(u"[basic]\nsundaycolor=10,20,30\nothercolor=1,2,3\nlinecolor=4,5,6\n"_s);
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
    // Selecting the line colour moves the sliders to 4,5,6, and the snapshot is taken afterwards
    // because option clicks write nothing.
    QTest::mouseClick(h.option(2), Qt::LeftButton, {}, QPoint(8, 8));
    const QByteArray before = h.fileBytes();

    // The restore link resets all three texts to their defaults but leaves the sliders and swatch
    // where they were, and it writes nothing until Save.
    QTest::mouseClick(h.find<QLabel>(u"Label1"_s), Qt::LeftButton);
    QCOMPARE(h.colourTexts(), (QStringList{u"255,0,0"_s, u"0,0,255"_s, u"182, 189, 210"_s}));
    QCOMPARE(h.sliders(), (QList{4, 5, 6}));
    QCOMPARE(h.swatch(), QColor(4, 5, 6));
    QCOMPARE(h.fileBytes(), before);

    QTest::mouseClick(h.find<QPushButton>(u"cmdSave"_s), Qt::LeftButton);
    const QStringList lines = h.keyLines();
    QVERIFY(lines.contains(u"sundaycolor=255,0,0"_s));
    QVERIFY(lines.contains(u"othercolor=0,0,255"_s));
    // Save writes the restored texts as they are, so the line default keeps its blanks.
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
            // The snapshot is taken inside redraw, which shows the file was fully written before
            // the box is redrawn.
            seenByRedraw = h.keyLines();
        },
        [&](QWidget* parent, QMessageBox::Icon icon, const QString& text) {
            // Messages are parented to the dialog itself.
            QCOMPARE(parent, h.dialog.get());
            h.calls.append(MessageCall(icon, text));
        });
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));

    // Untouched: the dialog shows what is drawn, so nothing is written, not
    // even an empty file; the box is redrawn and the user told all the same.
    QTest::mouseClick(h.find<QPushButton>(u"cmdSave"_s), Qt::LeftButton);
    // With nothing changed, Save does not even create an empty config.ini.
    QCOMPARE(h.fileBytes(), QByteArray("<no file>"));
    QCOMPARE(h.calls,
             (QStringList{u"redraw"_s, MessageCall(QMessageBox::Information, u"保存完成！"_s)}));
    // Save leaves the dialog open.
    QVERIFY(h.dialog->isVisible());

    // What the user changed goes in, in the dialog's order, and only that.
    h.calls.clear();
    QTest::mouseClick(h.option(1), Qt::LeftButton, {}, QPoint(8, 8));
    // The other-day colour starts at 0,0,255, so green at 128 makes "0,128,255".
    h.slider(1)->setValue(128);
    auto* fonts = h.find<QComboBox>(u"cmbFont"_s);
    fonts->setCurrentIndex(fonts->findText(u"DejaVu Sans"_s));
    // setEditText types a size not taken from the list.
    h.find<QComboBox>(u"cmbsize"_s)->setEditText(u"12"_s);
    h.find<QComboBox>(u"cmbBold"_s)->setCurrentIndex(0);
    QTest::mouseClick(h.find<QPushButton>(u"cmdSave"_s), Qt::LeftButton);
    // On a fresh file the keys come in the dialog's own order, and only those changed.
    const QStringList expected = {u"othercolor=0,128,255"_s, u"font=DejaVu Sans"_s,
                                  u"fontsize=12"_s, u"bold=1"_s};
    QCOMPARE(h.keyLines(), expected);
    // Redraw saw every key already in place, so the renderers read the new values.
    QCOMPARE(seenByRedraw, expected);
    QCOMPARE(h.calls,
             (QStringList{u"redraw"_s, MessageCall(QMessageBox::Information, u"保存完成！"_s)}));

    // Saved again without changes: the file stays as it is.
    const QByteArray saved = h.fileBytes();
    // Called directly; the slot runs the same save as a button click.
    h.dialog->cmdSave_Click();
    QCOMPARE(h.fileBytes(), saved);
}

void tst_frmSet::saveWritesBack_data() {
    QTest::addColumn<QString>("ini");

    // Whatever the file holds, odd values and all, Save without changes
    // leaves it byte for byte.
    QTest::newRow("untouched stored texts")
        << u"[basic]\nsundaycolor=10, 20 ,30\nothercolor=red\nlinecolor=whatever\n"
           u"font=没有的字体 X\nfontsize=11.5\nbold=1\nrestmarks=1\nfestivals=1\n"
           u"calendar=observatory\nobservances=1\nweekstart=monday\n"_s;
    QTest::newRow("FontSize and bold yes")
        << u"[basic]\nFontSize=12.5\nbold=yes\nfont=DejaVu Sans\n"_s;
    // A file with no [basic] section gets none added.
    QTest::newRow("no [basic] at all") << u"[pos]\nx=15\ny = 30\n; a comment\n"_s;
    QTest::newRow("values the renderers cannot use")
        << u"[basic]\nfontsize=abc\nsundaycolor=red\nbackdrop=half\nhalo=yes\n"_s;
}

void tst_frmSet::saveWritesBack() {
    QFETCH(QString, ini);

    Harness h(ini);
    // The dialog is never shown; the save works on a hidden dialog too.
    h.dialog->cmdSave_Click();
    QCOMPARE(h.fileBytes(), ini.toUtf8());
    // The untouched save still redraws and reports success.
    QCOMPARE(h.calls,
             (QStringList{u"redraw"_s, MessageCall(QMessageBox::Information, u"保存完成！"_s)}));
}

void tst_frmSet::saveSurvivesFailures_data() {
    QTest::addColumn<bool>("unwritable");
    QTest::addColumn<bool>("redrawThrows");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("messageStart");
    // An empty reason means the message must not mention a failed redraw at all.
    QTest::addColumn<QString>("reason"); // empty: no drawing failure is named

    // The settings are saved and the user hears why the box was not redrawn.
    QTest::newRow("preview drawing fails")
        << false << true << int(QMessageBox::Warning) << u"保存完成！"_s << u"drawing failed"_s;
    // A failed write alone gives a warning starting with 保存失败！ and no drawing phrase.
    QTest::newRow("config.ini cannot be written")
        << true << false << int(QMessageBox::Warning) << u"保存失败！"_s << QString();
    // The drawing failure is still named when the write failed, so the redraw runs even after a
    // failed write.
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
    // The file is created and closed when blocker leaves this block; a path below a plain file can
    // never be created, even by root.
    if (unwritable) {
        QFile blocker(folder.filePath(u"plain-file"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        iniPath = blocker.fileName() + u"/config.ini"_s;
    }
    const SettingsStore store(iniPath.toStdString());
    QList<std::pair<int, QString>> messages;
    // Built directly instead of through a Harness, to use its own store path and callbacks.
    frmSet dialog(
        store,
        [&] {
            if (redrawThrows) {
                // The message is expected to end with this exception's what() text.
                throw std::runtime_error("drawing failed");
            }
        },
        [&](QWidget*, QMessageBox::Icon shown, const QString& text) {
            messages.append({int(shown), text});
        });

    // A change, so that there is something to write.
    dialog.findChild<QComboBox*>(u"cmbBold"_s)->setCurrentIndex(0);
    dialog.cmdSave_Click();
    // Exactly one message in every row: success and failure are told together, never in two boxes.
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].first, icon);
    QVERIFY2(messages[0].second.startsWith(messageStart), qPrintable(messages[0].second));
    // The drawing phrase appears exactly when the row names a reason.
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
    // fileBytes gives "<no file>" when there is no ini, so this also shows no file gets created.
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
    // Leaving without saving neither redraws nor shows a message.
    QVERIFY(h.calls.isEmpty());
}

void tst_frmSet::openedDialogGoesAwayWhenClosed() {
    QTemporaryDir folder;
    const SettingsStore store(folder.filePath(u"config.ini"_s).toStdString());
    // Open builds and shows a dialog on its own; QPointer becomes null once that dialog is
    // destroyed.
    QPointer<frmSet> dialog = frmSet::Open(store, [] {});
    QVERIFY(dialog->isVisible());
    dialog->close();
    // QTRY_VERIFY keeps processing events, so a deletion deferred to the event loop still counts.
    QTRY_VERIFY(dialog.isNull());
}

void tst_frmSet::fontSizeIsChecked_data() {
    QTest::addColumn<QString>("typed");
    // A null QString marks a size that must be refused; otherwise it is the exact text Save must
    // write.
    QTest::addColumn<QString>("written"); // null: refused

    QTest::newRow("whole") << u"12"_s << u"12"_s;
    QTest::newRow("half") << u"10.5"_s << u"10.5"_s;
    // Accepted sizes run from 1 to 72 in halves; blanks are trimmed and "12.0" is written as "12".
    QTest::newRow("smallest") << u"1"_s << u"1"_s;
    QTest::newRow("largest") << u"72"_s << u"72"_s;
    QTest::newRow("blanks around") << u" 9 "_s << u"9"_s;
    QTest::newRow("a trailing zero") << u"12.0"_s << u"12"_s;
    QTest::newRow("letters") << u"abc"_s << QString();
    QTest::newRow("empty") << u""_s << QString();
    // Refused: zero, 0.5 (a half but below 1), negatives, above 72, non-halves such as 10.3,
    // trailing text and a comma as decimal mark.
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

    // A stored 8 makes every typed value other than 8 a change, so Save must act on it.
    const QString ini = u"[basic]\nfontsize=8\n"_s;
    Harness h(ini);
    h.find<QComboBox>(u"cmbsize"_s)->setEditText(typed);
    h.dialog->cmdSave_Click();

    if (written.isNull()) {
        // Said, naming the field; nothing written, nothing redrawn.
        QCOMPARE(h.calls.size(), 1);
        // Two prefixes are accepted because an empty field gets its own wording (没有填写字号).
        QVERIFY(h.calls.first().startsWith(MessageCall(QMessageBox::Warning, u"字号"_s)) ||
                h.calls.first().startsWith(MessageCall(QMessageBox::Warning, u"没有填写字号"_s)));
        // On refusal the file stays as it was and nothing is redrawn.
        QCOMPARE(h.fileBytes(), ini.toUtf8());
    } else {
        QCOMPARE(h.calls, (QStringList{u"redraw"_s,
                                       MessageCall(QMessageBox::Information, u"保存完成！"_s)}));
        // Read back through the store, so the written text is compared exactly, e.g. " 9 " as "9".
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

    // With nothing stored, every flag is off and the traditional table is shown.
    QTest::newRow("nothing stored: off, the traditional table")
        << QString() << false << false << 0 << false << false;
    QTest::newRow("all on, observatory")
        << u"[basic]\nrestmarks=1\nfestivals=1\ncalendar=observatory\nobservances=1\n"
           u"weekstart=monday\n"_s
        << true << true << 1 << true << true;
    // Flags count as on only for "1", and Monday is taken only from the exact word "monday".
    QTest::newRow("flags are yes only for 1, Monday only for monday")
        << u"[basic]\nrestmarks=yes\nfestivals=0\ncalendar=table\nobservances=true\n"
           u"weekstart=Mon\n"_s
        << false << false << 0 << false << false;
    // An unknown table word shows index 0, the traditional table.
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

    // The first half checks what opening shows; the second flips every choice and saves.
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
    // Clicked at (6, 9), on the check box's indicator.
    QTest::mouseClick(restBox, Qt::LeftButton, {}, QPoint(6, 9));
    QTest::mouseClick(festivalBox, Qt::LeftButton, {}, QPoint(6, 9));
    // 1 - calendar flips index 0 to 1 and 1 to 0.
    tables->setCurrentIndex(1 - calendar);
    QTest::mouseClick(observancesBox, Qt::LeftButton, {}, QPoint(6, 9));
    QTest::mouseClick(mondayBox, Qt::LeftButton, {}, QPoint(6, 9));
    h.dialog->cmdSave_Click();
    const QStringList lines = h.keyLines();
    QVERIFY(lines.contains(u"restmarks=%1"_s.arg(restMarks ? 0 : 1)));
    QVERIFY(lines.contains(u"festivals=%1"_s.arg(festivals ? 0 : 1)));
    QVERIFY(lines.contains(calendar == 0 ? u"calendar=observatory"_s : u"calendar=table"_s));
    QVERIFY(lines.contains(u"observances=%1"_s.arg(observances ? 0 : 1)));
    // Unchecking the Monday box writes weekstart=sunday, not a removal of the key.
    QVERIFY(lines.contains(monday ? u"weekstart=sunday"_s : u"weekstart=monday"_s));
    // Only what changed.
    QCOMPARE(lines.size(), 5);
}

// The layout line lists two monitors; the second is DP-2 with two size fields.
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
    // Nothing stored: one file for all monitors.
    QVERIFY(!perScreen->isChecked());
    // The monitor and all-monitors choices wait for a file for each monitor.
    QVERIFY(!screen->isEnabled() && !allScreens->isEnabled());
    // Three items: the primary display first, then one per monitor. DP-2 shows the later of its
    // two size fields, 2560 × 1440.
    QCOMPARE(screen->count(), 3);
    QCOMPARE(screen->itemText(0), u"主显示器"_s);
    QCOMPARE(screen->itemText(2), u"DP-2（2560 × 1440）"_s);
    QCOMPARE(format->currentText(), u"BMP"_s);
    untouched.dialog->cmdSave_Click();
    // "screen=" includes the equals sign so the [screens] header and its layout line do not match.
    for (const char* key : {"perscreen", "allscreens", "screen=", "format"}) {
        QVERIFY2(!untouched.fileBytes().contains(key), key);
    }

    // Checking the box enables the monitor and all-monitors choices at once.
    perScreen->setChecked(true);
    QVERIFY(screen->isEnabled() && allScreens->isEnabled());
    screen->setCurrentIndex(2);
    // Format index 1 is written as png.
    format->setCurrentIndex(1);
    untouched.dialog->cmdSave_Click();
    const QStringList lines = untouched.keyLines();
    QVERIFY(lines.contains(u"perscreen=1"_s));
    QVERIFY(lines.contains(u"screen=DP-2"_s));
    QVERIFY(lines.contains(u"format=png"_s));
    // The all-monitors box, left unchanged, is still not written.
    QVERIFY(!untouched.fileBytes().contains("allscreens"));

    // A chosen monitor the window has not seen lately stays chosen, and a
    // stored word shown as BMP stays as it is.
    Harness gone(layout + u"[pos]\nscreen=VGA-9\n[basic]\nperscreen=1\nformat=Bmp\n"_s);
    QCOMPARE(gone.find<QComboBox>(u"cmbScreen"_s)->currentData().toString(), u"VGA-9"_s);
    // This is allowed because perscreen=1 is stored, which enables the all-monitors box on
    // opening.
    gone.find<QCheckBox>(u"chkAllScreens"_s)->setChecked(true);
    gone.dialog->cmdSave_Click();
    QVERIFY(gone.keyLines().contains(u"screen=VGA-9"_s));
    // "Bmp" is shown as BMP, but since the format was not changed the stored word is kept as
    // written.
    QVERIFY(gone.keyLines().contains(u"format=Bmp"_s));
    QVERIFY(gone.keyLines().contains(u"allscreens=1"_s));
}

void tst_frmSet::lockScreenChoice() {
    Harness h(u"[basic]\nlockscreen=1\n"_s);
    auto* box = h.find<QCheckBox>(u"chkLockScreen"_s);
    auto* note = h.find<QLabel>(u"lblLockScreen"_s);
    // lockscreen=1 opens checked.
    QVERIFY(box->isChecked());

    // The note speaks only for a desktop without a lock-screen picture.
    h.dialog->ShowLockScreenSupport(false);
    QVERIFY(note->text().contains(u"没有锁屏背景设置"_s));
    h.dialog->ShowLockScreenSupport(true);
    QVERIFY(note->text().isEmpty());

    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
    // The click unchecks the stored 1, so Save writes 0.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 9));
    h.dialog->cmdSave_Click();
    QVERIFY(h.keyLines().contains(u"lockscreen=0"_s));

    // Like the backdrop and the outline, the choice is written only when the
    // user changed it: a file without it stays without it.
    Harness untouched(u"[basic]\nbold=0\n"_s);
    // Without a change the key is not added.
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
    // Offering a callback enables the button, and each click runs the callback once.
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
    // A real change, so a write on leaving would show in the file.
    h.find<QComboBox>(u"cmbBold"_s)->setCurrentIndex(0);
    // From wherever the keyboard is: a list, a slider.
    QTest::keyClick(h.find<QComboBox>(u"cmbsize"_s), Qt::Key_Escape);
    QVERIFY(!h.dialog->isVisible());
    // Shown again to try Escape from a second place, a slider.
    h.dialog->show();
    QTest::keyClick(h.slider(1), Qt::Key_Escape);
    QVERIFY(!h.dialog->isVisible());
    // Neither Escape wrote the pending weight change.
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
        // Each name as wide as it is drawn: in its own face where it has one.
        const QVariant face = fonts->itemData(i, Qt::FontRole);
        const QFontMetrics metrics =
            face.isValid() ? QFontMetrics(face.value<QFont>()) : view->fontMetrics();
        widest = std::max(widest, metrics.horizontalAdvance(fonts->itemText(i)));
        // No name may carry the " [foundry]" suffix QFontDatabase adds when two foundries share a
        // family name.
        QVERIFY2(!fonts->itemText(i).contains(u" ["_s), qPrintable(fonts->itemText(i)));
    }
    // The viewport must be wider than the widest name, so no name is cut off.
    QVERIFY2(view->viewport()->width() > widest,
             qPrintable(u"%1 <= %2"_s.arg(view->viewport()->width()).arg(widest)));
    fonts->hidePopup();
    SaveArtifact(*h.dialog, u"settings-dialog.png"_s);
}

void tst_frmSet::darkStyleKeepsEveryTextReadable() {
    // The current style and palette are kept to be put back after the test.
    QStyle* before = QApplication::style();
    const QString beforeName = before->name();
    const QPalette beforePalette = QApplication::palette();
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    QApplication::setPalette(DarkPalette());
    {
        // The Harness lives in its own block, so the dialog is destroyed before the style is put
        // back.
        Harness h;
        h.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
        SaveArtifact(*h.dialog, u"settings-dialog-dark.png"_s);
        // The dialog's window colour under the dark palette, the background every text is judged
        // against.
        const QColor window = h.dialog->palette().color(QPalette::Window);

        // The link and every label read on the dark window.
        const auto* link = h.find<LinkLabel>(u"Label1"_s);
        // The link needs at least 4.5:1 against the dark window, which the palette's own pure blue
        // does not give.
        QVERIFY(ContrastRatio(link->TextColour(), window) >= 4.5);
        // Every button, label and group box caption is judged in its own palette: its foreground
        // role against its Window colour.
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
        // Only the middle half of the columns is scanned, away from the arrow buttons at the ends.
        for (int x = green.width() / 4; x < green.width() * 3 / 4; ++x) {
            for (int y = 0; y < green.height(); ++y) {
                strongest = std::max(strongest, ContrastRatio(green.pixelColor(x, y), window));
            }
        }
        // strongest starts at 1, the ratio of a colour with itself, so a track identical to the
        // window fails.
        QVERIFY2(strongest >= 1.5, qPrintable(QString::number(strongest)));
    }
    QApplication::setPalette(beforePalette);
    // A fresh style is created by its name for the application.
    QApplication::setStyle(QStyleFactory::create(beforeName));
}


void tst_frmSet::backdropAndOutline_data() {
    QTest::addColumn<QString>("ini");
    // The value the spin box and check box show on opening.
    QTest::addColumn<int>("shownBackdrop");
    QTest::addColumn<bool>("shownHalo");
    QTest::addColumn<int>("setBackdrop"); // -1: left alone
    QTest::addColumn<int>("setHalo");     // -1: left alone
    // A null QString means the file must have no line for that key.
    QTest::addColumn<QString>("savedBackdrop"); // null: no such line
    QTest::addColumn<QString>("savedHalo");

    const QString none;
    // Nothing stored and nothing changed: neither key is written.
    QTest::newRow("none stored, left alone: none written")
        << QString() << 0 << false << -1 << -1 << none << none;
    QTest::newRow("none stored, both set") << QString() << 0 << false << 60 << 1 << u"60"_s
                                           << u"1"_s;
    // Stored values left alone are written back as their text, so 37.5 stays "37.5" although the
    // spin box shows 38.
    QTest::newRow("stored, left alone: written back as they were")
        << u"[basic]\nbackdrop=37.5\nhalo=1\n"_s << 38 << true << -1 << -1 << u"37.5"_s
        << u"1"_s;
    QTest::newRow("stored, both turned off")
        << u"[basic]\nbackdrop=40\nhalo=1\n"_s << 40 << true << 0 << 0 << u"0"_s << u"0"_s;
    // 200 is shown at the bound of 90, but the stored 200 is kept as long as the user does not
    // change it.
    QTest::newRow("above the bound shows the bound")
        << u"[basic]\nbackdrop=200\n"_s << 90 << false << -1 << -1 << u"200"_s << none;
    // Text that is no number shows 0, and "yes" shows the halo off; both texts are kept.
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
    // A negative row value leaves the control as it opened.
    if (setBackdrop >= 0) {
        backdrop->setValue(setBackdrop);
    }
    if (setHalo >= 0) {
        halo->setChecked(setHalo == 1);
    }
    h.dialog->cmdSave_Click();

    // Returns the value after "key=" on the first matching key line, or an empty string when there
    // is none.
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
    // A NaN row stands for no ratio at all.
    QTest::addColumn<double>("ratio"); // NaN: nothing to judge
    QTest::addColumn<QString>("caption");

    // The ratio is cut to one decimal, not rounded: 2.19 gives 2.1 and 2.999 gives 2.9. Anything
    // below 3 gets 偏低.
    QTest::newRow("low, cut not rounded") << 2.19 << u"平日颜色：对比度 2.1:1 偏低"_s;
    QTest::newRow("just below 3") << 2.999 << u"平日颜色：对比度 2.9:1 偏低"_s;
    QTest::newRow("3 is enough") << 3.0 << u"平日颜色：对比度 3.0:1"_s;
    QTest::newRow("black on white") << 21.0 << u"平日颜色：对比度 21.0:1"_s;
    // No ratio shows a dash in place of the number.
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
    // A null draft means the preview is taken back and is recorded as nullopt; otherwise the draft
    // is applied to a style whose backdrop starts at 25.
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
    // The other-day ratio is 2.4 while that colour is pure blue and 7.0 otherwise; the line has no
    // ratio.
    advice.contrast = [](const frmSet::StyleDraft& draft) {
        CalendarStyle style;
        draft(style);
        return std::optional<ContrastReport>(
            ContrastReport{8.0, style.other == Colour{0, 0, 255} ? 2.4 : 7.0, std::nullopt});
    };
    // The proposal ignores the draft and always gives the same three colours.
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
    // Captions are filled at once from the contrast advice.
    QCOMPARE(caption(0), u"周日期颜色：对比度 8.0:1"_s);
    QCOMPARE(caption(1), u"平日颜色：对比度 2.4:1 偏低"_s);
    QCOMPARE(caption(2), u"线条颜色：对比度 —"_s);
    const auto warned = [&](int i) {
        return h.find<QLabel>(u"lblContrast_%1"_s.arg(i))->font().bold();
    };
    // A low ratio is also marked by a bold caption.
    QVERIFY(!warned(0));
    QVERIFY(warned(1));
    // Opening shows no preview; only a change does.
    QVERIFY(previews.isEmpty());

    // The proposal takes all three colours, shows in the box and in the
    // contrast, and the sliders show the selected (Sunday) colour.
    auto* autoColour = h.find<QPushButton>(u"cmdAutoColour"_s);
    QVERIFY(autoColour->isEnabled());
    QTest::mouseClick(autoColour, Qt::LeftButton);
    QCOMPARE(h.colourTexts(), (QStringList{u"255,90,90"_s, u"120,160,255"_s, u"200,200,200"_s}));
    // The proposal replaces all three texts, while the sliders show the selected Sunday colour.
    QCOMPARE(h.sliders(), (QList{255, 90, 90}));
    QCOMPARE(h.swatch(), QColor(255, 90, 90));
    // One click gives exactly one preview.
    QCOMPARE(previews.size(), 1);
    QVERIFY(previews.last().has_value());
    QCOMPARE(previews.last()->sunday, (Colour{255, 90, 90}));
    QCOMPARE(previews.last()->other, (Colour{120, 160, 255}));
    QCOMPARE(previews.last()->line, (Colour{200, 200, 200}));
    // The backdrop the user did not touch stays as the style has it.
    QCOMPARE(previews.last()->backdrop, 25.0);
    // The contrast follows the draft: the other days are no longer pure blue, so 7.0 and no
    // warning.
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
    // Exit ends with a null draft, taking the preview out of the box.
    QVERIFY(!previews.last().has_value());
    QCOMPARE(h.fileBytes(), before);
    QVERIFY(h.calls.isEmpty());
}

void tst_frmSet::fontChoicesPreviewedAtOnce() {
    Harness h(u"[basic]\nfont=DejaVu Sans\nfontsize=9\n"_s);
    const QByteArray before = h.fileBytes();
    // The window's side: each draft laid over the stored style.
    QList<std::optional<CalendarStyle>> previews;
    frmSet::PictureAdvice advice;
    // Each draft is laid over the stored font and size, so a field the draft does not set shows
    // its stored value.
    advice.preview = [&](const frmSet::StyleDraft& draft) {
        if (!draft) {
            previews.append(std::nullopt);
            return;
        }
        CalendarStyle style;
        style.font = "DejaVu Sans";
        style.points = 9;
        draft(style);
        previews.append(style);
    };
    h.dialog->SetPictureAdvice(advice);
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
    auto* fonts = h.find<QComboBox>(u"cmbFont"_s);
    auto* sizes = h.find<QComboBox>(u"cmbsize"_s);
    auto* weight = h.find<QComboBox>(u"cmbBold"_s);

    // A family picked from the list, by its name (not the text shown).
    fonts->setCurrentIndex(fonts->findData(u"宋体"_s));
    QVERIFY(!previews.isEmpty());
    QCOMPARE(previews.last()->font, std::string("宋体"));
    // The size was not changed, so the draft leaves points at the stored 9.
    QCOMPARE(previews.last()->points, 9.0);
    // A family typed.
    fonts->setEditText(u"Noto Sans CJK SC"_s);
    QCOMPARE(previews.last()->font, std::string("Noto Sans CJK SC"));
    // A size picked, then one being typed that is no size yet: the last
    // usable one is not kept, the stored one is.
    sizes->setCurrentIndex(sizes->findText(u"12.5"_s));
    QCOMPARE(previews.last()->points, 12.5);
    // "1x" is no size, so the draft drops the size and the stored 9 shows, not the last usable
    // 12.5.
    sizes->setEditText(u"1x"_s);
    QCOMPARE(previews.last()->points, 9.0);
    sizes->setEditText(u"16"_s);
    QCOMPARE(previews.last()->points, 16.0);
    QVERIFY(!previews.last()->bold);
    weight->setCurrentIndex(0);
    QVERIFY(previews.last()->bold);
    // Back to what is stored: the draft leaves the stored values.
    fonts->setCurrentIndex(fonts->findData(u"DejaVu Sans"_s));
    QCOMPARE(previews.last()->font, std::string("DejaVu Sans"));

    // Closing takes the draft out of the box; nothing written.
    h.dialog->close();
    // Closing by the close box also takes the preview back.
    QVERIFY(!previews.last().has_value());
    QCOMPARE(h.fileBytes(), before);
}

void tst_frmSet::fontNamesInTheirOwnFaces() {
    Harness h;
    auto* fonts = h.find<QComboBox>(u"cmbFont"_s);
    int own = 0;
    for (int i = 0; i < fonts->count(); ++i) {
        // The family name is kept in the user role, separate from the text shown.
        const QString family = fonts->itemData(i, Qt::UserRole).toString();
        const QString text = fonts->itemText(i);
        const QVariant face = fonts->itemData(i, Qt::FontRole);
        const QRawFont raw = QRawFont::fromFont(QFont(family));
        // A name counts as drawable only if the face loads and supports every non-space character
        // of the shown text.
        bool drawable = raw.isValid();
        for (const QChar c : text) {
            drawable = drawable && (c.isSpace() || raw.supportsCharacter(c));
        }
        // Shown in its face only where that face draws the name; at the
        // list's size.
        QVERIFY2(!face.isValid() || drawable, qPrintable(text));
        if (face.isValid()) {
            ++own;
            QCOMPARE(face.value<QFont>().family(), family);
            QCOMPARE(face.value<QFont>().pointSizeF(), 10.5);
            // The face drawn is the one the calendar would use.
            QCOMPARE(BareFamilyName(QFontInfo(face.value<QFont>()).family()), FaceUsedFor(family));
        }
    }
    QVERIFY(own > 0);
    // A Latin face and the Song face behind 宋体 draw their own names.
    QVERIFY(fonts->itemData(fonts->findData(u"DejaVu Serif"_s), Qt::FontRole).isValid());
    QVERIFY(fonts->itemData(fonts->findData(u"宋体"_s), Qt::FontRole).isValid());
    // Symbol faces do not: their letters are pictures.
    for (const QString& family : {u"Standard Symbols PS"_s, u"D050000L"_s}) {
        const int symbols = fonts->findData(family);
        // Symbol faces are checked only where they are installed.
        if (symbols >= 0) {
            QVERIFY2(!fonts->itemData(symbols, Qt::FontRole).isValid(), qPrintable(family));
        }
    }
}

void tst_frmSet::slidersNamedValuedAndFocused() {
    Harness h(u"[basic]\nsundaycolor=10,20,30\n"_s);
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
    const QString parts[] = {u"R"_s, u"G"_s, u"B"_s};
    const int values[] = {10, 20, 30};
    for (int i = 0; i < 3; ++i) {
        const auto* part = h.find<QLabel>(u"lblPart_%1"_s.arg(i));
        const auto* value = h.find<QLabel>(u"lblPartValue_%1"_s.arg(i));
        QCOMPARE(part->text(), parts[i]);
        // Each part label is the buddy of its slider, so its mnemonic moves focus to that slider.
        QCOMPARE(part->buddy(), h.slider(i));
        QCOMPARE(value->text(), QString::number(values[i]));
        // Beside the slider, on its row, clear of it and inside the frame.
        QCOMPARE(part->geometry().top(), h.slider(i)->geometry().top());
        QVERIFY(part->geometry().right() < h.slider(i)->geometry().left());
        QVERIFY(value->geometry().left() > h.slider(i)->geometry().right());
        QVERIFY(value->geometry().right() < h.find<QGroupBox>(u"Frame1_0"_s)->width());
        // The value label is wide enough for the widest value, "255".
        QVERIFY(value->fontMetrics().horizontalAdvance(u"255"_s) <= value->width());
        QCOMPARE(h.slider(i)->pageStep(), 16);
    }
    // The values follow an option choice too.
    QTest::mouseClick(h.option(2), Qt::LeftButton, {}, QPoint(8, 8));
    // Choosing the line colour updates the value labels too: red shows 182.
    QCOMPARE(h.find<QLabel>(u"lblPartValue_0"_s)->text(), u"182"_s);

    // The slider that has the keyboard looks different from one that has not.
    QScrollBar* green = h.slider(1);
    h.slider(0)->setFocus();
    QTRY_VERIFY(h.slider(0)->hasFocus());
    // Grabbed while the red slider has focus, to compare with the same slider focused.
    const QImage without = green->grab().toImage();
    green->setFocus();
    QTRY_VERIFY(green->hasFocus());
    const QImage with = green->grab().toImage();
    QVERIFY(with != without);
    // Round its edge, not only somewhere on it.
    QVERIFY(with.pixelColor(1, green->height() / 2) != without.pixelColor(1, green->height() / 2));
}

void tst_frmSet::tabVisitsEveryControl() {
    Harness h;
    // Each offer here enables a control that is disabled by default, so it takes part in the Tab
    // order.
    h.dialog->OfferRestDaysImport([] {});
    frmSet::PictureAdvice advice;
    advice.propose = [](const frmSet::StyleDraft&) { return std::optional<ColourProposal>(); };
    h.dialog->SetPictureAdvice(advice);
    h.dialog->SetUserDatesFile(h.folder.filePath(u"dates.txt"_s).toStdString());
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
    // Focus changes only follow Tab inside the active window.
    QApplication::setActiveWindow(h.dialog.get());
    h.option(0)->setFocus();
    QTRY_VERIFY(h.option(0)->hasFocus());

    QStringList visited;
    // At most 60 presses, so a focus chain that never returns to the first control still ends.
    for (int i = 0; i < 60; ++i) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused != nullptr);
        // An editable list's line edit stands for its list.
        QWidget* control = qobject_cast<QComboBox*>(focused->parentWidget()) != nullptr ||
                                   qobject_cast<QSpinBox*>(focused->parentWidget()) != nullptr
                               ? focused->parentWidget()
                               : focused;
        // Stops on returning to the first control, after one full round.
        if (!visited.isEmpty() && control->objectName() == visited.first()) {
            break;
        }
        visited << control->objectName();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    // The remove button is absent because no row of the date list is chosen.
    const QStringList expected = {
        u"Option1_0"_s,     u"Option1_1"_s,      u"Option1_2"_s,         u"Label1"_s,
        u"HScroll1_0"_s,    u"HScroll1_1"_s,     u"HScroll1_2"_s,        u"cmbFont"_s,
        u"cmbsize"_s,       u"cmbBold"_s,        u"chkRestMarks"_s,      u"cmbCalendar"_s,
        u"chkFestivals"_s,  u"chkObservances"_s, u"chkWeekStart"_s,      u"cmdImportRestDays"_s,
        u"chkLockScreen"_s, u"cmdAutoColour"_s,  u"spnBackdrop"_s,       u"chkHalo"_s,
        u"lstUserDates"_s,  u"cmbUserDateKind"_s, u"txtUserDate"_s,      u"txtUserDateName"_s,
        u"cmdAddUserDate"_s, u"chkPerScreen"_s,  u"cmbFormat"_s,         u"cmdSave"_s,
        u"cmdExit"_s};
    // The monitor choice and "每个显示器都显示日历" are greyed out without a
    // file for each monitor, so Tab passes them by.
    QCOMPARE(visited, expected);

    // "恢复默认" from the keyboard: Space clicks it.
    QTest::mouseClick(h.option(1), Qt::LeftButton, {}, QPoint(8, 8));
    // The other-day colour starts at 0,0,255, so red at 9 gives "9,0,255".
    h.slider(0)->setValue(9);
    QCOMPARE(h.dialog->OtherColorText(), u"9,0,255"_s);
    auto* link = h.find<LinkLabel>(u"Label1"_s);
    link->setFocus();
    QTRY_VERIFY(link->hasFocus());
    // Space on the focused link restores the defaults, bringing the other days back to "0,0,255".
    QTest::keyClick(link, Qt::Key_Space);
    QCOMPARE(h.dialog->OtherColorText(), u"0,0,255"_s);

    // The lunar table explains itself.
    const QString tip = h.find<QComboBox>(u"cmbCalendar"_s)->toolTip();
    // The tooltip gives the year ranges with an en dash, while the list items use a plain hyphen.
    QVERIFY2(tip.contains(u"1900–2049"_s) && tip.contains(u"1900–2100"_s), qPrintable(tip));
}

void tst_frmSet::scheduleNotePointsToTheImport() {
    Harness h(u"[basic]\nrestmarks=1\n"_s);
    auto* note = h.find<QLabel>(u"lblScheduleNote"_s);
    auto* marks = h.find<QCheckBox>(u"chkRestMarks"_s);
    QVERIFY(note != nullptr);
    // Nothing to go by: no note.
    QVERIFY(note->text().isEmpty());

    std::optional<int> unknown = 2027;
    int asked = 0;
    // Setting the check asks it at once; a year returned means its holiday schedule is missing.
    h.dialog->SetScheduleCheck([&] {
        ++asked;
        return unknown;
    });
    QCOMPARE(note->text(), u"2027 年放假安排未收录，可导入"_s);
    // Only while the marks are on: without them nothing is missing.
    marks->setChecked(false);
    QVERIFY(note->text().isEmpty());
    marks->setChecked(true);
    QCOMPARE(note->text(), u"2027 年放假安排未收录，可导入"_s);

    // After an import that brought the year, the note goes.
    h.dialog->OfferRestDaysImport([&] { unknown.reset(); });
    // After the import callback runs, the dialog asks the check again; it now returns no year and
    // the note clears.
    QTest::mouseClick(h.find<QPushButton>(u"cmdImportRestDays"_s), Qt::LeftButton);
    QVERIFY(note->text().isEmpty());
    // Asked at least on setting, on re-checking the marks and after the import.
    QVERIFY(asked >= 3);

    // The note stands in the frame, clear of the button and the lock-screen note.
    const QRect button = h.find<QPushButton>(u"cmdImportRestDays"_s)->geometry();
    const QRect lock = h.find<QLabel>(u"lblLockScreen"_s)->geometry();
    QVERIFY(!note->geometry().intersects(button));
    QVERIFY(!note->geometry().intersects(lock));
    QVERIFY(note->geometry().right() < h.find<QGroupBox>(u"Frame1_2"_s)->width());
    // The note text is set again here, after the import cleared it, so its width can be measured
    // against the label.
    note->setText(u"2027 年放假安排未收录，可导入"_s);
    QVERIFY(note->fontMetrics().horizontalAdvance(note->text()) <= note->width());
}

namespace {

// The dialog with a dates.txt of `text` (none for a null text) beside its
// config.ini.
struct DatesHarness : Harness {
    QString datesPath = folder.filePath(u"dates.txt"_s);

    // The base Harness is built first with no config.ini. A null text writes no dates.txt, so the
    // editor starts on a missing file.
    explicit DatesHarness(const QByteArray& text) {
        if (!text.isNull()) {
            QFile file(datesPath);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(text);
            }
        }
        // Set after the file is written, so the list is filled from it.
        dialog->SetUserDatesFile(datesPath.toStdString());
    }
    QListWidget* list() const { return find<QListWidget>(u"lstUserDates"_s); }
    QStringList entries() const {
        QStringList shown;
        for (int i = 0; i < list()->count(); ++i) {
            shown << list()->item(i)->text();
        }
        return shown;
    }
    QByteArray dates() const {
        QFile file(datesPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    QString status() const { return find<QLabel>(u"lblUserDates"_s)->text(); }
    // Kind 0 is a plain date, 1 a lunar date (written with 农历 in front), 2 a lunar leap-month date
    // (written with 农历闰 in front).
    void fill(int kind, const QString& date, const QString& name) const {
        find<QComboBox>(u"cmbUserDateKind"_s)->setCurrentIndex(kind);
        find<QLineEdit>(u"txtUserDate"_s)->setText(date);
        find<QLineEdit>(u"txtUserDateName"_s)->setText(name);
    }
    QPushButton* add() const { return find<QPushButton>(u"cmdAddUserDate"_s); }
    QPushButton* remove() const { return find<QPushButton>(u"cmdRemoveUserDate"_s); }
};

const QByteArray kFamilyDates = "# 家人\n05-20 妈妈生日\n13-01 坏日期\n"
                                "农历08-30 爸爸生日 # 农历\n";

} // namespace

void tst_frmSet::userDatesListedWithSkippedLinesNamed() {
    DatesHarness h(kFamilyDates);
    // Only the two usable lines are listed, the trailing comment left off.
    QCOMPARE(h.entries(), (QStringList{u"05-20 妈妈生日"_s, u"农历08-30 爸爸生日"_s}));
    // The line the calendar cannot use is named, with its number, and said
    // to stay in the file.
    QVERIFY2(h.status().contains(u"第 3 行"_s), qPrintable(h.status()));
    QVERIFY2(h.status().contains(u"原样留在文件中"_s), qPrintable(h.status()));
    QVERIFY(h.find<QLabel>(u"lblUserDates"_s)->toolTip().contains(u"第 3 行"_s));
    QVERIFY(h.add()->isEnabled());
    // Nothing chosen: nothing to remove.
    QVERIFY(!h.remove()->isEnabled());
    // Listing the file changes none of its bytes.
    QCOMPARE(h.dates(), kFamilyDates);
}

void tst_frmSet::userDatesAddedAndRemovedLineByLine() {
    DatesHarness h(kFamilyDates);
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));

    // Each kind of date, with what goes in front of it.
    h.fill(2, u" 04-01 "_s, u"闰月生日"_s);
    QTest::mouseClick(h.add(), Qt::LeftButton);
    h.fill(0, u"2026-10-01"_s, u"搬家"_s);
    // Return in the name field adds just like the button.
    QTest::keyClick(h.find<QLineEdit>(u"txtUserDateName"_s), Qt::Key_Return);
    h.fill(1, u"1-5"_s, u"奶奶生日"_s);
    QTest::mouseClick(h.add(), Qt::LeftButton);
    QCOMPARE(h.dates(), kFamilyDates + "农历闰04-01 闰月生日\n2026-10-01 搬家\n农历1-5 奶奶生日\n");
    QCOMPARE(h.entries().size(), 5);
    QCOMPARE(h.entries().last(), u"农历1-5 奶奶生日"_s);
    // The fields are emptied for the next one, and the box was redrawn each time.
    QVERIFY(h.find<QLineEdit>(u"txtUserDate"_s)->text().isEmpty());
    // Each add redraws once and shows no message.
    QCOMPARE(h.calls, (QStringList{u"redraw"_s, u"redraw"_s, u"redraw"_s}));

    // Removing takes out exactly that line; the comment, the bad line and
    // the comment after an entry stay.
    h.list()->setCurrentRow(0);
    QVERIFY(h.remove()->isEnabled());
    QTest::mouseClick(h.remove(), Qt::LeftButton);
    h.list()->setCurrentRow(2);
    QTest::mouseClick(h.remove(), Qt::LeftButton);
    QCOMPARE(h.dates(), QByteArray("# 家人\n13-01 坏日期\n农历08-30 爸爸生日 # 农历\n"
                                   "农历闰04-01 闰月生日\n农历1-5 奶奶生日\n"));
    QCOMPARE(h.entries(),
             (QStringList{u"农历08-30 爸爸生日"_s, u"农历闰04-01 闰月生日"_s, u"农历1-5 奶奶生日"_s}));
    // Three calls from the adds plus one for each of the two removals.
    QCOMPARE(h.calls.size(), 5);
    // config.ini is not the editor's business.
    QCOMPARE(h.fileBytes(), QByteArray("<no file>"));
}

void tst_frmSet::userDateRefused_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said");

    QTest::newRow("no date") << 0 << u""_s << u"生日"_s << u"请填写日期"_s;
    QTest::newRow("no name") << 0 << u"05-20"_s << u"  "_s << u"请填写名称"_s;
    // A "#" would cut the name short when the file is read.
    QTest::newRow("a # in the name") << 0 << u"05-20"_s << u"A#B"_s << u"#"_s;
    QTest::newRow("no such day") << 0 << u"02-30"_s << u"生日"_s << u"公历没有这一天"_s;
    // A lunar 31st, a lunar date with a year and words all get the general refusal wording.
    QTest::newRow("a lunar 31st") << 1 << u"08-31"_s << u"生日"_s << u"不能添加"_s;
    QTest::newRow("a lunar date with a year") << 1 << u"2026-08-30"_s << u"生日"_s
                                              << u"不能添加"_s;
    QTest::newRow("words for a date") << 0 << u"五月二十"_s << u"生日"_s << u"不能添加"_s;
}

void tst_frmSet::userDateRefused() {
    QFETCH(int, kind);
    QFETCH(QString, date);
    QFETCH(QString, name);
    QFETCH(QString, said);

    DatesHarness h(kFamilyDates);
    h.fill(kind, date, name);
    QTest::mouseClick(h.add(), Qt::LeftButton);
    // Exactly one warning and no redraw.
    QCOMPARE(h.calls.size(), 1);
    QVERIFY2(h.calls[0].startsWith(MessageCall(QMessageBox::Warning, {})), qPrintable(h.calls[0]));
    QVERIFY2(h.calls[0].contains(said), qPrintable(h.calls[0]));
    // Nothing is written and the list still shows the two original entries.
    QCOMPARE(h.dates(), kFamilyDates);
    QCOMPARE(h.entries().size(), 2);
}

void tst_frmSet::userDatesFollowTheFileOnDisk() {
    // A dates.txt kept elsewhere and linked beside config.ini stays linked.
    QTemporaryDir elsewhere;
    const QString real = elsewhere.filePath(u"my-dates.txt"_s);
    {
        QFile file(real);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("05-20 妈妈生日\n");
    }
    // An empty but non-null QByteArray writes an empty file, which is replaced by the link at
    // once.
    DatesHarness h(QByteArray{});
    QFile::remove(h.datesPath);
    QVERIFY(QFile::link(real, h.datesPath));
    // Set again so the dialog reads dates.txt through the link.
    h.dialog->SetUserDatesFile(h.datesPath.toStdString());
    QCOMPARE(h.entries(), QStringList{u"05-20 妈妈生日"_s});
    h.fill(0, u"06-01"_s, u"儿童节"_s);
    QTest::mouseClick(h.add(), Qt::LeftButton);
    // The add writes through the link to the real file and leaves the link in place.
    QVERIFY(QFileInfo(h.datesPath).isSymLink());
    QFile file(real);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("05-20 妈妈生日\n06-01 儿童节\n"));

    // Edited outside after it was listed: the line to remove is gone.
    {
        // The file is changed behind the dialog's back, after it was listed.
        QFile outside(real);
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("# 清空了\n");
    }
    h.list()->setCurrentRow(0);
    h.calls.clear();
    QTest::mouseClick(h.remove(), Qt::LeftButton);
    QCOMPARE(h.calls.size(), 1);
    // The line to remove is no longer there: one message saying so (已不在), and nothing written.
    QVERIFY2(h.calls[0].contains(u"已不在"_s), qPrintable(h.calls[0]));
    // The list is refreshed from the file, which now has no dates.
    QVERIFY(h.entries().isEmpty());
    QFile after(real);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), QByteArray("# 清空了\n"));
}

void tst_frmSet::userDatesEditorOffWithoutAUsableFile() {
    {
        // No file given (the dialog on its own).
        Harness h;
        // Without a dates file the dialog offers neither adding nor removing.
        QVERIFY(!h.find<QPushButton>(u"cmdAddUserDate"_s)->isEnabled());
        QVERIFY(!h.find<QPushButton>(u"cmdRemoveUserDate"_s)->isEnabled());
    }
    {
        // No file yet: the first entry makes it.
        DatesHarness h(QByteArray{});
        QCOMPARE(h.dates(), QByteArray("<no file>"));
        QVERIFY(h.add()->isEnabled());
        h.fill(0, u"05-20"_s, u"生日"_s);
        QTest::mouseClick(h.add(), Qt::LeftButton);
        // The first add creates the file, with the line ended by a line feed.
        QCOMPARE(h.dates(), QByteArray("05-20 生日\n"));
    }
    {
        // Something that is no file in its place is named and never written over.
        DatesHarness h(QByteArray{});
        // A folder with the file's name, set again so the dialog sees it.
        QVERIFY(QDir().mkdir(h.datesPath));
        h.dialog->SetUserDatesFile(h.datesPath.toStdString());
        // Adding is disabled, the status says the path is not a plain file, and the folder is left
        // as it is.
        QVERIFY(!h.add()->isEnabled());
        QVERIFY2(h.status().contains(u"不是普通文件"_s), qPrintable(h.status()));
        QVERIFY(QFileInfo(h.datesPath).isDir());
    }
}

// tst_frmSet declares Q_OBJECT in this .cpp, so the .moc include after this line is needed for its
// slots.
ORVANEL_WIDGET_TEST_MAIN(tst_frmSet)
#include "tst_frmSet.moc"
