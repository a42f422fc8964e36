#pragma once

#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/settings_dialog/ColourText.h"
#include "render/CalendarStyle.h"
#include "render/ColourProposal.h"
#include "render/Contrast.h"
#include "app/settings_dialog/MoreChoices.h"
#include "app/settings_dialog/WallpaperFileChoices.h"

class LinkLabel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class SettingsSnapshot;
class SettingsStore;
class UserDatesEditor;

// "高级设置": the window in which the user picks the typeface, size and weight
// of the calendar text and the colours of Sunday dates, other dates and grid
// lines, all kept in section "basic" of config.ini.
//
// It reads the file when it opens and writes only on Save (only what the
// user changed); Exit and the close box discard. It shows the values in
// effect: for a missing key what the renderers use. It is modeless: the
// main window, its owner, stays usable.
//
// One colour is edited at a time: the three options choose which, the three
// sliders hold its red, green and blue, the swatch shows it. The colours are
// kept as the texts "r,g,b" and written as they stand, so a stored text the
// user did not touch goes back to the file unchanged (ColourTexts).
//
// Below the colours and fonts, the choices of what the calendar shows: the
// official days off and make-up workdays (休/班), festivals and solar terms
// in place of the lunar day, which lunar table the dates come from, those
// of MoreChoices (observances, weeks from Monday), and whether the wallpaper
// goes to the lock screen too.
//
// A frame is about reading the calendar on the picture: the contrast
// of each colour against the picture under the box, "自动配色" (colours that
// stand out there), the translucent backdrop behind the grid (0 = none) and
// the outline around every text. Colours, backdrop, outline, typeface, size
// and weight the user changes show in the box at once (PictureAdvice);
// closing without saving brings back the stored ones.
//
// The last frame edits the user's own dates (dates.txt beside config.ini);
// unlike the rest, each of its changes is written to that file at once.
//
// Every control carries its name as object name ("Option1_0" ... "Option1_2",
// "HScroll1_0" ... "HScroll1_2", "lblPart_0" ... "lblPart_2" and
// "lblPartValue_0" ... "lblPartValue_2" beside them, "Frame1_0" ... "Frame1_3", "Label1",
// "picColor", "cmbFont", "cmbsize", "cmbBold", "chkRestMarks",
// "chkFestivals", "lblCalendar", "cmbCalendar", "chkObservances",
// "chkWeekStart", "cmdImportRestDays", "chkLockScreen", "lblLockScreen",
// "lblContrast_0" ... "lblContrast_2", "cmdAutoColour", "spnBackdrop",
// "chkHalo", "lblScheduleNote", "Frame1_4" (the user's dates, see
// UserDatesEditor), "cmdSave", "cmdExit") for
// tests and scripts that drive the window.
class frmSet : public QWidget {
    Q_OBJECT
public:
    // Draws the calendar box anew from the settings (the main window passes
    // DrawCalendar2 of today).
    using RedrawPreview = std::function<void()>;
    // Shows a message box over parent and returns when the user closed it.
    using ShowMessage =
        std::function<void(QWidget* parent, QMessageBox::Icon icon, const QString& text)>;

    // store must outlive the dialog. Without showMessage a QMessageBox with the
    // program's title is shown. The opener that wants the window gone after
    // closing sets Qt::WA_DeleteOnClose (see Open).
    frmSet(const SettingsStore& store, RedrawPreview redrawPreview, ShowMessage showMessage = {});

    // Creates the dialog on the heap, to be deleted when it is closed, and
    // shows it; with an owner, as a window of the owner's (transient for
    // it: kept above it, still modeless).
    static frmSet* Open(const SettingsStore& store, RedrawPreview redrawPreview,
                        ShowMessage showMessage = {}, QWidget* owner = nullptr);

    // The dialog's choices not saved yet, laid over a style read from the
    // settings: the three colours, the backdrop and the outline, and the
    // typeface, size and weight the user changed.
    using StyleDraft = std::function<void(CalendarStyle&)>;
    // What the dialog asks of the window about the box on its picture: to
    // draw the box with a draft (with an empty one: as stored), and to judge
    // and propose colours for the picture under it with a draft laid over
    // the stored style (nothing when the box lies off the picture).
    struct PictureAdvice {
        std::function<void(const StyleDraft&)> preview;
        std::function<std::optional<ContrastReport>(const StyleDraft&)> contrast;
        std::function<std::optional<ColourProposal>(const StyleDraft&)> propose;
    };
    // Without advice the dialog shows no contrast and "自动配色" is off.
    void SetPictureAdvice(PictureAdvice advice);

    // "导入节假日安排…" runs `import` (the main window's file dialog and
    // messages); without one the button stays disabled.
    void OfferRestDaysImport(std::function<void()> import);
    // The year of the month the box shows when its 休/班 schedule is not
    // known (shipped or imported), nothing when it is. With the rest marks
    // on, a note under "导入节假日安排…" names that year
    // ("lblScheduleNote"); without a check there is no note.
    void SetScheduleCheck(std::function<std::optional<int>()> yearWithoutSchedule);

    // The user's dates.txt, edited in the frame "我的纪念日"
    // (UserDatesEditor); each change written redraws the box. Without a
    // file the editor is off.
    void SetUserDatesFile(const std::filesystem::path& file);

    QString SundayColorText() const;
    // The family Save writes: that of the list's item, or the text typed.
    QString FontText() const;
    QString OtherColorText() const;
    QString LineColorText() const;

    // The user chose option index (0 Sunday, 1 other dates, 2 lines): the
    // other two are cleared, the sliders take that colour's text and
    // ApplySliders runs.
    void Option1_Click(int index);
    // Shows the sliders' colour in the swatch and stores it as the text of the
    // selected option.
    void ApplySliders();
    // "恢复默认": the three default colour texts again; sliders and swatch keep
    // what they show until the next option choice, nothing is written.
    void Label1_Click();
    // Checks the size, then writes the settings in one go, has the preview
    // redrawn and says how both went. A size that is no number from 1 to 72
    // in steps of one half is refused with a message and nothing is written.
    void cmdSave_Click();
    void cmdExit_Click();
    // "自动配色": the proposed colours become the dialog's three colours
    // (shown in the box, written on Save); the sliders show the selected one.
    void cmdAutoColour_Click();

    // "周日期颜色：对比度 2.1:1 偏低": a colour's contrast on the picture, one
    // decimal cut, "偏低" below 3:1; "" without advice.
    static QString ContrastCaption(const QString& name, std::optional<double> ratio);

    // The size text as it is written, or nothing when it is no usable size:
    // a number from 1 to 72 in steps of one half ("10", "10.5"; blanks around
    // it and a trailing ".0" are dropped).
    static std::optional<QString> FontSizeText(const QString& typed);

    // Whether the desktop has a lock-screen picture the program can set; where
    // it has none, a note beside "chkLockScreen" says so ("lblLockScreen").
    void ShowLockScreenSupport(bool supported);

protected:
    // Esc leaves the dialog as "退出" does.
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Closing, by any way, takes the unsaved draft out of the box.
    void closeEvent(QCloseEvent* event) override;

private:
    // The controls at their design places, frame by frame.
    void BuildControls();
    void BuildColourFrame();
    void BuildSliders();
    void BuildFontFrame();
    void BuildChoicesFrame();
    void BuildLockScreenChoice();
    void BuildReadingFrame();
    void BuildUserDatesFrame();
    void BuildButtons();
    // Every control in the order Tab visits them.
    void SetTabOrder();
    void ShowScheduleNote();

    // The opening, step by step.
    void Form_Load();
    void LoadFont(const SettingsSnapshot& stored);
    void LoadColours(const SettingsSnapshot& stored);
    void LoadSize(const SettingsSnapshot& stored);
    void LoadWeight(const SettingsSnapshot& stored);
    void LoadChoices(const SettingsSnapshot& stored);
    void LoadReading(const SettingsSnapshot& stored);

    StyleDraft Draft() const;
    // Shows the draft in the box and its contrast in the dialog.
    void ShowDraft();
    void ShowContrast();

    SliderValues Sliders() const;
    // Moves the sliders without running ApplySliders.
    void SetSliders(const SliderValues& values);
    void SetSwatch(const QColor& colour);
    // Dark styles draw a slider's track a shade off the window colour, too
    // little to be seen; the sliders then get lighter colours of their own.
    void KeepSliderTracksVisible();
    int SelectedOption() const;
    // Has the preview redrawn; the reason when that failed, else nothing.
    QString RedrawPreviewFailure() const;
    // Refuses a size the renderers cannot draw in, saying which field is wrong.
    void RefuseFontSize();
    void ShowMessageBox(QMessageBox::Icon icon, const QString& text);

    const SettingsStore& store_;
    RedrawPreview redrawPreview_;
    ShowMessage showMessage_;

    ColourTexts colours_;
    // Set while the dialog itself moves the sliders, so that only the user's
    // changes run ApplySliders.
    bool settingSliders_ = false;

    std::array<QGroupBox*, 3> Frame1_{};
    std::array<QRadioButton*, 3> Option1_{};
    LinkLabel* Label1_ = nullptr;
    QWidget* picColor_ = nullptr;
    std::array<QScrollBar*, 3> HScroll1_{};
    std::array<QLabel*, 3> lblPartValue_{};
    QComboBox* cmbFont_ = nullptr;
    QComboBox* cmbsize_ = nullptr;
    QComboBox* cmbBold_ = nullptr;
    QCheckBox* chkRestMarks_ = nullptr;
    QCheckBox* chkFestivals_ = nullptr;
    QComboBox* cmbCalendar_ = nullptr;
    QCheckBox* chkLockScreen_ = nullptr;
    QLabel* lblLockScreen_ = nullptr;
    std::array<QLabel*, 3> lblContrast_{};
    QPushButton* cmdAutoColour_ = nullptr;
    QSpinBox* spnBackdrop_ = nullptr;
    QCheckBox* chkHalo_ = nullptr;
    // What the controls show, as Save would write it.
    struct Values {
        std::array<std::string, 3> colours;
        std::string font, size, bold, restMarks, festivals, calendar, observances, weekStart,
            backdrop, halo, lockScreen;
    };
    Values Shown() const;
    // What they showed when the dialog opened (or was saved last): Save
    // writes only the keys whose value differs from it.
    Values opened_;
    PictureAdvice advice_;
    std::optional<MoreChoices> moreChoices_;
    std::optional<WallpaperFileChoices> wallpaperFiles_;
    QPushButton* cmdImportRestDays_ = nullptr;
    std::function<void()> importRestDays_;
    QLabel* lblScheduleNote_ = nullptr;
    std::function<std::optional<int>()> yearWithoutSchedule_;
    UserDatesEditor* userDates_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
};
