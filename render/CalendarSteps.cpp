#include "render/CalendarSteps.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "base/ChronoParts.h"
#include "engine/CalendarTexts.h"
#include "render/getYDate.h"

namespace {

// Header labels, Sunday first. Column c takes row c directly rather than
// going through the system's short weekday names, which are not the Chinese
// ones outside a Chinese locale. Friday is "Fri", not the "Thr" slip that
// mapping once had.
constexpr std::array<std::string_view, 7> kHeaderLabels = {"Sun", "Mon", "Tue", "Wed",
                                                           "Thu", "Fri", "Sat"};

constexpr double kLabelPoints = 8;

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

        const std::string caption = getYDate(CaptionDateText(month, day));
        if (day == 1) {
            widths.caption = measurer.TextWidth(centring == FirstCaptionCentring::MeasureCaption
                                                    ? caption
                                                    : lunar::kFirstDayOfMonth);
        }
        surface.SetCurrentX(DayCaptionX(grid, facts, day, widths));
        surface.Print(caption);
    }
}
