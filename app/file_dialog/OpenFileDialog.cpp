#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QScreen>
#include <QStringList>
#include <QTreeView>

#include "app/file_dialog/OpenFile.h"
#include "app/file_dialog/PicturePreviewPane.h"

using namespace Qt::StringLiterals;

namespace {

// The detail view's type column shows the system's descriptions ("Folder",
// "JPEG image") in the system's language, not ours; the filter already says
// what kind of file is listed.
void HideTypeColumn(QFileDialog& dialog) {
    constexpr int kTypeColumn = 2;
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        view->header()->setSectionHidden(kTypeColumn, true);
    }
}

// A preview of the selected picture to the right of the list and the name
// fields; the dialog grows by its width.
void AddPreview(QFileDialog& dialog, const PreviewLoader& preview) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid == nullptr) {
        return;
    }
    auto* pane = new PicturePreviewPane(preview, &dialog);
    grid->addWidget(pane, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, pane, &PicturePreviewPane::ShowSoon);
    dialog.resize(QSize(dialog.width() + pane->sizeHint().width(), dialog.height())
                      .boundedTo(dialog.screen()->availableSize()));
}

} // namespace

OpenFile::Runner QFileDialogRunner(PreviewLoader preview) {
    return [preview](const OpenFile& state) -> std::optional<QString> {
        QFileDialog dialog(nullptr, state.DialogTitle, state.DialogInitDir);
        // Qt's own dialog: it looks and behaves the same on every desktop.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Wide enough for the names, sizes and dates side by side.
        dialog.resize(QSize(820, 520).boundedTo(dialog.screen()->availableSize()));
        if (state.DialogMode == OpenFile::Mode::Save) {
            // A new name is fine, an existing file is replaced only after the
            // user agreed; no extension is added to what was typed.
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setLabelText(QFileDialog::Accept, u"保存"_s);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
            dialog.setLabelText(QFileDialog::Accept, u"打开"_s);
            if (state.DialogMode == OpenFile::Mode::OpenPicture && preview) {
                AddPreview(dialog, preview);
            }
        }
        dialog.setLabelText(QFileDialog::Reject, u"取消"_s);
        dialog.setLabelText(QFileDialog::LookIn, u"查找范围："_s);
        dialog.setLabelText(QFileDialog::FileName, u"文件名："_s);
        dialog.setLabelText(QFileDialog::FileType, u"文件类型："_s);
        // Filters show their descriptions only.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        HideTypeColumn(dialog);

        QStringList filters;
        for (const OpenFile::FilterEntry& entry : state.DialogFilter) {
            // "*.*" means every file; Qt would take it literally and hide
            // names without a dot.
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
