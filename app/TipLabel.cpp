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
    colours.setColor(QPalette::WindowText, kTextColour);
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

TipPanel::TipPanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void TipPanel::Cover(const QList<const QWidget*>& tips, double ratio) {
    ratio_ = ratio;
    // The tips' texts, not their whole labels: a short last line leaves no
    // empty panel beside it, and the panel keeps off the box to the right.
    QRect covered;
    for (const QWidget* tip : tips) {
        covered |= QRect(tip->pos(), tip->sizeHint().boundedTo(tip->size()));
    }
    // The tips' top margin already keeps the text off the panel's top edge.
    const int room = qRound(kPadding / ratio);
    setGeometry(covered.adjusted(-room, -room / 2, room, room / 2));
    update();
}

void TipPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The edge's line lies half a device pixel inside the panel, so that it
    // is drawn sharp and whole.
    const double half = 0.5 / ratio_;
    painter.setPen(QPen(kEdge, 1 / ratio_));
    painter.setBrush(kFill);
    const double radius = kRadius / ratio_;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), radius, radius);
}

void TipPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void TipPanel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void TipPanel::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}
