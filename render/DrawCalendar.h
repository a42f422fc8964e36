#pragma once

#include <chrono>

#include "render/BoxMetrics.h"
#include "render/CalendarStyle.h"
#include "render/Surface.h"

// Draws the month of `today` straight onto the background picture at the
// box's place: grid lines, weekday labels, day numbers and lunar captions,
// no background. `today` also decides which day gets today's colour. Days
// outside the style's lunar table get no caption. A failure leaves what was
// drawn so far and goes to the caller.
void DrawCalendar(Surface& picture, const TextMeasurer& measurer, const BoxMetrics& box,
                  const CalendarStyle& style, std::chrono::year_month_day today);

// Draws the month of `today` into the calendar box itself, the on-screen
// preview of what DrawCalendar puts on the picture. The box's left and top
// are not used: the preview is drawn from the box's inner top-left corner.
void DrawCalendar2(Surface& box, const TextMeasurer& measurer, const BoxMetrics& metrics,
                   const CalendarStyle& style, std::chrono::year_month_day today);
