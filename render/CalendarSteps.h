#pragma once

#include <chrono>
#include <string>

#include "render/CalendarStyle.h"
#include "render/MonthGrid.h"
#include "render/Surface.h"

// The drawing steps DrawCalendar and DrawCalendar2 share; each renderer calls
// them in its own order.

// The six column lines and the header separator, in the current colour.
void DrawColumnLines(Surface& surface, const GridLayout& grid);
void DrawHeaderSeparator(Surface& surface, const GridLayout& grid);

// Row lines 0 ... R.
void DrawRowLines(Surface& surface, const GridLayout& grid);

// The seven weekday labels, 8 pt, not bold, in the typeface the surface
// has; Sunday's in the Sunday colour, the others in (0, 0, 255).
void DrawHeaderLabels(Surface& surface, const TextMeasurer& measurer, const CalendarStyle& style,
                      const GridLayout& grid);

// Day 1's caption is centred by a width: the wallpaper measures the caption
// itself, the preview measures "初一" whatever the caption is.
enum class FirstCaptionCentring { MeasureCaption, AsIfInitialDay };

// Every day of the month of `today`: its number, and on the line below it
// the lunar caption in the day's colour (the festival or solar term instead
// when the style shows them, fitted into the cell); and a small 休 or 班 at
// the top right when the style carries a schedule that knows the year.
void DrawDays(Surface& surface, const TextMeasurer& measurer, const CalendarStyle& style,
              const GridLayout& grid, std::chrono::year_month_day today,
              FirstCaptionCentring centring);

// The text a day number is drawn as: day 1 as "1", every later day as a
// number is printed, with a blank on either side (" 12 ").
std::string DayNumberText(int day);

// "20100501": the date text getYDate takes.
std::string CaptionDateText(std::chrono::year_month month, int day);
