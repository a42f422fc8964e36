#include "app/PictureBox.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// Over the part the desktop leaves out: dark enough to tell at a glance on a
// light picture, light enough to still see what is there.
const QColor kOutsideShade(0, 0, 0, 110);
const QColor kVisibleFrame(255, 255, 255, 220);

} // namespace

class PictureBox::PictureCanvas : public QWidget {
public:
    PictureCanvas(PictureBox* owner) : QWidget(owner), owner_(owner) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    const QImage* image = nullptr;
    std::optional<QRect> visible;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        // The background only where the picture leaves room: a large picture
        // is written to the window once, not twice.
        const double ratio = devicePixelRatioF();
        QRegion background = event->region();
        if (image != nullptr) {
            background -= QRect(0, 0, static_cast<int>(image->width() / ratio),
                                static_cast<int>(image->height() / ratio));
        }
        for (const QRect& part : background) {
            painter.fillRect(part, palette().color(QPalette::Window));
        }
        if (image != nullptr) {
            // In device pixels: one picture pixel on each.
            painter.scale(1 / ratio, 1 / ratio);
            painter.drawImage(QPoint(0, 0), *image);
            if (visible) {
                ShadeOutside(painter, QRect(QPoint(0, 0), image->size()));
            }
        }
    }
    // In device pixels, which are the picture's.
    void ShadeOutside(QPainter& painter, const QRect& picture) const {
        const QRect shown = *visible & picture;
        QRegion outside(picture);
        outside -= shown;
        for (const QRect& part : outside) {
            painter.fillRect(part, kOutsideShade);
        }
        if (!shown.isEmpty() && shown != picture) {
            painter.setPen(QPen(kVisibleFrame, 0));
            painter.drawRect(shown.adjusted(-1, -1, 0, 0));
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton && owner_->onRightButtonUp) {
            owner_->onRightButtonUp(event->globalPosition().toPoint());
        }
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        // The menu opens on the release of the button (above), not on the
        // request some platforms send at the press.
        event->accept();
    }

private:
    PictureBox* owner_;
};

PictureBox::PictureBox(QWidget* parent) : QFrame(parent), canvas_(new PictureCanvas(this)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kBorderPx);
    canvas_->move(kBorderPx, kBorderPx);
}

QWidget* PictureBox::Canvas() const {
    return canvas_;
}

void PictureBox::SetImage(const QImage* image) {
    canvas_->image = image;
    Relayout();
}

void PictureBox::SetVisiblePart(std::optional<QRect> pixels) {
    if (canvas_->visible != pixels) {
        canvas_->visible = pixels;
        canvas_->update();
    }
}

std::optional<QRect> PictureBox::VisiblePart() const {
    return canvas_->visible;
}

void PictureBox::Relayout() {
    const QSize pixels = canvas_->image != nullptr ? canvas_->image->size() : QSize(0, 0);
    const double ratio = devicePixelRatioF();
    const QSize size(static_cast<int>(std::ceil(pixels.width() / ratio)),
                     static_cast<int>(std::ceil(pixels.height() / ratio)));
    canvas_->resize(size);
    resize(size + QSize(2 * kBorderPx, 2 * kBorderPx));
    canvas_->update();
}
