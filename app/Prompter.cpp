#include "app/Prompter.h"

#include "app/settings_dialog/ProgramMessageBox.h"

bool MessageBoxPrompter::AskYesNo(const QString& text) {
    // Enter answers Yes, which is what the user came for; Esc answers No.
    return ShowProgramMessage(parent_, QMessageBox::Information, text,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                              QMessageBox::No) != QMessageBox::No;
}

void MessageBoxPrompter::Inform(const QString& text) {
    ShowProgramMessage(parent_, QMessageBox::Information, text);
}

void MessageBoxPrompter::Warn(const QString& text) {
    ShowProgramMessage(parent_, QMessageBox::Warning, text);
}

void MessageBoxPrompter::Fail(const QString& text) {
    ShowProgramMessage(parent_, QMessageBox::Critical, text);
}
