#include "render/DrawCalendar.h"

#include <string>

#include "base/ChronoParts.h"
#include "render/CalendarSteps.h"
#include "render/MonthGrid.h"

namespace {

// "2010-5-1": the text MonthNeedsSixRows is asked with.
std::string MonthQuery(std::chrono::year_month_day day) {
    return std::to_string(YearOf(day)) + "-" + std::to_string(MonthOf(day)) + "-1";
}

// Bold, colour and size of day numbers and captions, in this order: the
// colour is the line colour, for the row lines drawn next.
void SetDayFont(Surface& surface, const CalendarStyle& style) {
    surface.SetFontBold(style.bold);
    surface.SetForeColor(style.line);
    surface.SetFontSize(style.points);
}

} // namespace

void DrawCalendar(Surface& picture, const TextMeasurer& measurer, const BoxMetrics& box,
                  const CalendarStyle& style, std::chrono::year_month_day today) {
    picture.SetFontName(style.font);
    picture.SetForeColor(style.line);
    picture.Cls();
    DrawBackdrop(picture, style, box.left, box.top, box.width, box.height);

    const GridLayout grid = WallpaperLayout(box, MonthNeedsSixRows(MonthQuery(today), style.mondayFirst));
    DrawColumnLines(picture, grid);
    DrawHeaderSeparator(picture, grid);
    DrawHeaderLabels(picture, measurer, style, grid);

    SetDayFont(picture, style);
    DrawRowLines(picture, grid);
    DrawDays(picture, measurer, style, grid, today, FirstCaptionCentring::MeasureCaption);
}

void DrawCalendar2(Surface& box, const TextMeasurer& measurer, const BoxMetrics& metrics,
                   const CalendarStyle& style, std::chrono::year_month_day today) {
    box.SetForeColor(style.line);
    box.Cls();
    DrawBackdrop(box, style, 0, 0, metrics.innerWidth, metrics.innerHeight);

    const GridLayout grid = PreviewLayout(metrics);
    DrawColumnLines(box, grid);
    DrawHeaderSeparator(box, grid);
    // The typeface is not set yet: the labels come out in the one the box
    // already has, from the previous call or the box's design.
    DrawHeaderLabels(box, measurer, style, grid);

    box.SetFontName(style.font);
    SetDayFont(box, style);
    DrawRowLines(box, grid);
    DrawDays(box, measurer, style, grid, today, FirstCaptionCentring::AsIfInitialDay);
}
