#include "app/settings_dialog/frmSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "settings/SettingsStore.h"
#include "platform/QtText.h"
#include "app/settings_dialog/ColourParts.h"
#include "app/settings_dialog/LinkLabel.h"
#include "app/settings_dialog/ProgramMessageBox.h"
#include "app/settings_dialog/modFont.h"

using namespace Qt::StringLiterals;

namespace {

// The text the dialog shows for an empty value of a key.
QString EditorDefault(const SettingKey& key) {
    return QtText(key.editorDefault.empty() ? key.fallback : key.editorDefault);
}

// The colours the dialog starts from and "恢复默认" brings back. The line
// colour keeps its blanks: it is written as it stands while untouched.
const QString kDefaultSundayColor = EditorDefault(settings::kSundayColour);
const QString kDefaultOtherColor = EditorDefault(settings::kOtherColour);
const QString kDefaultLineColor = EditorDefault(settings::kLineColour);

const QString kBold = u"粗体"_s;
const QString kNotBold = u"非粗体"_s;

// The lunar tables the user can choose, as stored and as shown.
struct CalendarChoice {
    std::string_view stored;
    QString shown;
};
const CalendarChoice kCalendars[] = {
    {"table", u"传统表（1900-2049）"_s},
    {"observatory", u"天文台历法（1900-2100）"_s},
};

// The dialog grows below its design size by the frame of calendar choices.
constexpr int kDesignWidth = 636;
constexpr int kDesignHeight = 303;
constexpr int kChoicesFrameHeight = 84;
constexpr int kChoicesFrameGap = 3;

// The opening goes on past any step that fails, so that a damaged setting
// costs only its own control and never the dialog.
template <typename Step>
void IgnoringFailure(Step step) {
    try {
        step();
    } catch (...) {
    }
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

} // namespace

frmSet::frmSet(const SettingsStore& store, RedrawPreview redrawPreview, ShowMessage showMessage)
    : store_(store), redrawPreview_(std::move(redrawPreview)),
      showMessage_(std::move(showMessage)) {
    BuildControls();
    Form_Load();
}

frmSet* frmSet::Open(const SettingsStore& store, RedrawPreview redrawPreview,
                     ShowMessage showMessage) {
    auto* dialog = new frmSet(store, std::move(redrawPreview), std::move(showMessage));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

void frmSet::Form_Load() {
    IgnoringFailure([&] { FillFontList(*cmbFont_); });
    const SettingsSnapshot stored = store_.Read();

    IgnoringFailure([&] {
        const QString font = Stored(stored, settings::kFont);
        // With no font stored the list shows its alphabetically last family.
        if (font.isEmpty()) {
            ShowListText(*cmbFont_, cmbFont_->itemText(cmbFont_->count() - 1));
        } else {
            ShowListText(*cmbFont_, font); // also a font that is not installed
        }
    });

    SundayColorText_ = kDefaultSundayColor;
    OtherColorText_ = kDefaultOtherColor;
    LineColorText_ = kDefaultLineColor;

    IgnoringFailure([&] {
        const QString sunday = Stored(stored, settings::kSundayColour);
        if (!sunday.contains(u',')) {
            return;
        }
        SundayColorText_ = sunday;
        // Fewer than three parts are no colour: the swatch stays red. Else it
        // shows the sliders, which hold the parts except where a part had no
        // slider position (outside 0..255), so swatch and sliders agree.
        if (SetSlidersFromText(sunday)) {
            SetSwatch(QColor(HScroll1_[0]->value(), HScroll1_[1]->value(), HScroll1_[2]->value()));
        }
    });

    IgnoringFailure([&] {
        const QString other = Stored(stored, settings::kOtherColour);
        if (!other.isEmpty()) {
            OtherColorText_ = other;
        }
        const QString line = Stored(stored, settings::kLineColour);
        if (!line.isEmpty()) {
            LineColorText_ = line;
        }
    });

    IgnoringFailure([&] {
        // 6.5, 7, 7.5 ... 18 points: a decimal point only on the halves.
        for (int halves = 13; halves <= 36; ++halves) {
            cmbsize_->addItem(halves % 2 != 0 ? u"%1.5"_s.arg(halves / 2)
                                              : QString::number(halves / 2));
        }
    });

    IgnoringFailure([&] {
        // Read as "FontSize" and written as "fontsize": the store matches key
        // names without regard to case, so this is the same value.
        const QString size = QtText(stored.ReadIniValue(settings::kFontSize.section, "FontSize"));
        ShowListText(*cmbsize_, size.isEmpty() ? EditorDefault(settings::kFontSize) : size);
    });

    IgnoringFailure([&] {
        const QString bold = Stored(stored, settings::kBold);
        const bool shownBold = (bold.isEmpty() ? EditorDefault(settings::kBold) : bold) == u"1"_s;
        cmbBold_->setCurrentIndex(shownBold ? 0 : 1);
    });

    IgnoringFailure([&] {
        // Flags are yes only for exactly "1"; an unknown table shows the
        // readers' fallback, which is what they would draw with.
        chkRestMarks_->setChecked(stored.Value(settings::kRestMarks) == "1");
        chkFestivals_->setChecked(stored.Value(settings::kFestivals) == "1");
        const std::string calendar = stored.Value(settings::kCalendar);
        cmbCalendar_->setCurrentIndex(0);
        for (int i = 0; i < cmbCalendar_->count(); ++i) {
            if (kCalendars[i].stored == calendar) {
                cmbCalendar_->setCurrentIndex(i);
            }
        }
    });
}

bool frmSet::SetSlidersFromText(const QString& colourText) {
    if (!colourText.contains(u',')) {
        return false;
    }
    const auto parts = ColourParts(colourText.toStdString());
    const QScopedValueRollback quiet(settingSliders_, true);
    for (std::size_t i = 0; i < parts.size() && i < HScroll1_.size(); ++i) {
        if (parts[i]) {
            HScroll1_[i]->setValue(*parts[i]);
        }
    }
    return parts.size() >= 3;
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

QString& frmSet::ColourTextOf(int option) {
    if (option == 0) {
        return SundayColorText_;
    }
    if (option == 1) {
        return OtherColorText_;
    }
    return LineColorText_;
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
    IgnoringFailure([&] { SetSlidersFromText(ColourTextOf(index)); });
    IgnoringFailure([&] { ApplySliders(); });
}

void frmSet::ApplySliders() {
    const int red = HScroll1_[0]->value();
    const int green = HScroll1_[1]->value();
    const int blue = HScroll1_[2]->value();
    SetSwatch(QColor(red, green, blue));
    ColourTextOf(SelectedOption()) = u"%1,%2,%3"_s.arg(red).arg(green).arg(blue);
}

void frmSet::Label1_Click() {
    SundayColorText_ = kDefaultSundayColor;
    OtherColorText_ = kDefaultOtherColor;
    LineColorText_ = kDefaultLineColor;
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
    // A size the renderers cannot draw in never reaches the file: the user
    // hears which field is wrong and nothing is written.
    const std::optional<QString> sizeText = FontSizeText(cmbsize_->currentText());
    if (!sizeText) {
        const QString typed = cmbsize_->currentText().trimmed();
        const QString problem =
            typed.isEmpty() ? u"没有填写字号。"_s : u"字号“%1”不是可用的字号。"_s.arg(typed);
        ShowMessageBox(QMessageBox::Warning,
                       problem + u"\n请填写 %1 到 %2 之间的数，可以带半号，例如 10 或 10.5。"_s
                                     .arg(settings::kFontSize.minimum)
                                     .arg(settings::kFontSize.maximum));
        cmbsize_->setFocus();
        cmbsize_->lineEdit()->selectAll();
        return;
    }
    cmbsize_->setEditText(*sizeText);

    // All keys go in one write: all of them land, or none does and the user
    // hears why.
    const std::string sunday = Utf8(SundayColorText_);
    const std::string other = Utf8(OtherColorText_);
    const std::string line = Utf8(LineColorText_);
    const std::string font = Utf8(cmbFont_->currentText());
    const std::string size = Utf8(*sizeText);
    const bool saved = store_.WriteIniValues({
        {settings::kSundayColour, sunday},
        {settings::kOtherColour, other},
        {settings::kLineColour, line},
        {settings::kFont, font},
        {settings::kFontSize, size},
        {settings::kBold, cmbBold_->currentIndex() == 0 ? "1" : "0"},
        {settings::kRestMarks, chkRestMarks_->isChecked() ? "1" : "0"},
        {settings::kFestivals, chkFestivals_->isChecked() ? "1" : "0"},
        {settings::kCalendar, kCalendars[std::max(0, cmbCalendar_->currentIndex())].stored},
    });

    // The settings are in the file whatever the preview does; a drawing that
    // fails leaves the box partly drawn but must not take the program down.
    IgnoringFailure([&] {
        if (redrawPreview_) {
            redrawPreview_();
        }
    });

    if (saved) {
        ShowMessageBox(QMessageBox::Information, u"保存完成！"_s);
    } else {
        ShowMessageBox(QMessageBox::Warning, u"保存失败！无法写入设置文件：%1"_s.arg(
                                                 QString::fromStdString(store_.path().string())));
    }
}

void frmSet::cmdExit_Click() {
    close();
}

void frmSet::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        KeepSliderTracksVisible();
    }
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
    // The design size, taller by the frame of calendar choices below the
    // font frame.
    setFixedSize(kDesignWidth, kDesignHeight + kChoicesFrameGap + kChoicesFrameHeight);

    QFont dialogFont(DesignTypeface());
    dialogFont.setPointSizeF(9);
    setFont(dialogFont);
    QFont listFont(DesignTypeface());
    listFont.setPointSizeF(10.5);

    auto named = [](QWidget* widget, const QString& name, const QRect& place) {
        widget->setObjectName(name);
        widget->setGeometry(place);
    };

    Frame1_[0] = new QGroupBox(u"颜色设置"_s, this);
    named(Frame1_[0], u"Frame1_0"_s, QRect(7, 20, 627, 170));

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
        named(container, u"Option1Box_%1"_s.arg(i),
              QRect(optionLefts[i], 27, std::max(96, width), 18));
        named(Option1_[i], u"Option1_%1"_s.arg(i), QRect(0, 0, width, 17));
        connect(Option1_[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    Option1_[0]->setChecked(true);

    Label1_ = new LinkLabel(u"恢复默认"_s, Frame1_[0]);
    named(Label1_, u"Label1"_s, QRect(378, 30, 48, 12));
    QFont linkFont(DesignTypeface());
    linkFont.setPointSizeF(9);
    linkFont.setUnderline(true);
    Label1_->setFont(linkFont);
    connect(Label1_, &LinkLabel::clicked, this, &frmSet::Label1_Click);

    picColor_ = new QWidget(Frame1_[0]);
    named(picColor_, u"picColor"_s, QRect(488, 27, 93, 16));
    picColor_->setAutoFillBackground(true);
    SetSwatch(Qt::red);

    const int startValues[] = {255, 0, 0};
    for (int i = 0; i < 3; ++i) {
        HScroll1_[i] = new QScrollBar(Qt::Horizontal, Frame1_[0]);
        named(HScroll1_[i], u"HScroll1_%1"_s.arg(i), QRect(42, 56 + 35 * i, 540, 27));
        HScroll1_[i]->setRange(0, 255);
        HScroll1_[i]->setSingleStep(1);
        HScroll1_[i]->setPageStep(1);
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

    Frame1_[1] = new QGroupBox(u"字体字号"_s, this);
    named(Frame1_[1], u"Frame1_1"_s, QRect(7, 193, 385, 87));

    cmbFont_ = new QComboBox(Frame1_[1]);
    named(cmbFont_, u"cmbFont"_s, QRect(12, 34, 154, 22));
    cmbsize_ = new QComboBox(Frame1_[1]);
    named(cmbsize_, u"cmbsize"_s, QRect(180, 34, 86, 22));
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
    named(cmbBold_, u"cmbBold"_s, QRect(281, 34, 86, 22));
    cmbBold_->addItems({kBold, kNotBold});
    for (QComboBox* list : {cmbFont_, cmbsize_, cmbBold_}) {
        list->setFont(listFont);
    }

    Frame1_[2] = new QGroupBox(u"日历内容"_s, this);
    named(Frame1_[2], u"Frame1_2"_s,
          QRect(7, 193 + 87 + kChoicesFrameGap, 627, kChoicesFrameHeight));
    chkRestMarks_ = new QCheckBox(u"标出法定休息日和调休上班日（休/班）"_s, Frame1_[2]);
    named(chkRestMarks_, u"chkRestMarks"_s, QRect(12, 34, 300, 18));
    chkFestivals_ = new QCheckBox(u"以节日、节气代替农历日"_s, Frame1_[2]);
    named(chkFestivals_, u"chkFestivals"_s, QRect(12, 58, 300, 18));
    auto* calendarLabel = new QLabel(u"农历数据："_s, Frame1_[2]);
    named(calendarLabel, u"lblCalendar"_s, QRect(330, 35, 66, 20));
    cmbCalendar_ = new QComboBox(Frame1_[2]);
    named(cmbCalendar_, u"cmbCalendar"_s, QRect(400, 34, 190, 22));
    for (const CalendarChoice& choice : kCalendars) {
        cmbCalendar_->addItem(choice.shown);
    }
    cmbCalendar_->setFont(listFont);
    calendarLabel->setBuddy(cmbCalendar_);

    cmdSave_ = new QPushButton(u"保存[&S]"_s, this);
    named(cmdSave_, u"cmdSave"_s, QRect(430, 220, 80, 30));
    connect(cmdSave_, &QPushButton::clicked, this, &frmSet::cmdSave_Click);
    cmdExit_ = new QPushButton(u"退出[&X]"_s, this);
    named(cmdExit_, u"cmdExit"_s, QRect(513, 220, 80, 30));
    connect(cmdExit_, &QPushButton::clicked, this, &frmSet::cmdExit_Click);
}
