#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "render/Surface.h"

// The rule every calendar drawing keeps, checked from what was drawn: no
// text's ink crosses a grid line or the drawing's edge, and no two texts'
// ink overlaps. Ink is where the metrics surface says a text leaves it, on
// the pixel that holds the text's place (15 twips a pixel); a line is the
// one pixel holding its coordinate, which ink may touch but not reach past.
namespace textfit {

inline constexpr double kPixel = 15;

struct Text {
    double x = 0;
    double y = 0;
    std::string text;
    FontState font;
};
struct Line {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The start of the pixel that holds a position.
inline double Pixel(double twips) {
    return std::floor(twips / kPixel + 1e-6) * kPixel;
}

inline Rect InkOf(const Text& text, const Surface& metrics) {
    const TextMetrics m = metrics.Measure(text.font, text.text);
    const double x = Pixel(text.x);
    const double y = Pixel(text.y);
    return {x + m.visibleLeft, y + m.inkTop, x + m.visibleRight, y + m.inkBottom};
}

inline bool Overlap(double a1, double a2, double b1, double b2) {
    return std::min(a2, b2) > std::max(a1, b1);
}

// Ink on both sides of a line's pixel, along the line.
inline bool Crosses(const Rect& ink, const Line& line) {
    if (line.y1 == line.y2) {
        const double y = Pixel(line.y1);
        return Overlap(ink.left, ink.right, Pixel(std::min(line.x1, line.x2)),
                       Pixel(std::max(line.x1, line.x2))) &&
               ink.top < y && ink.bottom > y + kPixel;
    }
    const double x = Pixel(line.x1);
    return Overlap(ink.top, ink.bottom, Pixel(std::min(line.y1, line.y2)),
                   Pixel(std::max(line.y1, line.y2))) &&
           ink.left < x && ink.right > x + kPixel;
}

// Every break of the rule, one message each; `edges` is where the drawing
// may leave ink (the box on the picture, the box's inside for the preview).
inline std::vector<std::string> Faults(const std::vector<Text>& texts,
                                       const std::vector<Line>& lines, const Rect& edges,
                                       const Surface& metrics) {
    std::vector<std::string> faults;
    std::vector<Rect> inks;
    for (const Text& text : texts) {
        const Rect ink = InkOf(text, metrics);
        if (ink.right <= ink.left) {
            inks.push_back(ink);
            continue;
        }
        if (ink.left < Pixel(edges.left) || ink.right > Pixel(edges.right) ||
            ink.top < Pixel(edges.top) || ink.bottom > Pixel(edges.bottom)) {
            faults.push_back("\"" + text.text + "\" past the edge");
        }
        for (const Line& line : lines) {
            if (Crosses(ink, line)) {
                faults.push_back("\"" + text.text + "\" across a line");
            }
        }
        for (std::size_t i = 0; i < inks.size(); ++i) {
            if (Overlap(ink.left, ink.right, inks[i].left, inks[i].right) &&
                Overlap(ink.top, ink.bottom, inks[i].top, inks[i].bottom)) {
                faults.push_back("\"" + text.text + "\" over \"" + texts[i].text + "\"");
            }
        }
        inks.push_back(ink);
    }
    return faults;
}

} // namespace textfit
