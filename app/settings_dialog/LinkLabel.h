#pragma once

#include <QLabel>

// A text that acts like a link: blue, underlined, a pointing hand over it,
// and a click when the left button is released over it. It takes the
// keyboard focus by Tab, shows it with a dotted frame, and Space or Enter
// click it. The text is laid out
// to fit a label one em high, as the settings window was designed.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    // The colour the text is drawn in: the palette's link colour, which is
    // blue on a light window; where a dark style leaves a link colour that
    // cannot be read on its window colour, a light blue instead.
    QColor TextColour() const;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// The contrast ratio of two colours as readability guidelines measure it:
// 1 for equal colours, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);
