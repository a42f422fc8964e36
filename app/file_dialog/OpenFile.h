#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

// The program's file dialog and the state of its last use.
//
// Each caller sets every field before it shows the dialog, so a dialog
// always opens with its own title, filter, folder and kind, whatever was
// shown the time before; only DialogFileName carries the answer back.
class OpenFile {
public:
    struct FilterEntry {
        QString description;
        QString pattern; // one or more patterns separated by blanks
        friend bool operator==(const FilterEntry&, const FilterEntry&) = default;
    };

    // Open: pick an existing file. OpenPicture: the same for a picture, with
    // the selected file shown small beside the list. Save: name a file to
    // write, new or not; the button says "保存" and an existing file is only
    // replaced after the user agreed.
    enum class Mode { Open, OpenPicture, Save };

    // Shows a modal dialog for the current state and returns the chosen full
    // path, or nothing when the user cancelled.
    using Runner = std::function<std::optional<QString>(const OpenFile&)>;

    explicit OpenFile(Runner runner) : runner_(std::move(runner)) {}

    Mode DialogMode = Mode::Open;
    QList<FilterEntry> DialogFilter; // the first entry is selected at opening
    QString DialogInitDir;           // folder the dialog opens in
    QString DialogTitle;             // empty: the dialog's default title
    QString DialogFileName;          // in: the name shown; out: the chosen path or ""

    // Runs the dialog; DialogFileName becomes the chosen path, or "" on cancel.
    void ShowOpenFileDialog();

private:
    Runner runner_;
};

// What the picture dialog shows of the selected file: the picture within
// the bounds asked for and a line under it, or no picture and why not.
struct FilePreview {
    QImage picture;
    QString caption;
};
// Reads a file for the preview; the bounds are in device pixels.
using PreviewLoader = std::function<FilePreview(const QString& path, QSize bounds)>;

// The real dialog: Qt's own file dialog, with its buttons and labels in
// Chinese; for a picture, with a preview of the selected file read by
// `preview` (PicturePreviewPane), when one is given.
OpenFile::Runner QFileDialogRunner(PreviewLoader preview = {});
