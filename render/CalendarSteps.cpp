#include "render/CalendarSteps.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "render/CalendarStyle.h"
#include "render/getYDate.h"

namespace {

// Header labels, Sunday first. The old program picked them by the system's
// short Chinese weekday names ("星期日" -> "Sun", ...), which this platform
// does not have, so column c takes row c directly. Its table gave Friday
// "Thr", a slip for "Fri".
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

std::string DateText(std::chrono::year_month month, int day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02d", static_cast<int>(month.year()),
                  static_cast<unsigned>(month.month()), day);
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

void DrawHeaderLabels(Surface& surface, const TextMeasurer& measurer, const SettingsStore& settings,
                      const GridLayout& grid) {
    for (int column = 0; column < 7; ++column) {
        surface.SetFontBold(false);
        surface.SetFontSize(kLabelPoints);
        surface.SetForeColor(column == 0 ? ReadSundayColour(settings) : kWeekdayLabelColour);
        const TextPlace place = HeaderLabelPlace(grid, column, measurer.TextWidth("Sun"));
        surface.SetCurrentX(place.x);
        surface.SetCurrentY(place.y);
        surface.Print(kHeaderLabels[static_cast<std::size_t>(column)]);
    }
}

void DrawDays(Surface& surface, const TextMeasurer& measurer, const SettingsStore& settings,
              const GridLayout& grid, std::chrono::year_month_day today,
              FirstCaptionCentring centring) {
    const std::chrono::year_month month{today.year(), today.month()};
    const MonthFacts facts = GetMonthFacts(month);
    const int todayNumber = static_cast<int>(static_cast<unsigned>(today.day()));
    const Colour sunday = ReadSundayColour(settings);
    const Colour other = ReadOtherColour(settings);

    DayWidths widths;
    widths.one = measurer.TextWidth("1");
    for (int day = 1; day <= facts.days; ++day) {
        const bool isSunday = DayColumn(facts, day) == 0;
        if (isSunday && day > 1) {
            // A new week row: its Sunday's digits decide the row's offsets.
            widths.rowSunday = measurer.TextWidth(std::to_string(day));
        }
        surface.SetForeColor(DayColour(day, todayNumber, isSunday, sunday, other));
        const TextPlace number = DayNumberPlace(grid, facts, day, widths);
        surface.SetCurrentX(number.x);
        surface.SetCurrentY(number.y);
        surface.Print(DayNumberText(day));

        const std::string dateText = DateText(month, day);
        if (day == 1) {
            // The wallpaper asks for day 1's caption once to measure it and
            // once more to draw it.
            widths.caption = centring == FirstCaptionCentring::MeasureCaption
                                 ? measurer.TextWidth(getYDate(dateText))
                                 : measurer.TextWidth("初一");
        }
        surface.SetCurrentX(DayCaptionX(grid, facts, day, widths));
        surface.Print(getYDate(dateText));
    }
}
