#pragma once

#include <string>

#include "base/Colour.h"

// How the calendar is drawn: the typeface, size and weight of the day numbers
// and captions and the three colours the user chooses. The renderers take it
// as a value; it is read from the settings afresh for every drawing.
struct CalendarStyle {
    std::string font;
    double points = 0;
    bool bold = false;
    Colour line;
    Colour sunday;
    Colour other;
    friend bool operator==(const CalendarStyle&, const CalendarStyle&) = default;
};

// The colours that are not the user's to choose.
inline constexpr Colour kTodayColour{0, 255, 0};
// Labels of the columns other than Sunday's, whatever the other days' colour.
inline constexpr Colour kWeekdayLabelColour{0, 0, 255};

// The colour of a day's number and caption: today's colour first, then the
// Sunday colour; Saturdays have no colour of their own.
Colour DayColour(int day, int today, bool isSunday, const CalendarStyle& style);
