#pragma once

#include <ostream>
#include <string>

#include "render/Surface.h"

// Decorators that pass every call on to a real surface or measurer and write
// one tab-separated line per operation, in the order made:
//
//   font     family  points  bold(0/1)   the whole font state after a change
//   colour   r  g  b
//   outline  r  g  b  width              the text outline from now on (0: none)
//   clear
//   line     x1  y1  x2  y2
//   fill     x  y  width  height  radius  r  g  b  opacity
//   text     x  y  text                  where the text's cell starts
//   measure  text  width
//
// Lengths are twips with at most three decimals and no trailing zeros
// ("3360", "807.5", "12.333"). Moving the current position writes nothing;
// it shows in the next text line.

class TraceSurface final : public Surface {
public:
    // initial: the font the wrapped surface has now, so that the first font
    // line can show the whole state.
    TraceSurface(Surface& inner, std::ostream& out, FontState initial = {});

    void SetFontName(const std::string& family) override;
    void SetFontSize(double points) override;
    void SetFontBold(bool bold) override;
    void SetForeColor(Colour colour) override;
    void SetTextOutline(Colour colour, double width) override;
    void Cls() override;
    void Line(double x1, double y1, double x2, double y2) override;
    void FillRoundedRect(double x, double y, double width, double height, double radius,
                         Colour colour, double opacity) override;
    void SetCurrentX(double x) override { inner_.SetCurrentX(x); }
    void SetCurrentY(double y) override { inner_.SetCurrentY(y); }
    double CurrentX() const override { return inner_.CurrentX(); }
    double CurrentY() const override { return inner_.CurrentY(); }
    void Print(std::string_view text) override;
    // A question, not a drawing: passed on, nothing written.
    double PrintWidth(std::string_view text) const override { return inner_.PrintWidth(text); }
    std::string FontName() const override { return inner_.FontName(); }
    TextMetrics Measure(const FontState& font, std::string_view text) const override {
        return inner_.Measure(font, text);
    }

    const FontState& font() const { return font_; }

private:
    void WriteFont();

    Surface& inner_;
    std::ostream& out_;
    FontState font_;
};

class TraceMeasurer final : public TextMeasurer {
public:
    TraceMeasurer(const TextMeasurer& inner, std::ostream& out);
    double TextWidth(std::string_view text) const override;

private:
    const TextMeasurer& inner_;
    std::ostream& out_;
};

// A length as the trace writes it: rounded to a thousandth, no trailing zeros.
std::string TraceNumber(double value);
