#include "render/CalendarStyle.h"

Colour DayColour(int day, int today, bool isSunday, const CalendarStyle& style) {
    if (day == today) {
        return kTodayColour;
    }
    return isSunday ? style.sunday : style.other;
}
