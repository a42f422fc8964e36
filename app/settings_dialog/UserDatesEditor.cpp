#include "app/settings_dialog/UserDatesEditor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <system_error>
#include <utility>

#include "app/settings_dialog/UserDatesText.h"
#include "base/AtomicWrite.h"
#include "engine/CalendarTexts.h"
#include "engine/UserDates.h"
#include "platform/QtText.h"

using namespace Qt::StringLiterals;

namespace {

// What a list item keeps of its line: its number and its exact bytes, so
// that removing it finds it again.
constexpr int kLineNumberRole = Qt::UserRole;
constexpr int kLineBytesRole = Qt::UserRole + 1;

// The kinds of date, in the order the list offers them, with what goes in
// front of the date the user types.
struct Kind {
    QString caption;
    std::string prefix;
    QString example;
};
const Kind kKinds[] = {
    {u"公历"_s, "", u"05-20"_s},
    {u"农历"_s, std::string(lunar::kLunarPrefix), u"08-30"_s},
    {u"农历闰月"_s, std::string(lunar::kLunarPrefix) + std::string(lunar::kLeapMark), u"04-01"_s},
};

// How many of the skipped lines the note names; the tooltip names all.
constexpr std::size_t kProblemsNamed = 2;

QString ProblemText(const UserDateProblem& problem) {
    return u"第 %1 行：%2"_s.arg(problem.line).arg(QtText(problem.reason));
}

// Gives a control its object name and its place in pixels.
void Place(QWidget* widget, const QString& name, const QRect& place) {
    widget->setObjectName(name);
    widget->setGeometry(place);
}

} // namespace

UserDatesEditor::UserDatesEditor(QWidget* parent, ShowMessage showMessage)
    : QGroupBox(u"我的纪念日（生日等，显示节日时标在日历上）"_s, parent),
      showMessage_(std::move(showMessage)) {
    BuildControls();
    UpdateButtons();
}

void UserDatesEditor::BuildControls() {
    list_ = new QListWidget(this);
    Place(list_, u"lstUserDates"_s, QRect(12, 24, 300, 76));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setToolTip(u"dates.txt 中日历用到的条目，按文件中的顺序。"_s);
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });

    kind_ = new QComboBox(this);
    Place(kind_, u"cmbUserDateKind"_s, QRect(324, 24, 88, 22));
    for (const Kind& kind : kKinds) {
        kind_->addItem(kind.caption);
    }
    kind_->setToolTip(u"农历的生日在该月只有 29 天的年份记在廿九；闰月的生日在没有该闰月的"
                      u"年份记在同名的平月。"_s);
    date_ = new QLineEdit(this);
    Place(date_, u"txtUserDate"_s, QRect(418, 24, 104, 22));
    date_->setToolTip(u"公历：月-日（每年，如 05-20），或 年-月-日（只这一天，如 2026-10-01）；"
                      u"农历：月-日（如 08-30）。"_s);
    name_ = new QLineEdit(this);
    Place(name_, u"txtUserDateName"_s, QRect(324, 52, 198, 22));
    name_->setPlaceholderText(u"名称，如：妈妈生日"_s);
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { ShowKindHint(); });
    ShowKindHint();

    add_ = new QPushButton(u"添加[&D]"_s, this);
    Place(add_, u"cmdAddUserDate"_s, QRect(530, 23, 84, 24));
    connect(add_, &QPushButton::clicked, this, &UserDatesEditor::AddEntry);
    // Enter in either field adds, as the button does.
    for (QLineEdit* field : {date_, name_}) {
        connect(field, &QLineEdit::returnPressed, this, &UserDatesEditor::AddEntry);
    }
    remove_ = new QPushButton(u"删除[&R]"_s, this);
    Place(remove_, u"cmdRemoveUserDate"_s, QRect(530, 51, 84, 24));
    connect(remove_, &QPushButton::clicked, this, &UserDatesEditor::RemoveSelected);

    status_ = new QLabel(this);
    Place(status_, u"lblUserDates"_s, QRect(12, 104, 602, 18));
}

QList<QWidget*> UserDatesEditor::TabOrder() const {
    return {list_, kind_, date_, name_, add_, remove_};
}

void UserDatesEditor::ShowKindHint() {
    const int index = std::max(0, kind_->currentIndex());
    date_->setPlaceholderText(kKinds[index].example);
}

void UserDatesEditor::SetFile(std::filesystem::path file, std::function<void()> changed) {
    file_ = std::move(file);
    changed_ = std::move(changed);
    Reload();
}

void UserDatesEditor::Reload() {
    list_->clear();
    ShowStatus({}, {});
    readable_ = false;
    if (file_.empty()) {
        UpdateButtons();
        return;
    }
    std::string failure;
    const std::optional<std::string> text = ReadUserDatesText(file_, failure);
    if (!text) {
        // A file that could not be read whole is never written over.
        ShowStatus(QtText(failure) + u"，不能在这里修改。"_s, QtText(failure));
        UpdateButtons();
        return;
    }
    readable_ = true;
    const UserDateList dates = ParseUserDates(*text);
    for (const UserDate& entry : dates.dates) {
        const std::string_view line = LineOf(*text, entry.line).value_or(std::string_view());
        const std::string_view shown = line.substr(0, line.find('#'));
        auto* item = new QListWidgetItem(QtText(shown).trimmed(), list_);
        item->setData(kLineNumberRole, QVariant::fromValue<qulonglong>(entry.line));
        item->setData(kLineBytesRole, QByteArray(line.data(), static_cast<qsizetype>(line.size())));
    }
    if (dates.problems.empty()) {
        ShowStatus(dates.dates.empty() ? u"还没有条目。"_s
                                       : u"共 %1 条。"_s.arg(dates.dates.size()),
                   {});
    } else {
        // The lines the calendar cannot use stay in the file as they are;
        // the user sees which they are, to mend them in the file.
        QStringList named;
        QStringList all;
        for (std::size_t i = 0; i < dates.problems.size(); ++i) {
            all.append(ProblemText(dates.problems[i]));
            if (i < kProblemsNamed) {
                named.append(ProblemText(dates.problems[i]));
            }
        }
        ShowStatus(u"%1 行未用上，原样留在文件中：%2%3"_s.arg(dates.problems.size())
                       .arg(named.join(u"；"_s),
                            dates.problems.size() > kProblemsNamed ? u"……"_s : QString()),
                   u"dates.txt 中以下各行无法识别，日历没有用上；它们原样留在文件中，"
                   u"可用文本编辑器改正：\n"_s + all.join(u'\n'));
    }
    UpdateButtons();
}

void UserDatesEditor::ShowStatus(const QString& text, const QString& details) {
    // One line under the list; what does not fit is in the tooltip.
    const QString shown = status_->fontMetrics().elidedText(text, Qt::ElideRight, status_->width());
    status_->setText(shown);
    status_->setToolTip(details.isEmpty() && shown != text ? text : details);
}

void UserDatesEditor::UpdateButtons() {
    const bool usable = !file_.empty() && readable_;
    add_->setEnabled(usable);
    remove_->setEnabled(usable && !list_->selectedItems().isEmpty());
}

UserDatesEditor::Line UserDatesEditor::LineFromFields() const {
    const QString date = date_->text().trimmed();
    const QString name = name_->text().trimmed();
    if (date.isEmpty()) {
        return {{}, u"请填写日期，例如 %1。"_s.arg(date_->placeholderText())};
    }
    if (name.isEmpty()) {
        return {{}, u"请填写名称。"_s};
    }
    // "#" would start a comment and cut the name short.
    if (name.contains(u'#')) {
        return {{}, u"名称中不能有“#”。"_s};
    }
    const int index = std::max(0, kind_->currentIndex());
    const std::string line = kKinds[index].prefix + Utf8(date) + " " + Utf8(name);
    // The reader decides: what it would skip is refused here, with its
    // reason.
    const UserDateList parsed = ParseUserDates(line);
    if (!parsed.problems.empty()) {
        return {{}, u"“%1”不能添加：%2。"_s.arg(QtText(line), QtText(parsed.problems[0].reason))};
    }
    if (parsed.dates.size() != 1 || parsed.dates[0].name != Utf8(name)) {
        return {{}, u"“%1”不能添加。"_s.arg(QtText(line))};
    }
    return {line, {}};
}

void UserDatesEditor::AddEntry() {
    if (file_.empty() || !readable_) {
        return;
    }
    const Line line = LineFromFields();
    if (!line.problem.isEmpty()) {
        showMessage_(QMessageBox::Warning, line.problem);
        return;
    }
    // The file as it is now: it may have been edited outside since.
    std::string failure;
    const std::optional<std::string> text = ReadUserDatesText(file_, failure);
    if (!text) {
        showMessage_(QMessageBox::Warning, QtText(failure) + u"\n没有添加。"_s);
        Reload();
        return;
    }
    const std::string added = WithLineAdded(*text, line.text);
    if (added.size() > kUserDatesMaxBytes) {
        showMessage_(QMessageBox::Warning, u"dates.txt 已到 1 MB 的大小上限，没有添加。"_s);
        return;
    }
    if (const QString problem = Write(added); !problem.isEmpty()) {
        showMessage_(QMessageBox::Warning, problem);
        return;
    }
    date_->clear();
    name_->clear();
    Reload();
    list_->setCurrentRow(list_->count() - 1);
    if (changed_) {
        changed_();
    }
}

void UserDatesEditor::RemoveSelected() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (file_.empty() || !readable_ || selected.isEmpty()) {
        return;
    }
    const QListWidgetItem* item = selected.first();
    const auto number = static_cast<std::size_t>(item->data(kLineNumberRole).toULongLong());
    const QByteArray bytes = item->data(kLineBytesRole).toByteArray();
    const int row = list_->row(item);
    std::string failure;
    const std::optional<std::string> text = ReadUserDatesText(file_, failure);
    if (!text) {
        showMessage_(QMessageBox::Warning, QtText(failure) + u"\n没有删除。"_s);
        Reload();
        return;
    }
    const std::optional<std::string> removed =
        WithLineRemoved(*text, number, std::string_view(bytes.constData(), bytes.size()));
    if (!removed) {
        showMessage_(QMessageBox::Information,
                     u"这一条已不在 dates.txt 中（文件在别处改过），列表已按文件更新。"_s);
        Reload();
        return;
    }
    if (const QString problem = Write(*removed); !problem.isEmpty()) {
        showMessage_(QMessageBox::Warning, problem);
        return;
    }
    Reload();
    list_->setCurrentRow(std::min(row, list_->count() - 1));
    if (changed_) {
        changed_();
    }
}

QString UserDatesEditor::Write(const std::string& text) {
    // A settings folder never written to yet is made now; one that cannot
    // be made fails the write, which says why.
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    AtomicWriteOptions options;
    // A dates.txt kept elsewhere and linked here stays linked.
    options.link = FinalLink::Follow;
    options.keepPermissions = true;
    const WriteOutcome written = WriteAtomically(file_, text, options);
    if (written) {
        return {};
    }
    return QtText(WriteFailureText(written, file_.string()));
}
