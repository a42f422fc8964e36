#include "app/file_dialog/OpenFile.h"

void OpenFile::ShowOpenFileDialog() {
    const std::optional<QString> chosen = runner_ ? runner_(*this) : std::nullopt;
    DialogFileName = chosen.value_or(QString());
}
