#include "render/TextFit.h"

#include <algorithm>
#include <cmath>

#include "base/Twips.h"

namespace {

constexpr double kSmallestPoints = 6;

// Positions a hair below a pixel boundary they were meant to hit still hit
// it, as on the surfaces (platform/TwipMapping.h).
constexpr double kPixelSlack = 1e-6;
constexpr double kShrinkShare = 2.0 / 3;

} // namespace

double FloorPoints(double points) {
    return std::max(points * kShrinkShare, std::min(points, kSmallestPoints));
}

double PixelStart(double twips) {
    return std::floor(twips / kTwipsPerPixel + kPixelSlack) * kTwipsPerPixel;
}

double PixelStartAfter(double twips) {
    return std::ceil(twips / kTwipsPerPixel - kPixelSlack) * kTwipsPerPixel;
}

Room CellRoom(const GridLayout& grid, int row, int column) {
    const double right = PixelStart(grid.right);
    const double bottom = PixelStart(grid.bottom);
    Room room;
    room.left = column == 0 ? PixelStart(grid.x0) : PixelStart(ColumnLineX(grid, column)) + kTwipsPerPixel;
    room.right = column == 6 ? right
                             : std::min(right, PixelStart(ColumnLineX(grid, column + 1)) + kTwipsPerPixel);
    room.top = PixelStart(RowLineY(grid, row)) + kTwipsPerPixel;
    room.bottom = row + 1 <= grid.lastRowLine
                      ? std::min(bottom, PixelStart(RowLineY(grid, row + 1)) + kTwipsPerPixel)
                      : bottom;
    return room;
}

Room HeaderRoom(const GridLayout& grid, int column) {
    Room room = CellRoom(grid, 0, column);
    room.top = PixelStart(grid.y0);
    room.bottom = std::min(PixelStart(grid.bottom), PixelStart(HeaderSeparatorY(grid)) + kTwipsPerPixel);
    return room;
}

Room InkOf(const TextMetrics& metrics, double x, double y) {
    const double left = PixelStart(x);
    const double top = PixelStart(y);
    return {left + metrics.visibleLeft, top + metrics.inkTop, left + metrics.visibleRight,
            top + metrics.inkBottom};
}

bool Contains(const Room& room, const Room& ink) {
    return ink.left >= room.left && ink.right <= room.right && ink.top >= room.top &&
           ink.bottom <= room.bottom;
}

double EarliestStart(double roomStart, double inkStart) {
    return PixelStartAfter(roomStart - inkStart);
}

double LatestStart(double roomEnd, double inkEnd) {
    return PixelStart(roomEnd - inkEnd);
}

bool HasPlaceAcross(const Room& room, const TextMetrics& metrics) {
    return EarliestStart(room.left, metrics.visibleLeft) <=
           LatestStart(room.right, metrics.visibleRight);
}

bool HasPlace(const Room& room, const TextMetrics& metrics) {
    return HasPlaceAcross(room, metrics) &&
           EarliestStart(room.top, metrics.inkTop) <= LatestStart(room.bottom, metrics.inkBottom);
}

double VisibleWidth(const TextMetrics& metrics) {
    return metrics.visibleRight - metrics.visibleLeft;
}

double MovedInto(double value, double low, double high) {
    return high < low ? low : std::clamp(value, low, high);
}

FittedText FitText(const Surface& surface, FontState font, std::string_view text, double x,
                   double y, const Room& room) {
    const TextMetrics now = surface.Measure(font, text);
    if (Contains(room, InkOf(now, x, y))) {
        return {x, y, font.points};
    }
    const double points =
        LargestFitting(font.points, FloorPoints(font.points), [&](double size) {
            font.points = size;
            return HasPlace(room, surface.Measure(font, text));
        });
    font.points = points;
    const TextMetrics m = surface.Measure(font, text);
    return {MovedInto(x, EarliestStart(room.left, m.visibleLeft),
                      LatestStart(room.right, m.visibleRight)),
            MovedInto(y, EarliestStart(room.top, m.inkTop), LatestStart(room.bottom, m.inkBottom)),
            points};
}
