#include "render/DrawCalendar.h"

#include <string>

#include "render/CalendarSteps.h"
#include "render/CalendarStyle.h"
#include "render/MonthGrid.h"

namespace {

// "2010-5-1": the text MonthNeedsSixRows is asked with.
std::string MonthQuery(std::chrono::year_month_day day) {
    return std::to_string(static_cast<int>(day.year())) + "-" +
           std::to_string(static_cast<unsigned>(day.month())) + "-1";
}

// Bold, colour and size of day numbers and captions, in the old program's
// order.
void SetDayFont(Surface& surface, const SettingsStore& settings, Colour lineColour) {
    surface.SetFontBold(ReadCalendarBold(settings));
    surface.SetForeColor(lineColour);
    surface.SetFontSize(ReadCalendarFontSize(settings));
}

} // namespace

// The steps follow the old program's order exactly; a failure in any of them
// (a caption outside the calendar engine's range) leaves what was drawn so
// far and goes to the caller.
void DrawCalendar(Surface& picture, const TextMeasurer& measurer, const BoxMetrics& box,
                  const SettingsStore& settings, std::chrono::year_month_day today) {
    picture.SetFontName(ReadCalendarFont(settings));
    const Colour lineColour = ReadLineColour(settings);
    picture.SetForeColor(lineColour);
    picture.Cls();

    const GridLayout headerGrid = WallpaperLayout(box, MonthNeedsSixRows(MonthQuery(today)));
    DrawColumnLines(picture, headerGrid);
    DrawHeaderSeparator(picture, headerGrid);
    DrawHeaderLabels(picture, measurer, settings, headerGrid);

    SetDayFont(picture, settings, lineColour);
    // The old program asked again here; the answer is the same.
    const GridLayout grid = WallpaperLayout(box, MonthNeedsSixRows(MonthQuery(today)));
    DrawRowLines(picture, grid);
    DrawDays(picture, measurer, settings, grid, today, FirstCaptionCentring::MeasureCaption);
}

void DrawCalendar2(Surface& box, const TextMeasurer& measurer, const BoxMetrics& metrics,
                   const SettingsStore& settings, std::chrono::year_month_day today) {
    const Colour lineColour = ReadLineColour(settings);
    box.SetForeColor(lineColour);
    box.Cls();

    const GridLayout grid = PreviewLayout(metrics);
    DrawColumnLines(box, grid);
    DrawHeaderSeparator(box, grid);
    // The typeface is not set yet: the labels come out in the one the box
    // already has, from the previous call or the box's design.
    DrawHeaderLabels(box, measurer, settings, grid);

    box.SetFontName(ReadCalendarFont(settings));
    SetDayFont(box, settings, lineColour);
    DrawRowLines(box, grid);
    DrawDays(box, measurer, settings, grid, today, FirstCaptionCentring::AsIfInitialDay);
}
