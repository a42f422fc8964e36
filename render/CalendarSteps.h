#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "render/CalendarStyle.h"
#include "render/MonthGrid.h"
#include "render/Surface.h"
#include "render/TextFit.h"

// The drawing steps DrawCalendar and DrawCalendar2 share; each renderer calls
// them in its own order. Every text is kept inside its cell (TextFit.h).

// The weekday labels' size, whatever the day font.
inline constexpr double kLabelPoints = 8;
// The label of weekday w (0 = Sunday ... 6 = Saturday): "Sun" ... "Sat", or
// with `chinese` 日 ... 六.
std::string_view HeaderLabel(int weekday, bool chinese = false);

// Rest marks: 休 on a day off, 班 on a make-up workday.
inline constexpr std::string_view kRestMark = "休";
inline constexpr std::string_view kWorkdayMark = "班";
// Their size for a day font of `points`.
double RestMarkPoints(double points);

// Makes colour the drawing colour of the texts that follow; with the halo on,
// also gives them an outline in black or white, whichever stands out more
// against the colour, as thick as the day font asks.
void SetTextColour(Surface& surface, const CalendarStyle& style, Colour colour);

// The halo's width for texts of `points`: a twelfth of the em, never below
// one pixel.
double HaloWidth(double points);

// The backdrop behind the grid, when the style asks for one: a rounded panel
// over the whole drawing (left, top, width, height), in BackdropColour.
void DrawBackdrop(Surface& surface, const CalendarStyle& style, double left, double top,
                  double width, double height);

// The six column lines and the header separator, in the current colour.
void DrawColumnLines(Surface& surface, const GridLayout& grid);
void DrawHeaderSeparator(Surface& surface, const GridLayout& grid);

// Row lines 0 ... R.
void DrawRowLines(Surface& surface, const GridLayout& grid);

// The seven weekday labels, 8 pt, not bold, in the typeface the surface
// has; Sunday's in the Sunday colour, the others in (0, 0, 255). The
// English ones are each centred as if as wide as "Sun" in the measuring
// font; a Chinese one, a single character, by its own width.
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

// What the texts of a calendar need at the smallest size they shrink to:
// the width of the widest of them (a three-character lunar month name, a
// two-digit day, a weekday label; with rest marks, a two-digit day with the
// mark beside it), with a pixel more for each text since a text starts on a
// whole pixel, and the height of a day's number over its caption.
// For the window's box, over its DrawCalendar2 preview: with rest marks on and a year whose schedule is not
// known ("2027 年放假安排未收录"), a small note at the bottom right corner
// of the box (width x height from its inner top left), on a panel that
// keeps it readable over the days; nothing otherwise. The wallpaper has no
// note: the marks are simply not there.
void DrawScheduleNote(Surface& surface, const CalendarStyle& style, double width, double height,
                      std::chrono::year_month_day today);

struct TextRoom {
    double width = 0;
    double height = 0;
};
TextRoom SmallestTextRoom(const CalendarStyle& style, const Surface& metrics);

// The text a day number is drawn as: day 1 as "1", every later day as a
// number is printed, with a blank on either side (" 12 ").
std::string DayNumberText(int day);

// "20100501": the date text getYDate takes.
std::string CaptionDateText(std::chrono::year_month month, int day);
