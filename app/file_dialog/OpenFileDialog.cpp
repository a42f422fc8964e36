#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "app/file_dialog/OpenFile.h"

using namespace Qt::StringLiterals;

OpenFile::Runner QFileDialogRunner() {
    return [](const OpenFile& state) -> std::optional<QString> {
        QFileDialog dialog(nullptr, state.DialogTitle, state.DialogInitDir);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Qt's own dialog: it looks and behaves the same on every desktop, and
        // it never asks before an existing file is named or adds an extension.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // Filters show their descriptions only, as they always have.
        dialog.setOption(QFileDialog::HideNameFilterDetails);

        QStringList filters;
        for (const OpenFile::FilterEntry& entry : state.DialogFilter) {
            // "*.*" means every file, as it always has on Windows; Qt would
            // take it literally and hide names without a dot.
            const QString pattern = entry.pattern == u"*.*"_s ? u"*"_s : entry.pattern;
            filters << entry.description + u" ("_s + pattern + u')';
        }
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            dialog.selectNameFilter(filters.first());
        }
        if (!state.DialogFileName.isEmpty()) {
            const QFileInfo name(state.DialogFileName);
            if (name.isAbsolute()) {
                dialog.setDirectory(name.absolutePath());
            }
            dialog.selectFile(name.fileName());
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().first();
    };
}
