#pragma once

#include <chrono>
#include <string_view>

#include "render/BoxMetrics.h"

// The arithmetic of the month grid that both renderers share: seven
// columns, Sunday-first or Monday-first, under a 200-twip header band, cell sizes from the
// box's inner size, and the places of lines, labels, day numbers and
// captions. All lengths are twips.

// The facts of a month that decide its layout.
struct MonthFacts {
    int firstWeekday = 1;     // F: weekday of the 1st, 1 = Sunday ... 7 = Saturday
    int days = 0;             // N: 28 ... 31
    bool mondayFirst = false; // the weeks start on Monday: column 0 is Monday
};

MonthFacts GetMonthFacts(std::chrono::year_month month, bool mondayFirst = false);

// Whether the month named by text ("2010-5-1": year and month are the first
// two "-"-separated fields, the rest is ignored) reaches a sixth week row,
// Sunday-first or Monday-first. Throws std::invalid_argument when the text
// has no year and month.
bool MonthNeedsSixRows(std::string_view text, bool mondayFirst = false);

// The column (0 ... 6) of the 1st of the month.
int FirstColumn(const MonthFacts& month);

// The weekday (0 = Sunday ... 6 = Saturday) of column c.
int WeekdayOfColumn(int column, bool mondayFirst);

// CW: the inner width shared by seven columns, rounded half to even.
double CellWidth(double innerWidth);
// CH: the inner height below the header band shared by six rows, rounded
// half to even.
double CellHeight(double innerHeight);

// The grid of one drawing: where it starts and how the two variants differ.
struct GridLayout {
    double x0 = 0;               // X0: left edge of the grid on the surface
    double y0 = 0;               // Y0: top edge of the grid on the surface
    double width = 0;            // W: outer width of the box
    double height = 0;           // H: outer height of the box
    double cellWidth = 0;        // CW
    double cellHeight = 0;       // CH
    double columnLineBottom = 0; // y where the column lines end
    int lastRowLine = 5;         // R: row lines 0 ... R are drawn
    double separatorLeft = 0;    // span of the header separator
    double separatorRight = 0;
    double firstRowTop = 0; // T0: top of the first week row
    double rowPitch = 0;    // P: from one week row's top to the next
    double right = 0;       // the drawing's right and bottom edges: the box's
    double bottom = 0;      // outer edges on the picture, its inside in the preview
};

// The wallpaper drawing (DrawCalendar): on the picture at the box's place.
// The column lines reach the box's bottom only when the month fills a sixth
// row, and so does the last row line.
GridLayout WallpaperLayout(const BoxMetrics& box, bool sixRows);

// The preview (DrawCalendar2): inside the box from its inner top-left
// corner, always with room for six rows, rows 15 twips further apart.
GridLayout PreviewLayout(const BoxMetrics& box);

struct TextPlace {
    double x = 0;
    double y = 0;
};

// Column line k (1 ... 6) runs from (x, y0) to (x, columnLineBottom).
double ColumnLineX(const GridLayout& grid, int k);
double HeaderSeparatorY(const GridLayout& grid);
// Row line r (0 ... R), from x0 to x0 + W. Spaced by (H - 200) / 6, not
// rounded, while the texts go by the rounded CH.
double RowLineY(const GridLayout& grid, int r);

// The label of column c (0 = the first), centred as if every label were as wide
// as "Sun" (sunWidth = w("Sun")).
TextPlace HeaderLabelPlace(const GridLayout& grid, int column, double sunWidth);

// Column (0 = the week's first day) and week row (0 = first) of day d.
int DayColumn(const MonthFacts& month, int day);
int DayRow(const MonthFacts& month, int day);

// Widths, in the measuring font, that decide where a day's texts go.
struct DayWidths {
    double one = 0;       // w("1"): day 1 and the rest of the first row go by it
    double rowSunday = 0; // w(s): the digits of the day that opens day's row
    double caption = 0;   // m: day 1's caption centring width
};

// Where the number of day d starts. The offsets (the -100s and -240) allow
// for the blank before and after a number printed as a number (" 12 "): the
// numbers sit where they do on every wallpaper made so far.
TextPlace DayNumberPlace(const GridLayout& grid, const MonthFacts& month, int day,
                         const DayWidths& widths);

// x where the caption of day d starts; it goes on the line below the number.
double DayCaptionX(const GridLayout& grid, const MonthFacts& month, int day,
                   const DayWidths& widths);
