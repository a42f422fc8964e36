#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/Colour.h"
#include "render/BoxMetrics.h"
#include "render/CalendarStyle.h"
#include "render/Surface.h"

// How well the calendar's colours stand out against the picture they are
// drawn on, by the contrast ratio of the Web Content Accessibility
// Guidelines 2.x (WCAG 2, "relative luminance" and "contrast ratio"): 1 for
// two equal colours, 21 for black on white. Text wants 4.5, lines 3.

inline constexpr double kTextContrast = 4.5;
inline constexpr double kLineContrast = 3;
// The share of pixels a measure lets fall below it: the ratio reported is
// the one nine in ten pixels under a colour's texts reach or beat.
inline constexpr double kLowShare = 0.1;

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(Colour colour);
// (L1 + 0.05) / (L2 + 0.05), the lighter luminance on top.
double ContrastRatio(Colour a, Colour b);
double ContrastRatio(double luminanceA, double luminanceB);

// Black or white, whichever contrasts more with colour (black on a tie).
Colour ContrastingShade(Colour colour);

// The backdrop's colour: white or black, whichever contrasts more with the
// day colours, by the weaker of the two (other days' and Sunday's).
Colour BackdropColour(const CalendarStyle& style);

// Part of a picture as plain pixels: rows top to bottom, three bytes (red,
// green, blue) a pixel. Pixel (0, 0) of the view is pixel (left, top) of the
// picture, which the calendar is drawn on at 15 twips a pixel.
struct RgbView {
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> rgb;
    int left = 0;
    int top = 0;
};

// Where a calendar leaves ink, in twips on the picture: a text's ink band
// over its visible width (TextMetrics), or a line from (left, top) to
// (right, bottom), which covers the pixels a one-pixel line does.
struct InkArea {
    Colour colour;
    bool line = false;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The wallpaper drawing of the month of `today` for the box, without drawing
// it: the layout DrawCalendar makes, with the texts measured by `metrics`.
std::vector<InkArea> LayoutAreas(const Surface& metrics, const TextMeasurer& measurer,
                                 const BoxMetrics& box, const CalendarStyle& style,
                                 std::chrono::year_month_day today);

// What decides a colour's contrast: the luminances of the pixels under the
// texts drawn in it (or under the lines drawn in it), each pixel once,
// sorted. The backdrop, when the style has one, is laid over the pixels
// first; pass a style without one to judge the bare picture.
std::vector<double> LuminancesUnder(const RgbView& picture, std::span<const InkArea> areas,
                                    Colour colour, bool lines, const CalendarStyle& style);

// The contrast ratio of a colour of `luminance` that all but a share of the
// pixels reach or beat: with share 0.1, the 10th percentile of the
// per-pixel ratios. NaN without pixels.
double LowContrast(double luminance, std::span<const double> sortedLuminances,
                   double share = kLowShare);

// The contrast of each of the user's colours against the picture under its
// own texts or lines; nullopt where it covers no pixel of the view.
struct ContrastReport {
    std::optional<double> sunday;
    std::optional<double> other;
    std::optional<double> line;
};
ContrastReport MeasureContrast(const RgbView& picture, std::span<const InkArea> areas,
                               const CalendarStyle& style);
