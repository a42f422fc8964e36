#pragma once

#include <chrono>

#include "app/settings_store/SettingsStore.h"
#include "render/Surface.h"

// Place and size of the calendar box, in twips.
struct BoxMetrics {
    double left = 0;        // X0: outer left edge within the picture
    double top = 0;         // Y0: outer top edge within the picture
    double width = 0;       // W: outer width, sizing border included
    double height = 0;      // H: outer height, sizing border included
    double innerWidth = 0;  // SW: drawable width inside the border
    double innerHeight = 0; // SH: drawable height inside the border
};

// Draws the month of `today` straight onto the background picture at the
// box's place: grid lines, weekday labels, day numbers and lunar captions,
// no background. `today` also decides which day gets today's colour.
void DrawCalendar(Surface& picture, const TextMeasurer& measurer, const BoxMetrics& box,
                  const SettingsStore& settings, std::chrono::year_month_day today);

// Draws the month of `today` into the calendar box itself, the on-screen
// preview of what DrawCalendar puts on the picture. The box's left and top
// are not used: the preview is drawn from the box's inner top-left corner.
void DrawCalendar2(Surface& box, const TextMeasurer& measurer, const BoxMetrics& metrics,
                   const SettingsStore& settings, std::chrono::year_month_day today);
