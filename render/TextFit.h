#pragma once

#include <cmath>
#include <string_view>

#include "render/MonthGrid.h"
#include "render/Surface.h"

// Texts stay inside their cells: a text whose ink would cross a grid line or
// the box's edge where the layout puts it is moved into its cell, and drawn
// smaller when moving is not enough, down to a floor. A text that fits where
// the layout puts it stays exactly there, in its own size.

// The smallest size a text of `points` is shrunk to: two thirds of it, and
// not below 6 points, which is about as small as a Chinese character stays
// legible on a screen; a text smaller than that to begin with is not shrunk.
double FloorPoints(double points);

// Where a text may leave ink, in twips, on whole pixels as the surfaces
// draw: a position stands for the pixel that holds it (15 twips a pixel),
// a grid line is that one pixel wide. A text's ink may reach into the pixel
// of the line below it or right of it, never past it, and starts clear of
// the line above it or left of it: two texts never meet in a line's pixel.
// At the box's edges the room ends at the edge.
struct Room {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

// The start of the pixel that holds a position, and the first pixel start
// at or after it.
double PixelStart(double twips);
double PixelStartAfter(double twips);

// The cell of week row `row` and column `column` (0 = Sunday).
Room CellRoom(const GridLayout& grid, int row, int column);
// Column `column` of the header band, above the separator.
Room HeaderRoom(const GridLayout& grid, int column);

// Where a text's ink lies when its cell starts at (x, y).
Room InkOf(const TextMetrics& metrics, double x, double y);
bool Contains(const Room& room, const Room& ink);

// Whether a text has a place in the room across it, and both ways.
bool HasPlaceAcross(const Room& room, const TextMetrics& metrics);
bool HasPlace(const Room& room, const TextMetrics& metrics);

double VisibleWidth(const TextMetrics& metrics);

// The largest of points, points - 0.5, points - 1, ... down to floor (the
// floor itself last) for which fits(size) holds; the floor when none does.
// A text takes more room the larger it is, so the sizes are halved towards
// the answer; where hinting makes a size take a pixel more than the next
// larger one, the search goes on downwards from what halving found.
template <typename Fits>
double LargestFitting(double points, double floor, Fits fits) {
    constexpr double kStep = 0.5;
    if (!(points > floor)) {
        return floor;
    }
    if (fits(points)) {
        return points;
    }
    const auto steps = static_cast<int>(std::ceil((points - floor) / kStep));
    const auto size = [&](int step) { return step >= steps ? floor : points - step * kStep; };
    // fits(size(low)) is false; size(high), the floor, is the fallback.
    int low = 0;
    int high = steps;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (fits(size(middle)) ? high : low) = middle;
    }
    for (int step = high; step < steps; ++step) {
        if (fits(size(step))) {
            return size(step);
        }
    }
    return floor;
}

// value moved into [low, high] as little as it takes; low when the range is
// empty (a text too big for its room keeps to the room's left or top).
double MovedInto(double value, double low, double high);

// Where a text's cell may start in a room, each way: from the first place
// that keeps its ink clear of the room's left or top to the last that
// keeps it in at the right or bottom (whose ink extends `extent` past the
// cell's start).
double EarliestStart(double roomStart, double inkStart);
double LatestStart(double roomEnd, double inkEnd);

// A single text fitted into its room: the layout's place and the size the
// text has, or a place inside the room and a smaller size.
struct FittedText {
    double x = 0;
    double y = 0;
    double points = 0;
};
FittedText FitText(const Surface& surface, FontState font, std::string_view text, double x,
                   double y, const Room& room);
