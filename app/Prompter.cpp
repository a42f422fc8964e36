#include "app/Prompter.h"

#include <QMessageBox>

#include "app/AppInfo.h"

bool MessageBoxPrompter::AskYesNo(const QString& text) {
    QMessageBox box(QMessageBox::Information, AppInfo::Title(), text,
                    QMessageBox::Yes | QMessageBox::No, parent_);
    return box.exec() != QMessageBox::No;
}

void MessageBoxPrompter::Inform(const QString& text) {
    QMessageBox::information(parent_, AppInfo::Title(), text);
}

void MessageBoxPrompter::Warn(const QString& text) {
    QMessageBox::warning(parent_, AppInfo::Title(), text);
}

void MessageBoxPrompter::Fail(const QString& text) {
    QMessageBox::critical(parent_, AppInfo::Title(), text);
}
