#include "app/settings_dialog/frmSet.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "app/settings_dialog/LinkLabel.h"
#include "app/settings_dialog/ProgramMessageBox.h"
#include "app/settings_dialog/UserDatesEditor.h"
#include "app/settings_dialog/modFont.h"
#include "engine/CalendarTable.h"
#include "engine/SupportedRange.h"
#include "base/LenientNumber.h"
#include "platform/QtText.h"
#include "settings/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace {

const QString kBold = u"粗体"_s;
const QString kNotBold = u"非粗体"_s;

// The lunar tables the user can choose, in the order the list shows them.
constexpr CalendarTable kCalendars[] = {CalendarTable::Circulated, CalendarTable::Observatory};

// "传统表（1900-2049）": the table's name and the lunar years it holds.
QString CalendarCaption(CalendarTable table) {
    return QtText(lunar::TableTitle(table)) + u"（"_s +
           QtText(lunar::SupportedYearsText(table)) + u"）"_s;
}

// The frames below the font frame, top to bottom, each a gap below the one
// before; the dialog grows below its design size by all of them. A new
// group of controls takes a place in this list.
enum LowerFrame { kChoicesFrame, kReadingFrame, kDatesFrame, kWallpaperFrame, kLowerFrameCount };
constexpr int kLowerFrameHeights[kLowerFrameCount] = {132, 84, 126, 78};
constexpr int kFrameGap = 3;
constexpr int kDesignWidth = 636;
constexpr int kDesignHeight = 303;
// The font frame's bottom, and the room the design leaves under it.
constexpr int kFontFrameBottom = 193 + 87;
constexpr int kBottomMargin = kDesignHeight - kFontFrameBottom;

constexpr int LowerFrameTop(int frame) {
    int top = kFontFrameBottom + kFrameGap;
    for (int i = 0; i < frame; ++i) {
        top += kLowerFrameHeights[i] + kFrameGap;
    }
    return top;
}

QRect LowerFramePlace(LowerFrame frame) {
    return QRect(7, LowerFrameTop(frame), 627, kLowerFrameHeights[frame]);
}

constexpr int kDialogHeight = LowerFrameTop(kLowerFrameCount) - kFrameGap + kBottomMargin;

// The option captions, which also name the colours' contrasts.
const QString kColourNames[] = {u"周日期颜色"_s, u"平日颜色"_s, u"线条颜色"_s};

// A contrast below this is shown as too low, for lines and texts alike:
// below it even large text is hard to pick out.
constexpr double kLowContrast = 3;

// The backdrop as the renderers take it: a number within the key's bounds,
// a larger one taken as the largest, anything else none; shown in whole
// percent.
int BackdropShown(std::string_view text) {
    const double percent = LenientNumber(text);
    if (!std::isfinite(percent) || percent <= settings::kBackdrop.minimum) {
        return 0;
    }
    return static_cast<int>(std::nearbyint(std::min(percent, settings::kBackdrop.maximum)));
}

// The size the renderers draw in for a stored text: the text as stored when
// it reads as a number they can use, else their fallback (8), which is what
// the dialog then shows.
QString SizeInEffect(std::string_view stored) {
    if (!stored.empty()) {
        const double points = LenientNumber(stored);
        if (std::isfinite(points) && points >= settings::kFontSize.minimum &&
            points <= settings::kFontSize.maximum) {
            return QtText(stored);
        }
    }
    return QtText(settings::kFontSize.fallback);
}

Colour ColourOf(const std::string& text, const SettingKey& key) {
    return ParseColour(text, ParseColour(key.fallback, Colour{}));
}

// A flag as it is stored.
std::string FlagText(bool on) {
    return std::string(on ? "1" : "0");
}

QString Stored(const SettingsSnapshot& stored, const SettingKey& key) {
    return QtText(stored.Value(key));
}

// Shows text in an editable list, selecting the item that carries it if any,
// from its beginning (a long font name would otherwise show its end).
void ShowListText(QComboBox& list, const QString& text) {
    const int index = list.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        list.setCurrentIndex(index);
    } else {
        list.setEditText(text);
    }
    list.lineEdit()->setCursorPosition(0);
}

// The lists' texts are larger than the dialog's.
QFont ListFont() {
    QFont listFont(DesignTypeface());
    listFont.setPointSizeF(10.5);
    return listFont;
}

// Gives a control its object name and its place in pixels.
void Place(QWidget* widget, const QString& name, const QRect& place) {
    widget->setObjectName(name);
    widget->setGeometry(place);
}

// A colour slider that shows when it has the keyboard: scroll bars draw no
// focus mark in most styles, so a frame in the highlight colour goes round
// it.
class ColourSlider : public QScrollBar {
public:
    explicit ColourSlider(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        if (!hasFocus()) {
            return;
        }
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// The step of a click on a slider's track or of Page Up/Down: a sixteenth
// of the range, so that a few clicks cross it.
constexpr int kSliderPageStep = 16;

} // namespace

frmSet::frmSet(const SettingsStore& store, RedrawPreview redrawPreview, ShowMessage showMessage)
    : store_(store), redrawPreview_(std::move(redrawPreview)),
      showMessage_(std::move(showMessage)) {
    BuildControls();
    Form_Load();
    // The typeface, size and weight show in the box as they are chosen, as
    // the colours do; connected after the opening, which sets them.
    connect(cmbFont_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        cmbFont_->setToolTip(text);
        ShowDraft();
    });
    connect(cmbsize_, &QComboBox::currentTextChanged, this, [this] { ShowDraft(); });
    connect(cmbBold_, &QComboBox::currentIndexChanged, this, [this] { ShowDraft(); });
}

frmSet* frmSet::Open(const SettingsStore& store, RedrawPreview redrawPreview,
                     ShowMessage showMessage, QWidget* owner) {
    auto* dialog = new frmSet(store, std::move(redrawPreview), std::move(showMessage));
    if (owner != nullptr) {
        // A window of the owner's: it stays above it (a click on the owner
        // does not bury it) and goes with it, yet does not block it.
        dialog->setParent(owner, dialog->windowFlags());
    }
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

void frmSet::OfferRestDaysImport(std::function<void()> import) {
    importRestDays_ = std::move(import);
    cmdImportRestDays_->setEnabled(static_cast<bool>(importRestDays_));
}

QString frmSet::SundayColorText() const {
    return QtText(colours_.Text(0));
}

QString frmSet::OtherColorText() const {
    return QtText(colours_.Text(1));
}

QString frmSet::LineColorText() const {
    return QtText(colours_.Text(2));
}

// A stored value the dialog cannot use costs only its own control: each
// step below takes what it can and leaves the rest at the design values.
void frmSet::Form_Load() {
    FillFontList(*cmbFont_);
    const SettingsSnapshot stored = store_.Read();
    LoadFont(stored);
    LoadColours(stored);
    LoadSize(stored);
    LoadWeight(stored);
    LoadChoices(stored);
    LoadReading(stored);
    opened_ = Shown();
}

frmSet::Values frmSet::Shown() const {
    Values values;
    for (std::size_t i = 0; i < kColourCount; ++i) {
        values.colours[i] = colours_.Text(i);
    }
    values.font = Utf8(FontText());
    values.size = Utf8(cmbsize_->currentText());
    values.bold = FlagText(cmbBold_->currentIndex() == 0);
    values.restMarks = FlagText(chkRestMarks_->isChecked());
    values.festivals = FlagText(chkFestivals_->isChecked());
    values.calendar = std::string(
        lunar::TableName(kCalendars[std::max(0, cmbCalendar_->currentIndex())]));
    values.observances = std::string(moreChoices_->ObservancesValue());
    values.weekStart = std::string(moreChoices_->WeekStartValue());
    values.backdrop = std::to_string(spnBackdrop_->value());
    values.halo = FlagText(chkHalo_->isChecked());
    values.lockScreen = FlagText(chkLockScreen_->isChecked());
    return values;
}

QString frmSet::FontText() const {
    return FontOfListText(*cmbFont_);
}

void frmSet::LoadFont(const SettingsSnapshot& stored) {
    // What the renderers draw in: the stored family, or theirs ("宋体") when
    // none is stored; one that is not installed is shown with the face used
    // in its place.
    MarkUninstalledFonts(*cmbFont_);
    const QString font = Stored(stored, settings::kFont);
    ShowFontInList(*cmbFont_, font.isEmpty() ? QtText(settings::kFont.fallback) : font);
    ShowNamesInTheirFaces(*cmbFont_);
    FitPopupToNames(*cmbFont_);
    // From its beginning: a long name (one with the face used in its place)
    // would otherwise show its end; whole in the tooltip.
    cmbFont_->lineEdit()->setCursorPosition(0);
    cmbFont_->setToolTip(cmbFont_->currentText());
}

void frmSet::LoadColours(const SettingsSnapshot& stored) {
    colours_ =
        ColourTexts(stored.Value(settings::kSundayColour), stored.Value(settings::kOtherColour),
                    stored.Value(settings::kLineColour));
    // The sliders show the Sunday colour's parts where they have a position
    // (0..255). Fewer than three parts are no colour: the swatch stays red;
    // else it shows the sliders, so swatch and sliders agree.
    const auto places = SlidersForText(stored.Value(settings::kSundayColour), Sliders());
    if (places) {
        SetSliders(places->values);
        if (places->wholeColour) {
            SetSwatch(QColor(places->values[0], places->values[1], places->values[2]));
        }
    }
}

void frmSet::LoadSize(const SettingsSnapshot& stored) {
    // 6.5, 7, 7.5 ... 18 points: a decimal point only on the halves.
    for (int halves = 13; halves <= 36; ++halves) {
        cmbsize_->addItem(halves % 2 != 0 ? u"%1.5"_s.arg(halves / 2)
                                          : QString::number(halves / 2));
    }
    ShowListText(*cmbsize_, SizeInEffect(stored.Value(settings::kFontSize)));
}

void frmSet::LoadWeight(const SettingsSnapshot& stored) {
    // Bold exactly for "1", as the renderers read it.
    cmbBold_->setCurrentIndex(stored.Value(settings::kBold) == "1" ? 0 : 1);
}

void frmSet::LoadChoices(const SettingsSnapshot& stored) {
    // Flags are yes only for exactly "1"; an unknown table shows the
    // readers' fallback, which is what they would draw with.
    chkRestMarks_->setChecked(stored.Value(settings::kRestMarks) == "1");
    chkFestivals_->setChecked(stored.Value(settings::kFestivals) == "1");
    chkLockScreen_->setChecked(stored.Value(settings::kLockScreen) == "1");
    moreChoices_->Load(stored);
    wallpaperFiles_->Load(stored);
    const CalendarTable table =
        lunar::TableFromName(stored.Value(settings::kCalendar)).value_or(CalendarTable::Circulated);
    const auto shown = std::find(std::begin(kCalendars), std::end(kCalendars), table);
    cmbCalendar_->setCurrentIndex(static_cast<int>(shown - std::begin(kCalendars)));
}

void frmSet::LoadReading(const SettingsSnapshot& stored) {
    const QSignalBlocker quietBackdrop(spnBackdrop_);
    const QSignalBlocker quietHalo(chkHalo_);
    spnBackdrop_->setValue(BackdropShown(stored.Value(settings::kBackdrop)));
    chkHalo_->setChecked(stored.Value(settings::kHalo) == "1");
}

void frmSet::SetPictureAdvice(PictureAdvice advice) {
    advice_ = std::move(advice);
    cmdAutoColour_->setEnabled(static_cast<bool>(advice_.propose));
    ShowContrast();
}

frmSet::StyleDraft frmSet::Draft() const {
    const Colour sunday = ColourOf(colours_.Text(0), settings::kSundayColour);
    const Colour other = ColourOf(colours_.Text(1), settings::kOtherColour);
    const Colour line = ColourOf(colours_.Text(2), settings::kLineColour);
    // The stored backdrop stays as it is read (it may have a fraction) until
    // the user moves it.
    const int backdrop = spnBackdrop_->value();
    const bool backdropChanged = std::to_string(backdrop) != opened_.backdrop;
    const bool halo = chkHalo_->isChecked();
    // The typeface, size and weight as chosen, once the user changed them; a
    // size being typed that is no size yet leaves the one in effect.
    const Values shown = Shown();
    std::optional<std::string> font;
    if (shown.font != opened_.font) {
        font = shown.font;
    }
    std::optional<double> points;
    if (shown.size != opened_.size) {
        if (const std::optional<QString> size = FontSizeText(cmbsize_->currentText())) {
            points = size->toDouble();
        }
    }
    std::optional<bool> bold;
    if (shown.bold != opened_.bold) {
        bold = shown.bold == "1";
    }
    return [=](CalendarStyle& style) {
        style.sunday = sunday;
        style.other = other;
        style.line = line;
        if (backdropChanged) {
            style.backdrop = backdrop;
        }
        style.halo = halo;
        if (font) {
            style.font = *font;
        }
        if (points) {
            style.points = *points;
        }
        if (bold) {
            style.bold = *bold;
        }
    };
}

void frmSet::ShowDraft() {
    if (advice_.preview) {
        advice_.preview(Draft());
    }
    ShowContrast();
}

QString frmSet::ContrastCaption(const QString& name, std::optional<double> ratio) {
    if (!ratio || !std::isfinite(*ratio)) {
        return name + u"：对比度 —"_s;
    }
    // Cut, not rounded: a colour shown at 3.0 reaches 3.
    const double shown = std::floor(*ratio * 10 + 1e-6) / 10;
    return name + u"：对比度 %1:1"_s.arg(shown, 0, 'f', 1) +
           (*ratio < kLowContrast ? u" 偏低"_s : QString());
}

void frmSet::ShowContrast() {
    const std::optional<ContrastReport> report =
        advice_.contrast ? advice_.contrast(Draft()) : std::nullopt;
    const std::optional<double> ratios[] = {report ? report->sunday : std::nullopt,
                                            report ? report->other : std::nullopt,
                                            report ? report->line : std::nullopt};
    for (std::size_t i = 0; i < lblContrast_.size(); ++i) {
        QLabel* label = lblContrast_[i];
        if (!advice_.contrast) {
            label->clear();
            continue;
        }
        const bool low = report && ratios[i] && *ratios[i] < kLowContrast;
        // A warning in dark red and bold, in the dialog's face otherwise.
        QPalette colours = palette();
        if (low) {
            colours.setColor(QPalette::WindowText, QColor(0xc0, 0, 0));
        }
        label->setPalette(colours);
        QFont face = font();
        face.setBold(low);
        label->setFont(face);
        if (!report) {
            label->setText(i == 0 ? u"日历框不在图片上，无法估算对比度"_s : QString());
            continue;
        }
        label->setText(ContrastCaption(kColourNames[i], ratios[i]));
    }
}

void frmSet::cmdAutoColour_Click() {
    if (!advice_.propose) {
        return;
    }
    const std::optional<ColourProposal> proposal = advice_.propose(Draft());
    if (!proposal) {
        ShowMessageBox(QMessageBox::Information,
                       u"日历框不在图片上，无法按图片配色。请先把日历框移到图片上。"_s);
        return;
    }
    const Colour proposed[] = {proposal->sunday, proposal->other, proposal->line};
    for (std::size_t i = 0; i < kColourCount; ++i) {
        colours_.TakeSliders(i, {proposed[i].r, proposed[i].g, proposed[i].b});
    }
    const int selected = SelectedOption();
    const Colour shown = proposed[selected];
    SetSliders({shown.r, shown.g, shown.b});
    SetSwatch(QColor(shown.r, shown.g, shown.b));
    ShowDraft();
}

SliderValues frmSet::Sliders() const {
    return {HScroll1_[0]->value(), HScroll1_[1]->value(), HScroll1_[2]->value()};
}

void frmSet::SetSliders(const SliderValues& values) {
    const QScopedValueRollback quiet(settingSliders_, true);
    for (std::size_t i = 0; i < HScroll1_.size(); ++i) {
        HScroll1_[i]->setValue(values[i]);
    }
}

void frmSet::SetSwatch(const QColor& colour) {
    QPalette swatch = picColor_->palette();
    swatch.setColor(QPalette::Window, colour);
    picColor_->setPalette(swatch);
}

int frmSet::SelectedOption() const {
    if (Option1_[0]->isChecked()) {
        return 0;
    }
    if (Option1_[1]->isChecked()) {
        return 1;
    }
    return 2;
}

void frmSet::Option1_Click(int index) {
    if (index < 0 || index >= static_cast<int>(Option1_.size())) {
        return;
    }
    // The options sit in containers of their own, so the dialog keeps exactly
    // one selected itself; clicking the selected one leaves it selected.
    for (int i = 0; i < static_cast<int>(Option1_.size()); ++i) {
        Option1_[i]->setChecked(i == index);
    }
    if (const auto places =
            SlidersForText(colours_.Text(static_cast<std::size_t>(index)), Sliders())) {
        SetSliders(places->values);
    }
    ApplySliders();
}

void frmSet::ApplySliders() {
    const SliderValues values = Sliders();
    SetSwatch(QColor(values[0], values[1], values[2]));
    colours_.TakeSliders(static_cast<std::size_t>(SelectedOption()), values);
    ShowDraft();
}

void frmSet::Label1_Click() {
    colours_.RestoreDefaults();
    ShowDraft();
}

std::optional<QString> frmSet::FontSizeText(const QString& typed) {
    static const QRegularExpression number(u"^([0-9]{1,3})(?:\\.([05])0*)?$"_s);
    const QRegularExpressionMatch match = number.match(typed.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const int whole = match.captured(1).toInt();
    const bool half = match.captured(2) == u"5"_s;
    const double points = whole + (half ? 0.5 : 0.0);
    if (points < settings::kFontSize.minimum || points > settings::kFontSize.maximum) {
        return std::nullopt;
    }
    return half ? u"%1.5"_s.arg(whole) : QString::number(whole);
}

void frmSet::cmdSave_Click() {
    // Only what the user changed is written: the dialog shows what is in
    // effect, so a Save without changes leaves config.ini as it was, byte
    // for byte (no file at all stays none).
    Values now = Shown();
    if (now.size != opened_.size) {
        // A size the renderers cannot draw in never reaches the file.
        const std::optional<QString> sizeText = FontSizeText(cmbsize_->currentText());
        if (!sizeText) {
            RefuseFontSize();
            return;
        }
        cmbsize_->setEditText(*sizeText);
        now.size = Utf8(*sizeText);
    }
    const std::pair<const SettingKey*, std::string Values::*> keys[] = {
        {&settings::kFont, &Values::font},
        {&settings::kFontSize, &Values::size},
        {&settings::kBold, &Values::bold},
        {&settings::kRestMarks, &Values::restMarks},
        {&settings::kFestivals, &Values::festivals},
        {&settings::kCalendar, &Values::calendar},
        {&settings::kObservances, &Values::observances},
        {&settings::kWeekStart, &Values::weekStart},
        {&settings::kBackdrop, &Values::backdrop},
        {&settings::kHalo, &Values::halo},
        {&settings::kLockScreen, &Values::lockScreen},
    };
    const SettingKey* colourKeys[] = {&settings::kSundayColour, &settings::kOtherColour,
                                      &settings::kLineColour};
    std::vector<std::pair<const SettingKey*, std::string>> changes;
    for (std::size_t i = 0; i < kColourCount; ++i) {
        if (now.colours[i] != opened_.colours[i]) {
            changes.emplace_back(colourKeys[i], now.colours[i]);
        }
    }
    for (const auto& [key, field] : keys) {
        if (now.*field != opened_.*field) {
            changes.emplace_back(key, now.*field);
        }
    }
    // All changes go in one write: all of them land, or none does and the
    // user hears why.
    const bool saved = (changes.empty() && !wallpaperFiles_->Changed()) || store_.Update([&](SettingsEdit& file) {
        for (const auto& [key, value] : changes) {
            file.Set(*key, value);
        }
        wallpaperFiles_->Save(file);
    });
    if (saved) {
        opened_ = now;
        wallpaperFiles_->Saved();
    }

    // The settings are in the file whatever the preview does; a drawing that
    // fails is named after the outcome of the save.
    QString message = saved ? u"保存完成！"_s
                            : u"保存失败！无法写入设置文件：%1"_s.arg(
                                  QString::fromStdString(store_.path().string()));
    const QString redrawFailure = RedrawPreviewFailure();
    if (!redrawFailure.isEmpty()) {
        message += u"\n但日历框未能按设置重画，原因是：\n"_s + redrawFailure;
    }
    ShowMessageBox(saved && redrawFailure.isEmpty() ? QMessageBox::Information
                                                    : QMessageBox::Warning,
                   message);
}

QString frmSet::RedrawPreviewFailure() const {
    if (!redrawPreview_) {
        return {};
    }
    try {
        redrawPreview_();
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    }
    return {};
}

void frmSet::RefuseFontSize() {
    const QString typed = cmbsize_->currentText().trimmed();
    const QString problem =
        typed.isEmpty() ? u"没有填写字号。"_s : u"字号“%1”不是可用的字号。"_s.arg(typed);
    ShowMessageBox(QMessageBox::Warning,
                   problem + u"\n请填写 %1 到 %2 之间的数，可以带半号，例如 10 或 10.5。"_s
                                 .arg(settings::kFontSize.minimum)
                                 .arg(settings::kFontSize.maximum));
    cmbsize_->setFocus();
    cmbsize_->lineEdit()->selectAll();
}

void frmSet::cmdExit_Click() {
    close();
}

void frmSet::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        KeepSliderTracksVisible();
    }
    // The box may have moved or the picture changed while the main window
    // had the focus.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        ShowContrast();
        // The day may have turned, or the files been edited outside.
        ShowScheduleNote();
        if (userDates_ != nullptr) {
            userDates_->Reload();
        }
    }
}

void frmSet::closeEvent(QCloseEvent* event) {
    if (advice_.preview) {
        advice_.preview({});
    }
    QWidget::closeEvent(event);
}

void frmSet::KeepSliderTracksVisible() {
    const QColor window = palette().color(QPalette::Window);
    const bool dark = window.lightnessF() < 0.4;
    for (QScrollBar* slider : HScroll1_) {
        if (slider == nullptr) {
            continue;
        }
        if (!dark) {
            slider->setPalette(QPalette()); // the dialog's own colours
            continue;
        }
        QPalette lighter = palette();
        for (const QPalette::ColorRole role :
             {QPalette::Window, QPalette::Button, QPalette::Base}) {
            lighter.setColor(role, lighter.color(role).lighter(175));
        }
        slider->setPalette(lighter);
    }
}

void frmSet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdExit_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmSet::ShowMessageBox(QMessageBox::Icon icon, const QString& text) {
    if (showMessage_) {
        showMessage_(this, icon, text);
        return;
    }
    ShowProgramMessage(this, icon, text);
}

void frmSet::BuildControls() {
    setObjectName(u"frmSet"_s);
    setWindowTitle(u"高级设置"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The design size, taller by the frames below the font frame.
    setFixedSize(kDesignWidth, kDialogHeight);

    QFont dialogFont(DesignTypeface());
    dialogFont.setPointSizeF(9);
    setFont(dialogFont);

    BuildColourFrame();
    BuildFontFrame();
    BuildChoicesFrame();
    BuildReadingFrame();
    BuildUserDatesFrame();
    wallpaperFiles_.emplace(this, LowerFramePlace(kWallpaperFrame));
    BuildButtons();
    SetTabOrder();
}

void frmSet::SetTabOrder() {
    // Frame by frame, row by row, as the dialog is read; the buttons last.
    QList<QWidget*> order = {Option1_[0], Option1_[1],  Option1_[2],  Label1_,
                             HScroll1_[0], HScroll1_[1], HScroll1_[2], cmbFont_,
                             cmbsize_,     cmbBold_,     chkRestMarks_, cmbCalendar_,
                             chkFestivals_, moreChoices_->observances(),
                             moreChoices_->weekStart(), cmdImportRestDays_, chkLockScreen_,
                             cmdAutoColour_, spnBackdrop_, chkHalo_};
    order += userDates_->TabOrder();
    order += {wallpaperFiles_->perScreen(), wallpaperFiles_->screen(), wallpaperFiles_->allScreens(),
              wallpaperFiles_->format()};
    order += {cmdSave_, cmdExit_};
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        setTabOrder(order[i], order[i + 1]);
    }
}

void frmSet::BuildColourFrame() {
    Frame1_[0] = new QGroupBox(u"颜色设置"_s, this);
    Place(Frame1_[0], u"Frame1_0"_s, QRect(7, 20, 627, 170));

    const QString optionCaptions[] = {u"周日期颜色"_s, u"平日颜色"_s, u"线条颜色"_s};
    const int optionLefts[] = {43, 143, 244};
    for (int i = 0; i < 3; ++i) {
        // A container of its own per option: Qt links no options here, the
        // dialog makes them exclusive (Option1_Click).
        auto* container = new QWidget(Frame1_[0]);
        Option1_[i] = new QRadioButton(optionCaptions[i], container);
        Option1_[i]->setAutoExclusive(false);
        // A style with a larger indicator gets the room its caption needs,
        // up to the next option.
        const int width = std::clamp(Option1_[i]->sizeHint().width(), 83, 98);
        Place(container, u"Option1Box_%1"_s.arg(i),
              QRect(optionLefts[i], 27, std::max(96, width), 18));
        Place(Option1_[i], u"Option1_%1"_s.arg(i), QRect(0, 0, width, 17));
        connect(Option1_[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    Option1_[0]->setChecked(true);

    Label1_ = new LinkLabel(u"恢复默认"_s, Frame1_[0]);
    Place(Label1_, u"Label1"_s, QRect(378, 30, 48, 12));
    QFont linkFont(DesignTypeface());
    linkFont.setPointSizeF(9);
    linkFont.setUnderline(true);
    Label1_->setFont(linkFont);
    connect(Label1_, &LinkLabel::clicked, this, &frmSet::Label1_Click);

    picColor_ = new QWidget(Frame1_[0]);
    Place(picColor_, u"picColor"_s, QRect(488, 27, 93, 16));
    picColor_->setAutoFillBackground(true);
    SetSwatch(Qt::red);
    BuildSliders();
}

void frmSet::BuildSliders() {
    const int startValues[] = {255, 0, 0};
    const QString partNames[] = {u"R"_s, u"G"_s, u"B"_s};
    const QString partTitles[] = {u"红 (R)"_s, u"绿 (G)"_s, u"蓝 (B)"_s};
    for (int i = 0; i < 3; ++i) {
        const int top = 56 + 35 * i;
        HScroll1_[i] = new ColourSlider(Frame1_[0]);
        Place(HScroll1_[i], u"HScroll1_%1"_s.arg(i), QRect(42, top, 540, 27));
        HScroll1_[i]->setRange(0, 255);
        HScroll1_[i]->setSingleStep(1);
        HScroll1_[i]->setPageStep(kSliderPageStep);
        // Which part it holds, left of it, and its value, right of it.
        auto* part = new QLabel(partNames[i], Frame1_[0]);
        Place(part, u"lblPart_%1"_s.arg(i), QRect(24, top, 16, 27));
        part->setAlignment(Qt::AlignCenter);
        part->setBuddy(HScroll1_[i]);
        lblPartValue_[i] = new QLabel(Frame1_[0]);
        Place(lblPartValue_[i], u"lblPartValue_%1"_s.arg(i), QRect(586, top, 32, 27));
        lblPartValue_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblPartValue_[i]->setNum(startValues[i]);
        HScroll1_[i]->setAccessibleName(partTitles[i]);
        QLabel* value = lblPartValue_[i];
        connect(HScroll1_[i], &QScrollBar::valueChanged, value,
                [value](int shown) { value->setNum(shown); });
        HScroll1_[i]->setValue(startValues[i]);
        HScroll1_[i]->setFocusPolicy(Qt::StrongFocus);
        // Qt's scroll bars turn the keys round (right arrow lowers the value,
        // as it scrolls content); a colour part should grow to the right.
        HScroll1_[i]->setInvertedControls(false);
        // Drags, arrow and track clicks and keys alike: every change the user
        // makes shows at once in the swatch and the colour text.
        connect(HScroll1_[i], &QScrollBar::valueChanged, this, [this] {
            if (!settingSliders_) {
                ApplySliders();
            }
        });
    }
    KeepSliderTracksVisible();
}

void frmSet::BuildFontFrame() {
    Frame1_[1] = new QGroupBox(u"字体字号"_s, this);
    Place(Frame1_[1], u"Frame1_1"_s, QRect(7, 193, 385, 87));

    cmbFont_ = new QComboBox(Frame1_[1]);
    Place(cmbFont_, u"cmbFont"_s, QRect(12, 34, 154, 22));
    cmbsize_ = new QComboBox(Frame1_[1]);
    Place(cmbsize_, u"cmbsize"_s, QRect(180, 34, 86, 22));
    for (QComboBox* list : {cmbFont_, cmbsize_}) {
        list->setEditable(true);
        // What the user types is the value; it is not added to the list.
        list->setInsertPolicy(QComboBox::NoInsert);
        // The line box of a CJK face is taller than the edit field and its top
        // part is empty; centred, the box would lose the descenders of Latin
        // names at the bottom, aligned to the bottom it loses only that space.
        list->lineEdit()->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    }
    cmbBold_ = new QComboBox(Frame1_[1]);
    Place(cmbBold_, u"cmbBold"_s, QRect(281, 34, 86, 22));
    cmbBold_->addItems({kBold, kNotBold});
    for (QComboBox* list : {cmbFont_, cmbsize_, cmbBold_}) {
        list->setFont(ListFont());
    }
}

void frmSet::BuildChoicesFrame() {
    Frame1_[2] = new QGroupBox(u"日历内容"_s, this);
    Place(Frame1_[2], u"Frame1_2"_s, LowerFramePlace(kChoicesFrame));
    chkRestMarks_ = new QCheckBox(u"标出法定休息日和调休上班日（休/班）"_s, Frame1_[2]);
    Place(chkRestMarks_, u"chkRestMarks"_s, QRect(12, 34, 300, 18));
    chkFestivals_ = new QCheckBox(u"以节日、节气代替农历日"_s, Frame1_[2]);
    Place(chkFestivals_, u"chkFestivals"_s, QRect(12, 58, 300, 18));
    auto* calendarLabel = new QLabel(u"农历数据："_s, Frame1_[2]);
    Place(calendarLabel, u"lblCalendar"_s, QRect(330, 35, 66, 20));
    cmbCalendar_ = new QComboBox(Frame1_[2]);
    Place(cmbCalendar_, u"cmbCalendar"_s, QRect(400, 34, 190, 22));
    for (const CalendarTable table : kCalendars) {
        cmbCalendar_->addItem(CalendarCaption(table));
    }
    cmbCalendar_->setFont(ListFont());
    cmbCalendar_->setToolTip(u"农历日期按哪一份数据换算：传统表与多数民间历书一致，收录 "
                             u"1900–2049 年；天文台历法按天文台公布的历书，收录 1900–2100 年。"
                             u"两者只在极少数月份的初一相差一天。"_s);
    calendarLabel->setBuddy(cmbCalendar_);
    moreChoices_.emplace(Frame1_[2], 330, 58, 12, 82);
    // Next year's 休/班 before an update brings them.
    cmdImportRestDays_ = new QPushButton(u"导入节假日安排…"_s, Frame1_[2]);
    Place(cmdImportRestDays_, u"cmdImportRestDays"_s, QRect(330, 78, 150, 24));
    cmdImportRestDays_->setEnabled(false);
    connect(cmdImportRestDays_, &QPushButton::clicked, this, [this] {
        if (importRestDays_) {
            importRestDays_();
            ShowScheduleNote();
        }
    });
    // Under the button: the year of the box's month when its 休/班 are not
    // known and the marks are on, to point at the import.
    lblScheduleNote_ = new QLabel(Frame1_[2]);
    Place(lblScheduleNote_, u"lblScheduleNote"_s, QRect(330, 106, 290, 18));
    connect(chkRestMarks_, &QCheckBox::toggled, this, [this] { ShowScheduleNote(); });
    BuildLockScreenChoice();
}

void frmSet::BuildLockScreenChoice() {
    chkLockScreen_ = new QCheckBox(u"同时设为锁屏背景"_s, Frame1_[2]);
    Place(chkLockScreen_, u"chkLockScreen"_s, QRect(12, 106, 125, 18));
    lblLockScreen_ = new QLabel(Frame1_[2]);
    Place(lblLockScreen_, u"lblLockScreen"_s, QRect(140, 106, 185, 18));
}

void frmSet::ShowLockScreenSupport(bool supported) {
    lblLockScreen_->setText(supported ? QString() : u"（当前桌面没有锁屏背景设置）"_s);
}

void frmSet::BuildReadingFrame() {
    auto* frame = new QGroupBox(u"在图片上的清晰度"_s, this);
    Place(frame, u"Frame1_3"_s, LowerFramePlace(kReadingFrame));
    for (int i = 0; i < 3; ++i) {
        lblContrast_[i] = new QLabel(frame);
        Place(lblContrast_[i], u"lblContrast_%1"_s.arg(i), QRect(12 + 205 * i, 26, 200, 18));
        lblContrast_[i]->setToolTip(u"颜色与日历框下图片的对比度，按这种颜色的文字或线条下"
                                    u"九成像素达到的数值计。文字宜在 4.5:1 以上，线条宜在 "
                                    u"3:1 以上；低于 3:1 时标为“偏低”。"_s);
    }
    cmdAutoColour_ = new QPushButton(u"自动配色[&A]"_s, frame);
    Place(cmdAutoColour_, u"cmdAutoColour"_s, QRect(12, 50, 96, 26));
    cmdAutoColour_->setToolTip(u"按日历框下的图片选出醒目的周日期、平日和线条颜色，"
                               u"先在日历框中显示，按“保存”后生效。"_s);
    cmdAutoColour_->setEnabled(false);
    connect(cmdAutoColour_, &QPushButton::clicked, this, &frmSet::cmdAutoColour_Click);

    auto* backdropLabel = new QLabel(u"日历背景[&B]："_s, frame);
    Place(backdropLabel, u"lblBackdrop"_s, QRect(130, 53, 80, 20));
    spnBackdrop_ = new QSpinBox(frame);
    Place(spnBackdrop_, u"spnBackdrop"_s, QRect(212, 52, 80, 22));
    spnBackdrop_->setRange(static_cast<int>(settings::kBackdrop.minimum),
                           static_cast<int>(settings::kBackdrop.maximum));
    spnBackdrop_->setSingleStep(10);
    spnBackdrop_->setSuffix(u" %"_s);
    spnBackdrop_->setSpecialValueText(u"无"_s);
    spnBackdrop_->setToolTip(u"日历后面衬一块半透明的白色或黑色底板，数值是不透明度；"
                             u"0 为不衬底板。"_s);
    backdropLabel->setBuddy(spnBackdrop_);
    connect(spnBackdrop_, &QSpinBox::valueChanged, this, [this] { ShowDraft(); });

    chkHalo_ = new QCheckBox(u"文字描边[&H]"_s, frame);
    Place(chkHalo_, u"chkHalo"_s, QRect(320, 53, 120, 18));
    chkHalo_->setToolTip(u"给每个字描一圈细边（黑色或白色，取与文字反差大的一种）。"_s);
    connect(chkHalo_, &QCheckBox::toggled, this, [this] { ShowDraft(); });
}

void frmSet::BuildUserDatesFrame() {
    userDates_ = new UserDatesEditor(
        this, [this](QMessageBox::Icon icon, const QString& text) { ShowMessageBox(icon, text); });
    Place(userDates_, u"Frame1_4"_s, LowerFramePlace(kDatesFrame));
}

void frmSet::SetUserDatesFile(const std::filesystem::path& file) {
    // A change shows in the box at once when the festivals are shown: the
    // file is what the calendar reads.
    userDates_->SetFile(file, [this] { (void)RedrawPreviewFailure(); });
}

void frmSet::SetScheduleCheck(std::function<std::optional<int>()> yearWithoutSchedule) {
    yearWithoutSchedule_ = std::move(yearWithoutSchedule);
    ShowScheduleNote();
}

void frmSet::ShowScheduleNote() {
    const std::optional<int> year =
        chkRestMarks_->isChecked() && yearWithoutSchedule_ ? yearWithoutSchedule_() : std::nullopt;
    lblScheduleNote_->setText(year ? u"%1 年放假安排未收录，可导入"_s.arg(*year) : QString());
}

void frmSet::BuildButtons() {
    cmdSave_ = new QPushButton(u"保存[&S]"_s, this);
    Place(cmdSave_, u"cmdSave"_s, QRect(430, 220, 80, 30));
    connect(cmdSave_, &QPushButton::clicked, this, &frmSet::cmdSave_Click);
    cmdExit_ = new QPushButton(u"退出[&X]"_s, this);
    Place(cmdExit_, u"cmdExit"_s, QRect(513, 220, 80, 30));
    connect(cmdExit_, &QPushButton::clicked, this, &frmSet::cmdExit_Click);
}
