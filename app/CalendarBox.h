#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "wallpaper/BoxPlacement.h"
#include "wallpaper/VisiblePart.h"

class QImage;

// Pic1: the calendar box over the picture. Its place and size live in twips
// (the unit config.ini and the wallpaper drawing use); the widget's geometry
// follows from them. After SetThickFrame it has a sizing border of its own,
// with resize cursors at its edges and corners; the border belongs to the
// outer size, so the drawable inner area shrinks by it.
//
// The picture under the box is shown at its own pixels on the screen's
// device pixels, so on a screen that scales by 2 one picture pixel is half a
// widget pixel. Twips always count picture pixels (15 twips each): pointer
// positions are taken in device pixels, so dragging and resizing move the
// box by exact multiples of 15 twips whatever the scale.
//
// Mouse input inside the inner area is handed to the owner in inner twips,
// the way the main window's drag logic expects it. With the keyboard focus,
// the arrow keys move the box by one picture pixel (ten with Shift) and
// Ctrl with the arrows changes its width and height.
//
// Bounds, when set (the part of the picture the desktop shows), stop the
// arrow keys and the sizing border at their edges; placing the box through
// the Set functions is not bounded.
class CalendarBox : public QWidget {
    Q_OBJECT
public:
    explicit CalendarBox(QWidget* parent);

    BoxTwips Geometry() const { return box_; }
    void SetLeft(double twips);
    void SetTop(double twips);
    void SetWidth(double twips);
    void SetHeight(double twips);

    // Gives the box its sizing border; the outer size stays.
    void SetThickFrame();
    bool HasThickFrame() const { return framed_; }

    // The drawable area inside the border, in twips and in picture pixels.
    double InnerWidth() const;
    double InnerHeight() const;
    QSize InnerPixels() const;

    // The smallest width or height the border allows, in twips.
    double MinimumTwips() const;

    // The smallest size the calendar's texts allow (MinimumBoxSize): the
    // mouse and the keyboard do not make the box smaller than that. Setting
    // it leaves the box's size alone: the main window grows a smaller box
    // itself, within the picture.
    void SetContentMinimum(double width, double height);
    double MinimumWidth() const;
    double MinimumHeight() const;

    // What the inner area shows (the preview drawn by the owner, in picture
    // pixels).
    void SetContent(const QImage* image);

    // Places the widget anew from the twips, after the screen's scale changed.
    void Relayout() { Sync(false); }

    // Where the keyboard and the sizing border may take the box, in picture
    // pixels; nothing: anywhere.
    void SetBounds(std::optional<PictureRect> bounds) { bounds_ = bounds; }

    std::function<void(Qt::MouseButton button, double x, double y)> onMouseDown;
    std::function<void(Qt::MouseButtons buttons, double x, double y)> onMouseMove;
    // Runs after every change of the box's size.
    std::function<void()> onResize;
    // Runs after the keyboard moved or resized the box.
    std::function<void()> onKeyboardChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum Edge { None = 0, Left = 1, Right = 2, Top = 4, Bottom = 8 };

    // The largest box: the preview is an image of the box's size, redrawn at
    // every resize step, and a mistyped config.ini must not make it gigabytes.
    static constexpr double kMaximumTwips = 8192 * kTwipsPerPixel;

    int BorderPx() const { return framed_ ? kSizingBorderPx : 0; }
    double Ratio() const;
    // The box's edges in picture pixels, as the wallpaper drawing has them.
    QRect PicturePixels() const;
    // A pointer position in the widget, in twips inside the inner area.
    QPointF InnerTwipsAt(QPointF widgetPos) const;
    int EdgesAt(QPointF pos) const;
    // A resize through the border (edges moved from start to next) held
    // within the bounds: the moving edges stop at them.
    BoxTwips ResizedWithinBounds(const BoxTwips& start, BoxTwips next, int edges) const;
    void UpdateCursor(int edges);
    void Sync(bool sizeChanged);

    BoxTwips box_;
    std::optional<PictureRect> bounds_;
    bool framed_ = false;
    double contentWidth_ = 0;
    double contentHeight_ = 0;
    const QImage* content_ = nullptr;

    // A resize through the border in progress.
    int resizeEdges_ = None;
    QPointF resizeStart_;
    BoxTwips resizeStartBox_;
};
