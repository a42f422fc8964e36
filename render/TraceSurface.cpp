#include "render/TraceSurface.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

std::string TraceNumber(double value) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    }
    // to_chars does not depend on the C locale's decimal separator.
    // Room for the largest double written out in full.
    std::array<char, 400> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed, 3);
    if (ec != std::errc{}) {
        return "?";
    }
    std::string text(buffer.data(), end);
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

TraceSurface::TraceSurface(Surface& inner, std::ostream& out, FontState initial)
    : inner_(inner), out_(out), font_(std::move(initial)) {}

void TraceSurface::WriteFont() {
    out_ << "font\t" << font_.family << '\t' << TraceNumber(font_.points) << '\t'
         << (font_.bold ? 1 : 0) << '\n';
}

void TraceSurface::SetFontName(const std::string& family) {
    inner_.SetFontName(family);
    font_.family = family;
    WriteFont();
}

void TraceSurface::SetFontSize(double points) {
    inner_.SetFontSize(points);
    font_.points = points;
    WriteFont();
}

void TraceSurface::SetFontBold(bool bold) {
    inner_.SetFontBold(bold);
    font_.bold = bold;
    WriteFont();
}

void TraceSurface::SetForeColor(Colour colour) {
    inner_.SetForeColor(colour);
    out_ << "colour\t" << colour.r << '\t' << colour.g << '\t' << colour.b << '\n';
}

void TraceSurface::SetTextOutline(Colour colour, double width) {
    inner_.SetTextOutline(colour, width);
    out_ << "outline\t" << colour.r << '\t' << colour.g << '\t' << colour.b << '\t'
         << TraceNumber(width) << '\n';
}

void TraceSurface::Cls() {
    inner_.Cls();
    out_ << "clear\n";
}

void TraceSurface::Line(double x1, double y1, double x2, double y2) {
    inner_.Line(x1, y1, x2, y2);
    out_ << "line\t" << TraceNumber(x1) << '\t' << TraceNumber(y1) << '\t' << TraceNumber(x2)
         << '\t' << TraceNumber(y2) << '\n';
}

void TraceSurface::FillRoundedRect(double x, double y, double width, double height,
                                   double radius, Colour colour, double opacity) {
    inner_.FillRoundedRect(x, y, width, height, radius, colour, opacity);
    out_ << "fill\t" << TraceNumber(x) << '\t' << TraceNumber(y) << '\t' << TraceNumber(width)
         << '\t' << TraceNumber(height) << '\t' << TraceNumber(radius) << '\t' << colour.r << '\t'
         << colour.g << '\t' << colour.b << '\t' << TraceNumber(opacity) << '\n';
}

void TraceSurface::Print(std::string_view text) {
    const double x = inner_.CurrentX();
    const double y = inner_.CurrentY();
    inner_.Print(text);
    out_ << "text\t" << TraceNumber(x) << '\t' << TraceNumber(y) << '\t' << text << '\n';
}

TraceMeasurer::TraceMeasurer(const TextMeasurer& inner, std::ostream& out)
    : inner_(inner), out_(out) {}

double TraceMeasurer::TextWidth(std::string_view text) const {
    const double width = inner_.TextWidth(text);
    out_ << "measure\t" << text << '\t' << TraceNumber(width) << '\n';
    return width;
}
