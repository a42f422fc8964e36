#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The program's one file dialog and the state it keeps for the whole run.
//
// Callers set only what they need before showing it; everything else stays
// from the last use. So after a wallpaper was saved through the dialog, the
// picture command opens it with the wallpaper's title, folder and path.
class OpenFile {
public:
    struct FilterEntry {
        QString description;
        QString pattern;
        friend bool operator==(const FilterEntry&, const FilterEntry&) = default;
    };

    // Shows a modal dialog for the current state and returns the chosen full
    // path, or nothing when the user cancelled.
    using Runner = std::function<std::optional<QString>(const OpenFile&)>;

    explicit OpenFile(Runner runner) : runner_(std::move(runner)) {}

    QList<FilterEntry> DialogFilter; // the first entry is selected at opening
    QString DialogInitDir;           // folder the dialog opens in
    QString DialogTitle;             // empty: the dialog's default title
    QString DialogFileName;          // in: the name shown; out: the chosen path or ""

    // Runs the dialog; DialogFileName becomes the chosen path, or "" on cancel.
    void ShowOpenFileDialog();

private:
    Runner runner_;
};

// The real dialog: a QFileDialog that also accepts names that do not exist
// yet, since the same dialog picks the file a wallpaper is saved to.
OpenFile::Runner QFileDialogRunner();
