#include "app/CalendarBox.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/TwipMapping.h"

CalendarBox::CalendarBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    return QSize(std::max(1, width() - 2 * BorderPx()), std::max(1, height() - 2 * BorderPx()));
}

void CalendarBox::SetContent(const QImage* image) {
    content_ = image;
    update();
}

void CalendarBox::Sync(bool sizeChanged) {
    // Both edges go through the same twips-to-pixel step as the wallpaper
    // drawing, so the box covers exactly the pixels the calendar will.
    const int left = PixelFromTwips(box_.left);
    const int top = PixelFromTwips(box_.top);
    const int right = std::max(PixelFromTwips(box_.left + box_.width), left + 1);
    const int bottom = std::max(PixelFromTwips(box_.top + box_.height), top + 1);
    setGeometry(left, top, right - left, bottom - top);
    if (sizeChanged && onResize) {
        onResize();
    }
}

void CalendarBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect();
    if (framed_) {
        // A raised sizing frame in the window colours.
        painter.fillRect(all, palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(all.topLeft(), all.topRight());
        painter.drawLine(all.topLeft(), all.bottomLeft());
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(all.bottomLeft(), all.bottomRight());
        painter.drawLine(all.topRight(), all.bottomRight());
    }
    const QRect inner = all.adjusted(BorderPx(), BorderPx(), -BorderPx(), -BorderPx());
    painter.fillRect(inner, Qt::white);
    if (content_ != nullptr) {
        painter.setClipRect(inner);
        painter.drawImage(inner.topLeft(), *content_);
    }
}

int CalendarBox::EdgesAt(QPoint pos) const {
    if (!framed_) {
        return None;
    }
    const int border = BorderPx();
    int edges = None;
    if (pos.x() < border) {
        edges |= Left;
    } else if (pos.x() >= width() - border) {
        edges |= Right;
    }
    if (pos.y() < border) {
        edges |= Top;
    } else if (pos.y() >= height() - border) {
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
    const QPoint pos = event->position().toPoint();
    const int edges = EdgesAt(pos);
    if (edges != None) {
        if (event->button() == Qt::LeftButton) {
            resizeEdges_ = edges;
            resizeStart_ = event->globalPosition();
            resizeStartBox_ = box_;
        }
        return;
    }
    if (onMouseDown) {
        const QPointF inner = event->position() - QPointF(BorderPx(), BorderPx());
        onMouseDown(event->button(), inner.x() * kTwipsPerPixel, inner.y() * kTwipsPerPixel);
    }
}

void CalendarBox::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (resizeEdges_ != None) {
        if (!(event->buttons() & Qt::LeftButton)) {
            resizeEdges_ = None;
            return;
        }
        const QPointF moved = (event->globalPosition() - resizeStart_) * kTwipsPerPixel;
        const double minimum = MinimumTwips();
        BoxTwips next = resizeStartBox_;
        if (resizeEdges_ & Right) {
            next.width = std::clamp(resizeStartBox_.width + moved.x(), minimum, kMaximumTwips);
        }
        if (resizeEdges_ & Bottom) {
            next.height = std::clamp(resizeStartBox_.height + moved.y(), minimum, kMaximumTwips);
        }
        if (resizeEdges_ & Left) {
            next.width = std::clamp(resizeStartBox_.width - moved.x(), minimum, kMaximumTwips);
            next.left = resizeStartBox_.left + resizeStartBox_.width - next.width;
        }
        if (resizeEdges_ & Top) {
            next.height = std::clamp(resizeStartBox_.height - moved.y(), minimum, kMaximumTwips);
            next.top = resizeStartBox_.top + resizeStartBox_.height - next.height;
        }
        const bool sizeChanged = next.width != box_.width || next.height != box_.height;
        box_ = next;
        Sync(sizeChanged);
        return;
    }
    if (event->buttons() == Qt::NoButton) {
        UpdateCursor(EdgesAt(event->position().toPoint()));
    }
    if (onMouseMove) {
        const QPointF inner = event->position() - QPointF(BorderPx(), BorderPx());
        onMouseMove(event->buttons(), inner.x() * kTwipsPerPixel, inner.y() * kTwipsPerPixel);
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
