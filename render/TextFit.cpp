#include "render/TextFit.h"

#include <algorithm>
#include <string>

#include "base/Twips.h"
#include "render/CalendarSteps.h"

namespace {

constexpr double kSmallestPoints = 6;
constexpr double kShrinkShare = 2.0 / 3;

// The widest texts a cell holds: every Chinese character of a caption is as
// wide as any other, so one three-character month name stands for them all.
constexpr std::string_view kWidestCaption = "十一月";

} // namespace

double FloorPoints(double points) {
    return std::max(points * kShrinkShare, std::min(points, kSmallestPoints));
}

Room CellRoom(const GridLayout& grid, int row, int column) {
    Room room;
    room.left = column == 0 ? grid.x0 : ColumnLineX(grid, column);
    room.right =
        column == 6 ? grid.right : std::min(grid.right, ColumnLineX(grid, column + 1) + kTwipsPerPixel);
    room.top = RowLineY(grid, row);
    room.bottom = row + 1 <= grid.lastRowLine
                      ? std::min(grid.bottom, RowLineY(grid, row + 1) + kTwipsPerPixel)
                      : grid.bottom;
    return room;
}

Room HeaderRoom(const GridLayout& grid, int column) {
    Room room = CellRoom(grid, 0, column);
    room.top = grid.y0;
    room.bottom = std::min(grid.bottom, HeaderSeparatorY(grid) + kTwipsPerPixel);
    return room;
}

Room InkOf(const TextMetrics& metrics, double x, double y) {
    return {x + metrics.visibleLeft, y + metrics.inkTop, x + metrics.visibleRight,
            y + metrics.inkBottom};
}

bool Contains(const Room& room, const Room& ink) {
    return ink.left >= room.left && ink.right <= room.right && ink.top >= room.top &&
           ink.bottom <= room.bottom;
}

double TwoLinesHeight(const TextMetrics& metrics) {
    return metrics.lineHeight + metrics.inkBottom - metrics.inkTop;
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
            const TextMetrics m = surface.Measure(font, text);
            return VisibleWidth(m) <= room.Width() && m.inkBottom - m.inkTop <= room.Height();
        });
    font.points = points;
    const TextMetrics m = surface.Measure(font, text);
    return {MovedInto(x, room.left - m.visibleLeft, room.right - m.visibleRight),
            MovedInto(y, room.top - m.inkTop, room.bottom - m.inkBottom), points};
}

TextRoom SmallestTextRoom(const CalendarStyle& style, const Surface& metrics) {
    const FontState day{style.font, FloorPoints(style.points), style.bold};
    TextRoom room;
    room.height = TwoLinesHeight(metrics.Measure(day, kWidestCaption));
    room.width = VisibleWidth(metrics.Measure(day, kWidestCaption));
    for (int number = 10; number <= 31; ++number) {
        room.width =
            std::max(room.width, VisibleWidth(metrics.Measure(day, DayNumberText(number))));
    }
    const FontState label{style.font, FloorPoints(kLabelPoints), false};
    for (int column = 0; column < 7; ++column) {
        room.width = std::max(room.width, VisibleWidth(metrics.Measure(label, HeaderLabel(column))));
    }
    const FontState mark{style.font, FloorPoints(RestMarkPoints(style.points)), style.bold};
    room.width = std::max(room.width, VisibleWidth(metrics.Measure(mark, kWorkdayMark)));
    return room;
}
