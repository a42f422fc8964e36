#pragma once

#include <QColor>
#include <QLabel>
#include <QList>
#include <QTextLayout>

// A red tip on the picture. It keeps its clicks, so a right click on a tip
// does not open the options menu of the picture underneath.
//
// The tips were laid out for a Song face whose lines are one em high; the
// CJK faces here put almost half an em of leading on top, which would push
// the long tip out of its place. Lines are set a little over one em apart.
//
// Like the picture they lie on, the tips keep their size in device pixels
// on a screen that scales: their place and their type follow the picture.
class TipLabel : public QLabel {
public:
    // The tips' red: darker than pure red, so that it stands out from the
    // tips' pale panel as clearly as black text would from mid grey.
    static constexpr QColor kTextColour = QColor(180, 0, 0);

    TipLabel(const QString& text, QWidget* parent);

    // The type for a screen that shows `ratio` device pixels to a unit.
    void SetScale(double ratio);

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Room before the text and above and below it. The design places are
    // the labels' outer edges; the text stands this far inside them, which
    // keeps it off the picture's edge and the tips off each other.
    static constexpr int kLeftMargin = 2;
    static constexpr int kTopMargin = 4;

    // The width the text is broken to inside the label's width; unbroken
    // when the label does not wrap.
    int TextWidth(int labelWidth) const;

    // The text broken into lines for width, each line lineHeight_ below the
    // one before, the glyphs at the foot of their line; its size. Laid out
    // once per width.
    QSizeF LaidOut(int width) const;

    double lineHeight_ = 0;
    mutable QTextLayout layout_;
    mutable int laidOutWidth_ = -1;
    mutable QSizeF laidOutSize_;
};

// The pale, rounded and slightly translucent panel the tips stand on, so
// that they can be read on any picture: red tips straight on a red, orange
// or green photo disappear. It belongs to the window like the tips do and
// never reaches the wallpaper. Like the tips it keeps its clicks.
class TipPanel : public QWidget {
public:
    // Nearly opaque white: whatever the picture underneath, the panel stays
    // light enough for the tips' red to keep a contrast of 4.5:1 or more.
    static constexpr QColor kFill = QColor(255, 255, 255, 232);
    // A faint edge, so that the panel has a shape on a white picture too.
    static constexpr QColor kEdge = QColor(0, 0, 0, 48);

    explicit TipPanel(QWidget* parent);

    // Covers the tips with room around them; `ratio` device pixels to a
    // unit, as for the tips.
    void Cover(const QList<const QWidget*>& tips, double ratio);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Room around the tips and the corners' radius, in device pixels.
    static constexpr int kPadding = 6;
    static constexpr int kRadius = 6;

    double ratio_ = 1;
};
