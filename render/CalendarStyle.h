#pragma once

#include <memory>
#include <string>

#include "base/Colour.h"
#include "engine/CalendarTable.h"

class RestDays;
struct UserDateList;

// How the calendar is drawn: the typeface, size and weight of the day numbers
// and captions and the three colours the user chooses, and the extras the
// user may turn on. The renderers take it as a value; it is read from the
// settings afresh for every drawing.
struct CalendarStyle {
    std::string font;
    double points = 0;
    bool bold = false;
    Colour line;
    Colour sunday;
    Colour other;

    // The extras, all off by default: a wallpaper looks the same unless the
    // user asks for one.
    // Festivals and solar terms shown in place of the lunar day.
    bool festivals = false;
    // With the festivals: world days, memorial days and the like too.
    bool observances = false;
    // With the festivals: the user's own dates, before any festival; none
    // when null.
    std::shared_ptr<const UserDateList> userDates = nullptr;
    // Weeks from Monday: Monday's column first, Sunday's last.
    bool mondayFirst = false;
    // Weekday labels 日 一 二 三 四 五 六 instead of Sun ... Sat.
    bool chineseWeekdays = false;
    // The lunar calendar the captions follow.
    CalendarTable table = CalendarTable::Circulated;
    // Official days off and make-up workdays marked 休 and 班 in their cells;
    // no marks when null.
    std::shared_ptr<const RestDays> restDays = nullptr;
    // A translucent panel behind the grid, in percent opacity (0: none, at
    // most 90), white or black, whichever stands out more against the day
    // colours.
    double backdrop = 0;
    // An outline around every text in black or white, whichever stands out
    // more against the text's colour.
    bool halo = false;

    friend bool operator==(const CalendarStyle&, const CalendarStyle&) = default;
};

// The colours that are not the user's to choose.
inline constexpr Colour kTodayColour{0, 255, 0};
// Labels of the columns other than Sunday's, whatever the other days' colour.
inline constexpr Colour kWeekdayLabelColour{0, 0, 255};

// The colour of a day's number and caption: today's colour first, then the
// Sunday colour; Saturdays have no colour of their own.
Colour DayColour(int day, int today, bool isSunday, const CalendarStyle& style);
