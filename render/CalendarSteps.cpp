#include "render/CalendarSteps.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "base/ChronoParts.h"
#include "engine/CalendarTexts.h"
#include "engine/RestDays.h"
#include "render/FestivalCaption.h"
#include "render/getYDate.h"

namespace {

// Header labels, Sunday first. Column c takes row c directly rather than
// going through the system's short weekday names, which are not the Chinese
// ones outside a Chinese locale. Friday is "Fri", not the "Thr" slip that
// mapping once had.
constexpr std::array<std::string_view, 7> kHeaderLabels = {"Sun", "Mon", "Tue", "Wed",
                                                           "Thu", "Fri", "Sat"};

constexpr double kLabelPoints = 8;

// Room kept free between a festival name or a rest mark and the cell's
// lines: two pixels.
constexpr double kCellMargin = 30;

// Rest marks are a third of the day font's size, but never below the size
// at which 休 and 班 can still be told apart on a screen.
constexpr double kMarkShare = 1.0 / 3;
constexpr double kSmallestMarkPoints = 7;

constexpr std::string_view kRestMark = "休";
constexpr std::string_view kWorkdayMark = "班";

// The first name of a festival text, cut from the end until it fits the
// cell's width in the current font. One character always stays: a cell too
// narrow for it is too narrow for any caption.
std::string FittedName(const Surface& surface, std::string_view festival, double cellWidth) {
    std::string_view name = FirstName(festival);
    const double room = cellWidth - 2 * kCellMargin;
    while (surface.PrintWidth(name) > room) {
        const std::string_view shorter = WithoutLastCharacter(name);
        if (shorter.empty()) {
            break;
        }
        name = shorter;
    }
    return std::string(name);
}

// x of a festival name: where the day's caption goes, unless the name would
// then reach past the cell's right line; then as far left as it must, but
// not past the cell's left line.
double FestivalX(double captionX, double width, double cellLeft, double cellWidth) {
    const double latest = cellLeft + cellWidth - kCellMargin - width;
    return std::max(std::min(captionX, latest), cellLeft + kCellMargin);
}

// 休 (a day off) in the Sunday colour or 班 (a make-up workday) in the
// colour of the other days at the top right of the cell of day `day`, small.
// Not in the line colour: that is made to be faint, and a small 班 in it
// cannot be read on a light picture. Leaves the size at the mark's: the
// caller puts the day font back.
void DrawRestMark(Surface& surface, const CalendarStyle& style, const GridLayout& grid,
                  const MonthFacts& facts, int day, bool rest) {
    const std::string_view mark = rest ? kRestMark : kWorkdayMark;
    surface.SetFontSize(std::max(style.points * kMarkShare, kSmallestMarkPoints));
    surface.SetForeColor(rest ? style.sunday : style.other);
    const int column = DayColumn(facts, day);
    surface.SetCurrentX(ColumnLineX(grid, column + 1) - kCellMargin - surface.PrintWidth(mark));
    surface.SetCurrentY(RowLineY(grid, DayRow(facts, day)) + kCellMargin / 2);
    surface.Print(mark);
}

} // namespace

std::string DayNumberText(int day) {
    if (day == 1) {
        return "1";
    }
    std::string text(1, ' ');
    text += std::to_string(day);
    text += ' ';
    return text;
}

std::string CaptionDateText(std::chrono::year_month month, int day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d", YearOf(month), MonthOf(month), day);
    return text;
}

void DrawColumnLines(Surface& surface, const GridLayout& grid) {
    for (int k = 1; k <= 6; ++k) {
        const double x = ColumnLineX(grid, k);
        surface.Line(x, grid.y0, x, grid.columnLineBottom);
    }
}

void DrawHeaderSeparator(Surface& surface, const GridLayout& grid) {
    const double y = HeaderSeparatorY(grid);
    surface.Line(grid.separatorLeft, y, grid.separatorRight, y);
}

void DrawRowLines(Surface& surface, const GridLayout& grid) {
    for (int r = 0; r <= grid.lastRowLine; ++r) {
        const double y = RowLineY(grid, r);
        surface.Line(grid.x0, y, grid.x0 + grid.width, y);
    }
}

void DrawHeaderLabels(Surface& surface, const TextMeasurer& measurer, const CalendarStyle& style,
                      const GridLayout& grid) {
    for (int column = 0; column < 7; ++column) {
        surface.SetFontBold(false);
        surface.SetFontSize(kLabelPoints);
        surface.SetForeColor(column == 0 ? style.sunday : kWeekdayLabelColour);
        const TextPlace place = HeaderLabelPlace(grid, column, measurer.TextWidth("Sun"));
        surface.SetCurrentX(place.x);
        surface.SetCurrentY(place.y);
        surface.Print(kHeaderLabels[static_cast<std::size_t>(column)]);
    }
}

void DrawDays(Surface& surface, const TextMeasurer& measurer, const CalendarStyle& style,
              const GridLayout& grid, std::chrono::year_month_day today,
              FirstCaptionCentring centring) {
    const std::chrono::year_month month{today.year(), today.month()};
    const MonthFacts facts = GetMonthFacts(month);
    const int todayNumber = DayOf(today);
    // A year the schedule does not know gets no marks at all: every day
    // would read as ordinary, which would be wrong for its holidays.
    const RestDays* restDays = style.restDays != nullptr && style.restDays->KnowsYear(YearOf(month))
                                   ? style.restDays.get()
                                   : nullptr;

    DayWidths widths;
    widths.one = measurer.TextWidth("1");
    for (int day = 1; day <= facts.days; ++day) {
        const bool isSunday = DayColumn(facts, day) == 0;
        if (isSunday && day > 1) {
            // A new week row: its Sunday's digits decide the row's offsets.
            widths.rowSunday = measurer.TextWidth(std::to_string(day));
        }
        surface.SetForeColor(DayColour(day, todayNumber, isSunday, style));
        const TextPlace number = DayNumberPlace(grid, facts, day, widths);
        surface.SetCurrentX(number.x);
        surface.SetCurrentY(number.y);
        surface.Print(DayNumberText(day));

        const std::string festival =
            style.festivals ? FestivalOfDay(YearOf(month), MonthOf(month), day, style.table)
                            : std::string();
        const std::string caption = festival.empty()
                                        ? getYDate(CaptionDateText(month, day), style.table)
                                        : FittedName(surface, festival, grid.cellWidth);
        if (day == 1) {
            widths.caption = measurer.TextWidth(centring == FirstCaptionCentring::MeasureCaption
                                                    ? caption
                                                    : lunar::kFirstDayOfMonth);
        }
        double captionX = DayCaptionX(grid, facts, day, widths);
        if (!festival.empty()) {
            captionX = FestivalX(captionX, surface.PrintWidth(caption),
                                 ColumnLineX(grid, DayColumn(facts, day)), grid.cellWidth);
        }
        surface.SetCurrentX(captionX);
        surface.Print(caption);

        if (restDays != nullptr) {
            const RestDays::Kind kind =
                restDays->Find(month / std::chrono::day{static_cast<unsigned>(day)}).kind;
            if (kind != RestDays::Kind::Ordinary) {
                DrawRestMark(surface, style, grid, facts, day, kind == RestDays::Kind::Rest);
                surface.SetFontSize(style.points);
            }
        }
    }
}
