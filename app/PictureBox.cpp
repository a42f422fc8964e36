#include "app/PictureBox.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

class PictureBox::PictureCanvas : public QWidget {
public:
    PictureCanvas(PictureBox* owner) : QWidget(owner), owner_(owner) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    const QImage* image = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
        if (image != nullptr) {
            painter.drawImage(QPoint(0, 0), *image);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton && owner_->onRightButtonUp) {
            owner_->onRightButtonUp(event->globalPosition().toPoint());
        }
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
    const QSize size = image != nullptr ? image->size() : QSize(0, 0);
    canvas_->resize(size);
    resize(size + QSize(2 * kBorderPx, 2 * kBorderPx));
    canvas_->update();
}
