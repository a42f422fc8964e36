#pragma once

#include <chrono>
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

// The caption of a day, the first there is of: the name of one of the
// user's dates, then the engine's candidates in their order (lunar
// festival, solar term, the lunar month on its first day, main festival,
// observance when chosen), in their short forms; "" when there is none. The
// view stays valid while the user's list does (the engine's names are
// constants).
std::string_view DayCaption(std::chrono::sys_days day, const CaptionChoice& choice);
