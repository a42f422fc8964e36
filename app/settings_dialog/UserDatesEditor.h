#pragma once

#include <QGroupBox>
#include <QMessageBox>
#include <QString>

#include <filesystem>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "我的纪念日": the user's own dates (dates.txt beside config.ini) in the
// settings dialog. It lists the entries the calendar uses, adds one from a
// kind (公历, 农历, 农历闰月), a date and a name, and removes the selected
// one. Each change goes to the file at once, written whole under a
// temporary name and renamed into place, and only the line concerned
// changes: comments, blank lines and lines the reader skips stay as the user
// wrote them. Those skipped lines are named under the list.
//
// Controls, by object name: "lstUserDates", "cmbUserDateKind",
// "txtUserDate", "txtUserDateName", "cmdAddUserDate", "cmdRemoveUserDate",
// "lblUserDates".
class UserDatesEditor : public QGroupBox {
public:
    using ShowMessage = std::function<void(QMessageBox::Icon icon, const QString& text)>;

    // Without a file (SetFile) the editor lists nothing and adds nothing.
    UserDatesEditor(QWidget* parent, ShowMessage showMessage);

    // The file to edit, read now; `changed` runs after each change written.
    void SetFile(std::filesystem::path file, std::function<void()> changed);
    // Reads the file again (it may have been edited outside).
    void Reload();

    // The controls in the order Tab visits them.
    QList<QWidget*> TabOrder() const;

    // "添加" and "删除", as the buttons run them.
    void AddEntry();
    void RemoveSelected();

    // The line the fields describe ("农历08-30 妈妈生日"), or the reason
    // there is none.
    struct Line {
        std::string text;
        QString problem;
    };
    Line LineFromFields() const;

private:
    void BuildControls();
    void ShowKindHint();
    void UpdateButtons();
    // The line under the list, and what its tooltip adds.
    void ShowStatus(const QString& text, const QString& details);
    // Writes the text; the reason in Chinese when that failed, else "".
    QString Write(const std::string& text);

    ShowMessage showMessage_;
    std::filesystem::path file_;
    std::function<void()> changed_;
    // Whether the file was read whole, so that a write keeps all of it.
    bool readable_ = false;

    QListWidget* list_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QLabel* status_ = nullptr;
};
