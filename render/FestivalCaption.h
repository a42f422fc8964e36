#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "engine/CalendarTable.h"

struct UserDateList;

// What a day shows in place of its lunar text when the festivals are on.
struct CaptionChoice {
    CalendarTable table = CalendarTable::Circulated;
    // World days, memorial days and the like besides the main festivals.
    bool observances = false;
    // The user's own dates, which come before every festival; none when null.
    const UserDateList* userDates = nullptr;
};

// The caption of a day, the first there is of: the names of the user's
// dates, all of them joined by "、" ("妈妈生日、结婚纪念日"), then the
// engine's candidates in their order (lunar festival, solar term, the lunar
// month on its first day, main festival, observance when chosen), in their
// short forms; "" when there is none.
std::string DayCaption(std::chrono::sys_days day, const CaptionChoice& choice);
