#pragma once

#include <QLabel>

// A text that acts like a link: blue, underlined, a pointing hand over it,
// and a click when the left button is released over it. The text is laid out
// to fit a label one em high, as the settings window was designed.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
