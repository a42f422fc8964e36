#pragma once

#include <QFrame>
#include <QRect>
#include <functional>
#include <optional>

class QImage;

// Picture2: the background picture at its natural size inside a 2-pixel
// sunken border. Its canvas is where the calendar box and the tip labels
// live; a right-button release on the canvas itself (not on a child) asks
// for the options menu.
//
// The picture is shown one picture pixel on one device pixel, so it stays
// sharp on a screen that scales: there the canvas is smaller in the screen's
// scaled units than the picture is in pixels.
//
// The part of the picture the desktop will show may be marked: what falls
// outside it is dimmed, and a thin light line runs round it, just outside.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    static constexpr int kBorderPx = 2;

    explicit PictureBox(QWidget* parent);

    // The widget children (box, labels) go on this, in picture coordinates.
    QWidget* Canvas() const;

    // Shows `image` (kept by the caller) and takes its size.
    void SetImage(const QImage* image);

    // Takes the size anew after the screen's scale changed.
    void Relayout();

    // The part the desktop shows, in picture pixels; nothing: all of it.
    void SetVisiblePart(std::optional<QRect> pixels);
    std::optional<QRect> VisiblePart() const;

    std::function<void(QPoint globalPos)> onRightButtonUp;

private:
    class PictureCanvas;
    PictureCanvas* canvas_;
};
