#pragma once

#include <string>
#include <string_view>

#include "base/Colour.h"

// What the renderers draw on: a picture surface that keeps what is drawn
// until cleared. Every coordinate is in twips (1/1440 inch; 15 twips make
// one pixel at 96 dots per inch), origin at the top-left corner of the
// drawable area. Typeface, size, bold and colour are state of the surface
// and apply to every later line or text.
class Surface {
public:
    virtual ~Surface() = default;

    virtual void SetFontName(const std::string& family) = 0;
    virtual void SetFontSize(double points) = 0;
    virtual void SetFontBold(bool bold) = 0;
    virtual void SetForeColor(Colour colour) = 0;

    // Removes everything drawn: the surface shows its picture or its
    // background colour again.
    virtual void Cls() = 0;

    // A straight, solid line one pixel wide in the drawing colour.
    virtual void Line(double x1, double y1, double x2, double y2) = 0;

    virtual void SetCurrentX(double x) = 0;
    virtual void SetCurrentY(double y) = 0;
    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;

    // Draws text (UTF-8) with the top-left corner of its text cell at the
    // current position, without filling its background; afterwards the
    // current position moves to the start of the next line: x back to 0, y
    // down by the full height of a text line of the current font.
    virtual void Print(std::string_view text) = 0;

    // Width of text (UTF-8) in twips as Print would draw it now, in the
    // current typeface, size and weight. The renderers centre by the main
    // window's font (TextMeasurer); this is for fitting a text into a cell.
    virtual double PrintWidth(std::string_view text) const = 0;
};

// Measures texts in the main window's own font, which is never the drawing
// font: the renderers centre labels and numbers by these widths.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width of text (UTF-8) in twips.
    virtual double TextWidth(std::string_view text) const = 0;
};
