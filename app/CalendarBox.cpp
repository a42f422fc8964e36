#include "app/CalendarBox.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/TwipMapping.h"

namespace {

// Colours of the sizing border. They do not follow the desktop style: the
// border must stand out on any picture, light or dark, so a light band
// carries dark handles and a dark outline surrounds it all.
const QColor kBand(0xe4, 0xe4, 0xe4);
const QColor kBevelLight(Qt::white);
const QColor kBevelDark(0x9a, 0x9a, 0x9a);
const QColor kOutline(0x20, 0x20, 0x20);
const QColor kHandle(0x40, 0x40, 0x40);
const QColor kFocusHandle(0x1a, 0x5f, 0xb4);

} // namespace

CalendarBox::CalendarBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    Sync(true);
}

void CalendarBox::SetLeft(double twips) {
    box_.left = twips;
    Sync(false);
}

void CalendarBox::SetTop(double twips) {
    box_.top = twips;
    Sync(false);
}

void CalendarBox::SetWidth(double twips) {
    box_.width = std::clamp(twips, MinimumTwips(), kMaximumTwips);
    Sync(true);
}

void CalendarBox::SetHeight(double twips) {
    box_.height = std::clamp(twips, MinimumTwips(), kMaximumTwips);
    Sync(true);
}

void CalendarBox::SetContentMinimum(double width, double height) {
    contentWidth_ = std::min(width, kMaximumTwips);
    contentHeight_ = std::min(height, kMaximumTwips);
}

double CalendarBox::MinimumWidth() const {
    return std::max(MinimumTwips(), contentWidth_);
}

double CalendarBox::MinimumHeight() const {
    return std::max(MinimumTwips(), contentHeight_);
}

void CalendarBox::SetThickFrame() {
    framed_ = true;
    // The smallest box the border allows: the border on both sides plus one pixel.
    box_.width = std::max(box_.width, MinimumTwips());
    box_.height = std::max(box_.height, MinimumTwips());
    Sync(true);
}

double CalendarBox::MinimumTwips() const {
    return (2 * BorderPx() + 1) * kTwipsPerPixel;
}

double CalendarBox::InnerWidth() const {
    return framed_ ? InnerTwips(box_.width) : box_.width;
}

double CalendarBox::InnerHeight() const {
    return framed_ ? InnerTwips(box_.height) : box_.height;
}

QSize CalendarBox::InnerPixels() const {
    const QRect pixels = PicturePixels();
    return QSize(std::max(1, pixels.width() - 2 * BorderPx()),
                 std::max(1, pixels.height() - 2 * BorderPx()));
}

void CalendarBox::SetContent(const QImage* image) {
    content_ = image;
    update();
}

double CalendarBox::Ratio() const {
    return std::max(1e-3, devicePixelRatioF());
}

QRect CalendarBox::PicturePixels() const {
    // Both edges go through the same twips-to-pixel step as the wallpaper
    // drawing, so the box covers exactly the pixels the calendar will.
    const int left = PixelFromTwips(box_.left);
    const int top = PixelFromTwips(box_.top);
    const int right = std::max(PixelFromTwips(box_.left + box_.width), left + 1);
    const int bottom = std::max(PixelFromTwips(box_.top + box_.height), top + 1);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void CalendarBox::Sync(bool sizeChanged) {
    // Picture pixels are device pixels; the widget lives in the screen's
    // scaled units and covers the nearest whole ones.
    const QRect pixels = PicturePixels();
    const double ratio = Ratio();
    const int left = qRound(pixels.left() / ratio);
    const int top = qRound(pixels.top() / ratio);
    const int right = std::max(qRound((pixels.right() + 1) / ratio), left + 1);
    const int bottom = std::max(qRound((pixels.bottom() + 1) / ratio), top + 1);
    setGeometry(left, top, right - left, bottom - top);
    update();
    if (sizeChanged && onResize) {
        onResize();
    }
}

QPointF CalendarBox::InnerTwipsAt(QPointF widgetPos) const {
    const QRect pixels = PicturePixels();
    const QPointF onPicture = (QPointF(pos()) + widgetPos) * Ratio();
    const QPointF inner =
        onPicture - QPointF(pixels.left() + BorderPx(), pixels.top() + BorderPx());
    return inner * kTwipsPerPixel;
}

void CalendarBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn in device pixels, which are the picture's pixels: the border and
    // the preview land on the very pixels the wallpaper has them on.
    const double ratio = Ratio();
    const QRect pixels = PicturePixels();
    painter.scale(1 / ratio, 1 / ratio);
    painter.translate(QPointF(pos()) * -ratio + QPointF(pixels.topLeft()));
    const QRect all(QPoint(0, 0), pixels.size());
    const int border = BorderPx();
    if (framed_) {
        painter.fillRect(all, kBand);
        // A raised frame, inside a dark outline.
        const QRect bevel = all.adjusted(1, 1, -1, -1);
        painter.setPen(kBevelLight);
        painter.drawLine(bevel.topLeft(), bevel.topRight());
        painter.drawLine(bevel.topLeft(), bevel.bottomLeft());
        painter.setPen(kBevelDark);
        painter.drawLine(bevel.bottomLeft(), bevel.bottomRight());
        painter.drawLine(bevel.topRight(), bevel.bottomRight());
        // Handles at the corners and the middle of each edge; blue while the
        // arrow keys move the box.
        const QColor handle = hasFocus() ? kFocusHandle : kHandle;
        const int length = std::min({3 * border, all.width() / 3, all.height() / 3});
        const int w = all.width();
        const int h = all.height();
        for (const int x : {0, (w - length) / 2, w - length}) {
            painter.fillRect(QRect(x, 0, length, border), handle);
            painter.fillRect(QRect(x, h - border, length, border), handle);
        }
        for (const int y : {0, (h - length) / 2, h - length}) {
            painter.fillRect(QRect(0, y, border, length), handle);
            painter.fillRect(QRect(w - border, y, border, length), handle);
        }
        painter.setPen(kOutline);
        painter.drawRect(all.adjusted(0, 0, -1, -1));
    }
    const QRect inner = all.adjusted(border, border, -border, -border);
    painter.fillRect(inner, Qt::white);
    if (content_ != nullptr) {
        painter.setClipRect(inner);
        painter.drawImage(inner.topLeft(), *content_);
    }
}

BoxTwips CalendarBox::ResizedWithinBounds(const BoxTwips& start, BoxTwips next, int edges) const {
    if (!bounds_ || !LiesInside(start, *bounds_)) {
        return next;
    }
    const BoxTwips area = ReachOf(*bounds_);
    const double right = start.left + start.width;
    const double bottom = start.top + start.height;
    if (edges & Right) {
        next.width = std::min(next.width, area.left + area.width - start.left);
    }
    if (edges & Bottom) {
        next.height = std::min(next.height, area.top + area.height - start.top);
    }
    if (edges & Left) {
        next.width = std::min(next.width, right - area.left);
        next.left = right - next.width;
    }
    if (edges & Top) {
        next.height = std::min(next.height, bottom - area.top);
        next.top = bottom - next.height;
    }
    return next;
}

int CalendarBox::EdgesAt(QPointF pos) const {
    if (!framed_) {
        return None;
    }
    // The hit zone is the border, and never narrower than three screen
    // pixels, so a scaled screen keeps a border one can hit.
    const double ratio = Ratio();
    const QRect pixels = PicturePixels();
    const QPointF at = (QPointF(this->pos()) + pos) * ratio - QPointF(pixels.topLeft());
    const double zone = std::max<double>(BorderPx(), 3 * ratio);
    int edges = None;
    if (at.x() < zone) {
        edges |= Left;
    } else if (at.x() >= pixels.width() - zone) {
        edges |= Right;
    }
    if (at.y() < zone) {
        edges |= Top;
    } else if (at.y() >= pixels.height() - zone) {
        edges |= Bottom;
    }
    return edges;
}

void CalendarBox::UpdateCursor(int edges) {
    const bool horizontal = edges & (Left | Right);
    const bool vertical = edges & (Top | Bottom);
    if (horizontal && vertical) {
        const bool falling = (edges == (Left | Top)) || (edges == (Right | Bottom));
        setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    } else if (horizontal) {
        setCursor(Qt::SizeHorCursor);
    } else if (vertical) {
        setCursor(Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
}

void CalendarBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
    const int edges = EdgesAt(event->position());
    if (edges != None) {
        if (event->button() == Qt::LeftButton) {
            resizeEdges_ = edges;
            resizeStart_ = event->globalPosition();
            resizeStartBox_ = box_;
        }
        return;
    }
    if (onMouseDown) {
        const QPointF inner = InnerTwipsAt(event->position());
        onMouseDown(event->button(), inner.x(), inner.y());
    }
}

void CalendarBox::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (resizeEdges_ != None) {
        if (!(event->buttons() & Qt::LeftButton)) {
            resizeEdges_ = None;
            return;
        }
        // Screen units to picture pixels to twips: whole device pixels make
        // whole multiples of 15 twips.
        const QPointF moved = (event->globalPosition() - resizeStart_) * Ratio() * kTwipsPerPixel;
        // A box already smaller than its texts need keeps its size: it only
        // refuses to shrink further.
        const double least = std::min(MinimumWidth(), resizeStartBox_.width);
        const double lowest = std::min(MinimumHeight(), resizeStartBox_.height);
        BoxTwips next = resizeStartBox_;
        if (resizeEdges_ & Right) {
            next.width = std::clamp(resizeStartBox_.width + moved.x(), least, kMaximumTwips);
        }
        if (resizeEdges_ & Bottom) {
            next.height = std::clamp(resizeStartBox_.height + moved.y(), lowest, kMaximumTwips);
        }
        if (resizeEdges_ & Left) {
            next.width = std::clamp(resizeStartBox_.width - moved.x(), least, kMaximumTwips);
            next.left = resizeStartBox_.left + resizeStartBox_.width - next.width;
        }
        if (resizeEdges_ & Top) {
            next.height = std::clamp(resizeStartBox_.height - moved.y(), lowest, kMaximumTwips);
            next.top = resizeStartBox_.top + resizeStartBox_.height - next.height;
        }
        next = ResizedWithinBounds(resizeStartBox_, next, resizeEdges_);
        const bool sizeChanged = next.width != box_.width || next.height != box_.height;
        box_ = next;
        Sync(sizeChanged);
        return;
    }
    if (event->buttons() == Qt::NoButton) {
        UpdateCursor(EdgesAt(event->position()));
    }
    if (onMouseMove) {
        const QPointF inner = InnerTwipsAt(event->position());
        onMouseMove(event->buttons(), inner.x(), inner.y());
    }
}

void CalendarBox::mouseReleaseEvent(QMouseEvent* event) {
    // The box keeps its clicks to itself: a right click on it must not reach
    // the picture underneath, which would open the options menu.
    event->accept();
    if (event->button() == Qt::LeftButton) {
        resizeEdges_ = None;
    }
}

void CalendarBox::contextMenuEvent(QContextMenuEvent* event) {
    // Nor does the context menu request of a right click on the box.
    event->accept();
}

void CalendarBox::keyPressEvent(QKeyEvent* event) {
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier)) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    const double step = (modifiers & Qt::ShiftModifier ? 10 : 1) * kTwipsPerPixel;
    if (modifiers & Qt::ControlModifier) {
        // Ctrl: the right and bottom edges move, the box's place stays.
        const BoxTwips before = box_;
        BoxTwips next = box_;
        next.width = std::clamp(box_.width + dx * step, std::min(MinimumWidth(), box_.width),
                                kMaximumTwips);
        next.height = std::clamp(box_.height + dy * step, std::min(MinimumHeight(), box_.height),
                                 kMaximumTwips);
        box_ = ResizedWithinBounds(before, next, Right | Bottom);
        Sync(box_ != before);
    } else {
        BoxTwips next = box_;
        next.left += dx * step;
        next.top += dy * step;
        // A step that would cross the edge of the bounds ends at it; a box
        // that lies partly outside them (the bounds just changed) is left
        // for its owner to bring in.
        if (bounds_ && LiesInside(box_, *bounds_)) {
            next = KeptInside(next, *bounds_);
        }
        box_ = next;
        Sync(false);
    }
    if (onKeyboardChange) {
        onKeyboardChange();
    }
}
