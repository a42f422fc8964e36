#include "render/MonthGrid.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "base/ChronoParts.h"
#include "base/LenientNumber.h"
#include "engine/DateServices.h"

namespace {

constexpr double kHeaderBand = 200;  // header band height
constexpr double kLabelTop = 3;      // labels sit 3 twips below the box's top
constexpr double kNumberShift = 100; // room of the blank around a printed number

int WholeField(std::string_view field, std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc{} || end != field.data() + field.size()) {
        throw std::invalid_argument("not a year-month-day text: " + std::string(text));
    }
    return value;
}

// Index of day d counted from the grid's first cell (row 0, column 0).
int CellIndex(const MonthFacts& month, int day) {
    return FirstColumn(month) - 1 + day;
}

} // namespace

MonthFacts GetMonthFacts(std::chrono::year_month month, bool mondayFirst) {
    return MonthFacts{WeekdaySunday1(BuildDate(YearOf(month), MonthOf(month), 1)),
                      DaysInMonth(month), mondayFirst};
}

int FirstColumn(const MonthFacts& month) {
    // Monday-first, Sunday (F = 1) is the last column.
    return month.mondayFirst ? (month.firstWeekday + 5) % 7 : month.firstWeekday - 1;
}

int WeekdayOfColumn(int column, bool mondayFirst) {
    return mondayFirst ? (column + 1) % 7 : column;
}

bool MonthNeedsSixRows(std::string_view text, bool mondayFirst) {
    const auto firstDash = text.find('-');
    if (firstDash == std::string_view::npos) {
        throw std::invalid_argument("not a year-month-day text: " + std::string(text));
    }
    const std::string_view rest = text.substr(firstDash + 1);
    const int year = WholeField(text.substr(0, firstDash), text);
    const int month = WholeField(rest.substr(0, rest.find('-')), text);

    // Months past 12 carry into the next year, as the date services build them.
    const auto first = BuildDate(year, month, 1);
    const auto next = BuildDate(year, month + 1, 1);
    const MonthFacts facts{WeekdaySunday1(first), static_cast<int>((next - first).count()),
                           mondayFirst};
    // Sunday-first, the last day lies in row 5 exactly when N = 30 and the
    // 1st is a Saturday, or N = 31 and the 1st is a Friday or a Saturday;
    // Monday-first, a day later: a Sunday, or a Saturday or a Sunday.
    return DayRow(facts, facts.days) >= 5;
}

double CellWidth(double innerWidth) {
    return RoundHalfEven(innerWidth / 7);
}

double CellHeight(double innerHeight) {
    return RoundHalfEven((innerHeight - kHeaderBand) / 6);
}

GridLayout WallpaperLayout(const BoxMetrics& box, bool sixRows) {
    GridLayout grid;
    grid.x0 = box.left;
    grid.y0 = box.top;
    grid.width = box.width;
    grid.height = box.height;
    grid.cellWidth = CellWidth(box.innerWidth);
    grid.cellHeight = CellHeight(box.innerHeight);
    grid.columnLineBottom = box.top + box.height - (sixRows ? 0 : grid.cellHeight);
    grid.lastRowLine = sixRows ? 6 : 5;
    grid.separatorLeft = box.left;
    grid.separatorRight = box.left + box.width;
    grid.firstRowTop = box.top + 260;
    grid.rowPitch = grid.cellHeight;
    grid.right = box.left + box.width;
    grid.bottom = box.top + box.height;
    return grid;
}

GridLayout PreviewLayout(const BoxMetrics& box) {
    GridLayout grid;
    grid.width = box.width;
    grid.height = box.height;
    grid.cellWidth = CellWidth(box.innerWidth);
    grid.cellHeight = CellHeight(box.innerHeight);
    grid.columnLineBottom = box.height;
    grid.lastRowLine = 5;
    grid.separatorLeft = 0;
    grid.separatorRight = box.innerWidth;
    grid.firstRowTop = 215;
    grid.rowPitch = grid.cellHeight + 15;
    grid.right = box.innerWidth;
    grid.bottom = box.innerHeight;
    return grid;
}

double ColumnLineX(const GridLayout& grid, int k) {
    return grid.x0 + k * grid.cellWidth;
}

double HeaderSeparatorY(const GridLayout& grid) {
    return grid.y0 + kHeaderBand;
}

double RowLineY(const GridLayout& grid, int r) {
    return grid.y0 + kHeaderBand + r * (grid.height - kHeaderBand) / 6;
}

TextPlace HeaderLabelPlace(const GridLayout& grid, int column, double sunWidth) {
    return {grid.x0 + column * grid.cellWidth + (grid.cellWidth - sunWidth) / 2,
            grid.y0 + kLabelTop};
}

int DayColumn(const MonthFacts& month, int day) {
    return CellIndex(month, day) % 7;
}

int DayRow(const MonthFacts& month, int day) {
    return CellIndex(month, day) / 7;
}

TextPlace DayNumberPlace(const GridLayout& grid, const MonthFacts& month, int day,
                         const DayWidths& widths) {
    const double cw = grid.cellWidth;
    const int column = DayColumn(month, day);
    const int row = DayRow(month, day);
    const double y = grid.firstRowTop + row * grid.rowPitch;
    if (day == 1) {
        return {grid.x0 + (cw - widths.one) / 2 + FirstColumn(month) * cw, y};
    }
    if (row == 0) {
        return {grid.x0 + (cw - widths.one) / 2 + column * cw - kNumberShift, y};
    }
    if (column == 0) {
        return {grid.x0 + (cw - widths.rowSunday - 240) / 2, y};
    }
    return {grid.x0 + (cw - widths.rowSunday - kNumberShift) / 2 + column * cw - kNumberShift, y};
}

double DayCaptionX(const GridLayout& grid, const MonthFacts& month, int day,
                   const DayWidths& widths) {
    const double cw = grid.cellWidth;
    if (day == 1) {
        return grid.x0 + (cw - widths.caption) / 2 + FirstColumn(month) * cw;
    }
    if (DayRow(month, day) > 0 && DayColumn(month, day) == 0) {
        // 30 twips left of its number.
        return grid.x0 + (cw - widths.rowSunday - kNumberShift) / 2 - kNumberShift;
    }
    return DayNumberPlace(grid, month, day, widths).x;
}
