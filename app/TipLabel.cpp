#include "app/TipLabel.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "platform/MeasuringFont.h"

TipLabel::TipLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setTextFormat(Qt::PlainText);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::red);
    setPalette(colours);
    SetScale(1);
}

void TipLabel::SetScale(double ratio) {
    QFont type = MeasuringFont::Font();
    type.setPointSizeF(type.pointSizeF() / ratio);
    setFont(type);
    lineHeight_ = QFontMetricsF(type).height() * 3 / 4 + 1 / ratio;
    laidOutWidth_ = -1;
    updateGeometry();
    update();
}

int TipLabel::heightForWidth(int width) const {
    return qCeil(LaidOut(TextWidth(width)).height() + 2 * kTopMargin);
}

QSize TipLabel::sizeHint() const {
    const QSizeF size = LaidOut(TextWidth(width()));
    return QSize(qCeil(size.width() + kLeftMargin), qCeil(size.height() + 2 * kTopMargin));
}

void TipLabel::paintEvent(QPaintEvent*) {
    LaidOut(TextWidth(width()));
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    layout_.draw(&painter, QPointF(kLeftMargin, kTopMargin));
}

void TipLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void TipLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void TipLabel::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

int TipLabel::TextWidth(int labelWidth) const {
    return wordWrap() ? std::max(1, labelWidth - kLeftMargin) : QWIDGETSIZE_MAX;
}

QSizeF TipLabel::LaidOut(int width) const {
    if (width == laidOutWidth_) {
        return laidOutSize_;
    }
    layout_.setText(text());
    layout_.setFont(font());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setTextOption(option);
    layout_.beginLayout();
    double top = 0;
    double widest = 0;
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, top + lineHeight_ - line.height()));
        widest = std::max(widest, line.naturalTextWidth());
        top += lineHeight_;
    }
    layout_.endLayout();
    laidOutWidth_ = width;
    laidOutSize_ = QSizeF(widest, top);
    return laidOutSize_;
}
