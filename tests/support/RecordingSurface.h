#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/ProgramInfo.h"
#include "render/Surface.h"
#include "render/TraceSurface.h"

// A surface that keeps every drawing call as a plain comparable record, so
// the renderers' output can be checked to the thousandth of a twip. Like a
// real surface, clearing removes what was drawn before: Lines() and Texts()
// are what shows after the last clear.

struct FontOp {
    FontState font; // the whole font state after the change
};
struct ColourOp {
    Colour colour;
};
struct OutlineOp {
    Colour colour;
    double width = 0;
};
struct ClearOp {};
struct LineOp {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Colour colour;
};
struct FillOp {
    double x = 0, y = 0, width = 0, height = 0, radius = 0;
    Colour colour;
    double opacity = 0;
};
struct TextOp {
    double x = 0, y = 0; // where the text's cell starts
    std::string text;
    Colour colour;
    FontState font;
    OutlineOp outline; // width 0: none
};
using DrawOp = std::variant<FontOp, ColourOp, OutlineOp, ClearOp, LineOp, FillOp, TextOp>;

class RecordingSurface final : public Surface {
public:
    // Text lines are a pixel and a half a point high, rounded up to whole
    // pixels: 180 twips at 8 points. Glyphs leave ink from 3/16 to 14/16 of
    // the line down (whole pixels outwards), as a CJK face does.
    static constexpr double kLineHeight = 180;
    static double LineHeight(double points) { return 15 * std::ceil(1.5 * points - 1e-9); }
    static double InkTop(double points) { return 15 * std::floor(LineHeight(points) / 15 * 3 / 16); }
    static double InkBottom(double points) {
        return 15 * std::ceil(LineHeight(points) / 15 * 14 / 16);
    }

    // A fresh calendar box draws in its design font.
    explicit RecordingSurface(FontState initial = {std::string(program::kDesignTypeface), 12,
                                                   false})
        : font_(std::move(initial)) {}

    void SetFontName(const std::string& family) override {
        font_.family = family;
        ops.push_back(FontOp{font_});
    }
    void SetFontSize(double points) override {
        font_.points = points;
        ops.push_back(FontOp{font_});
    }
    void SetFontBold(bool bold) override {
        font_.bold = bold;
        ops.push_back(FontOp{font_});
    }
    void SetForeColor(Colour colour) override {
        colour_ = colour;
        ops.push_back(ColourOp{colour});
    }
    void SetTextOutline(Colour colour, double width) override {
        outline_ = {colour, width};
        ops.push_back(outline_);
    }
    void Cls() override { ops.push_back(ClearOp{}); }
    void Line(double x1, double y1, double x2, double y2) override {
        ops.push_back(LineOp{x1, y1, x2, y2, colour_});
    }
    void FillRoundedRect(double x, double y, double width, double height, double radius,
                         Colour colour, double opacity) override {
        ops.push_back(FillOp{x, y, width, height, radius, colour, opacity});
    }
    void SetCurrentX(double x) override { x_ = x; }
    void SetCurrentY(double y) override { y_ = y; }
    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }
    void Print(std::string_view text) override {
        ops.push_back(TextOp{x_, y_, std::string(text), colour_, font_, outline_});
        x_ = 0;
        y_ += LineHeight(font_.points);
    }
    // Widths as a CJK face has them: an em (20 twips a point) for a
    // Chinese character, half of it for an ASCII one.
    double PrintWidth(std::string_view text) const override { return Width(font_.points, text); }
    std::string FontName() const override { return font_.family; }
    TextMetrics Measure(const FontState& font, std::string_view text) const override {
        std::size_t first = 0;
        while (first < text.size() && text[first] == ' ') {
            ++first;
        }
        std::size_t end = text.size();
        while (end > first && text[end - 1] == ' ') {
            --end;
        }
        return {Width(font.points, text),
                LineHeight(font.points),
                InkTop(font.points),
                InkBottom(font.points),
                Width(font.points, text.substr(0, first)),
                Width(font.points, text.substr(0, end))};
    }

    static double Width(double points, std::string_view text) {
        double width = 0;
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                width += points * 10;
            } else if ((byte & 0xC0) != 0x80) {
                width += points * 20; // lead byte of a UTF-8 sequence
            }
        }
        return width;
    }

    std::vector<LineOp> Lines() const { return Shown<LineOp>(); }
    std::vector<TextOp> Texts() const { return Shown<TextOp>(); }
    std::vector<FillOp> Fills() const { return Shown<FillOp>(); }
    int Clears() const { return static_cast<int>(Only<ClearOp>().size()); }

    void Forget() { ops.clear(); }

    std::vector<DrawOp> ops;

private:
    template <typename T>
    std::vector<T> Shown() const {
        std::vector<T> shown;
        for (const DrawOp& op : ops) {
            if (std::holds_alternative<ClearOp>(op)) {
                shown.clear();
            } else if (const T* t = std::get_if<T>(&op)) {
                shown.push_back(*t);
            }
        }
        return shown;
    }

    template <typename T>
    std::vector<T> Only() const {
        std::vector<T> only;
        for (const DrawOp& op : ops) {
            if (const T* t = std::get_if<T>(&op)) {
                only.push_back(*t);
            }
        }
        return only;
    }

    FontState font_;
    Colour colour_{};
    OutlineOp outline_{};
    double x_ = 0;
    double y_ = 0;
};

// The main window's font, made predictable: 90 twips for an ASCII character,
// 180 for any other (the Chinese captions).
class FakeMeasurer final : public TextMeasurer {
public:
    static constexpr double kAscii = 90;
    static constexpr double kWide = 180;

    double TextWidth(std::string_view text) const override {
        double width = 0;
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                width += kAscii;
            } else if ((byte & 0xC0) != 0x80) {
                width += kWide; // lead byte of a UTF-8 sequence
            }
        }
        return width;
    }
};
