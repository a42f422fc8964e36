#pragma once

#include <string>
#include <string_view>

#include "base/Colour.h"

// A typeface, size and weight: the font state of a surface, and the font a
// text is measured in.
struct FontState {
    std::string family;
    double points = 0;
    bool bold = false;
    friend bool operator==(const FontState&, const FontState&) = default;
};

// How a text comes out in a font, in twips. The line height and the ink band
// are whole pixels (multiples of 15 twips), as the surface draws them. The
// ink band is the typeface's for the kind of text, not the text's own: the
// strip of the text line (from the top of its cell) that digits and Latin
// letters leave ink in, and for a text with Chinese characters those too,
// so that every caption of a row is judged by the same band. Horizontally
// the visible part is the text without the blanks at either end, by advance
// widths.
struct TextMetrics {
    double width = 0;        // advance width of the whole text
    double lineHeight = 0;   // the text line Print moves down by
    double inkTop = 0;       // the typeface's ink band within the line
    double inkBottom = 0;
    double visibleLeft = 0;  // where the text's first non-blank character starts
    double visibleRight = 0; // where its last non-blank character ends
};

// What the renderers draw on: a picture surface that keeps what is drawn
// until cleared. Every coordinate is in twips (1/1440 inch; 15 twips make
// one pixel at 96 dots per inch), origin at the top-left corner of the
// drawable area. Typeface, size, bold, colour and the text outline are state
// of the surface and apply to every later line or text.
class Surface {
public:
    virtual ~Surface() = default;

    virtual void SetFontName(const std::string& family) = 0;
    virtual void SetFontSize(double points) = 0;
    virtual void SetFontBold(bool bold) = 0;
    virtual void SetForeColor(Colour colour) = 0;
    // Texts printed from now on get an outline of `width` twips in `colour`
    // around every glyph, under the glyph itself; a width of 0 (the state of
    // a fresh surface) draws none. Lines never get one.
    virtual void SetTextOutline(Colour colour, double width) = 0;

    // Removes everything drawn: the surface shows its picture or its
    // background colour again.
    virtual void Cls() = 0;

    // A straight, solid line one pixel wide in the drawing colour.
    virtual void Line(double x1, double y1, double x2, double y2) = 0;

    // A filled rectangle with rounded corners of `radius`, in `colour` laid
    // over what is there with the given opacity (0 to 1), without an edge.
    virtual void FillRoundedRect(double x, double y, double width, double height, double radius,
                                 Colour colour, double opacity) = 0;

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

    // The typeface set last (UTF-8).
    virtual std::string FontName() const = 0;

    // How text (UTF-8) would come out in `font`, whatever font is set now:
    // a question, for fitting texts into their cells.
    virtual TextMetrics Measure(const FontState& font, std::string_view text) const = 0;
};

// Measures texts in the main window's own font, which is never the drawing
// font: the renderers centre labels and numbers by these widths.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width of text (UTF-8) in twips.
    virtual double TextWidth(std::string_view text) const = 0;
};
