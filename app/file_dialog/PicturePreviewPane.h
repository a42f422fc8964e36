#pragma once

#include <QFrame>
#include <QSize>
#include <QString>
#include <QTimer>

class QLabel;

// The picture dialog's preview: the selected file shown small, with its
// size and format underneath, or why it cannot be used as a picture. A
// large photo is decoded straight to the preview's size, and a run of
// selections (arrow keys held down in a folder of photos) is previewed
// once it comes to rest, so the dialog stays quick.
class PicturePreviewPane : public QFrame {
    Q_OBJECT
public:
    // The room for the picture, in the screen's units.
    static constexpr QSize kPictureRoom = QSize(256, 192);

    explicit PicturePreviewPane(QWidget* parent);

    // Shows the file at path at once; a folder or nothing clears the pane.
    void Show(const QString& path);
    // Shows it when no other file has been selected for a moment.
    void ShowSoon(const QString& path);

    // The file shown last, "" when none.
    const QString& Shown() const { return shown_; }

private:
    QLabel* picture_ = nullptr;
    QLabel* caption_ = nullptr;
    QTimer settle_;
    QString pending_;
    QString shown_;
};
