#include "app/settings_dialog/LinkLabel.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cmath>

namespace {

// Relative luminance of an sRGB colour, 0 for black to 1 for white.
double Luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// Below this a text is hard to read on its background.
constexpr double kReadableContrast = 4.5;

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            emit clicked();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

QColor LinkLabel::TextColour() const {
    const QColor background = palette().color(backgroundRole());
    const QColor link = palette().color(QPalette::Link);
    if (ContrastRatio(link, background) >= kReadableContrast) {
        return link;
    }
    // Dark styles that keep the light styles' dark blue: a blue light enough
    // for a dark window, or the plain dark blue on a light one.
    const QColor lightBlue(0x8a, 0xb4, 0xf8);
    return ContrastRatio(lightBlue, background) > ContrastRatio(QColor(Qt::blue), background)
               ? lightBlue
               : QColor(Qt::blue);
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
    painter.setPen(TextColour());
    painter.drawText(QPointF(0, baseline), text());
    if (hasFocus()) {
        // The style's focus frame where it draws one; a dotted one otherwise,
        // so the keyboard's place is always seen.
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(backgroundRole());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        painter.setPen(QPen(TextColour(), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
