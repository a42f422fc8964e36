#include "settings_dialog/LinkLabel.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    setPalette(blue);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void LinkLabel::paintEvent(QPaintEvent* /*event*/) {
    // CJK faces have line boxes about 1.45 em tall; laid out by line height,
    // a label one em high (12 px for 9 points) loses its lower part and the
    // underline with it. The ideographs fill the em box above the baseline,
    // so the baseline goes just above the underline's row at the bottom.
    const QFontMetricsF metrics(font());
    const qreal baseline = height() - metrics.underlinePos() - metrics.lineWidth();
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPointF(0, baseline), text());
}
