#pragma once

#include <QFrame>
#include <QSize>
#include <QString>
#include <QTimer>

#include "app/file_dialog/OpenFile.h"

class QLabel;

// The picture dialog's preview: the selected file shown small, with a line
// underneath (its size and format, or why it cannot be used as a picture),
// as the loader gives them. A run of selections (arrow keys held down in a
// folder of photos) is previewed once it comes to rest, so the dialog
// stays quick.
class PicturePreviewPane : public QFrame {
    Q_OBJECT
public:
    // The room for the picture, in the screen's units.
    static constexpr QSize kPictureRoom = QSize(256, 192);

    PicturePreviewPane(PreviewLoader load, QWidget* parent);

    // Shows the file at path at once; a folder or nothing clears the pane.
    void Show(const QString& path);
    // Shows it when no other file has been selected for a moment.
    void ShowSoon(const QString& path);

    // The file shown last, "" when none.
    const QString& Shown() const { return shown_; }

private:
    PreviewLoader load_;
    QLabel* picture_ = nullptr;
    QLabel* caption_ = nullptr;
    QTimer settle_;
    QString pending_;
    QString shown_;
};
