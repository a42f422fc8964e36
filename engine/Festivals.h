#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/CalendarTexts.h"

// The festivals of the engine's lists (CalendarTexts.h) that fall on a day,
// each on its own rule and in the years it is kept.
namespace lunar {

using FestivalRows = std::vector<const HolidayEntry*>;

// The rows of sHolidayTable for Gregorian month m, day d, kept in year y, in
// the order of the list.
FestivalRows DateFestivals(std::int32_t y, std::int32_t m, std::int32_t d);

// The rows of wHolidayTable whose weekday rule the day meets, kept in its
// year.
FestivalRows WeekdayFestivals(std::chrono::sys_days day);

// The rows of lHolidayTable for lunar month m, day d of an ordinary month
// (a leap month has none).
FestivalRows LunarFestivals(std::int32_t m, std::int32_t d, bool leap);

// The rows' names separated by single blanks, the form the engine answers
// in ("建党节 香港回归纪念 世界建筑日"); "" for none.
std::string JoinedNames(const FestivalRows& rows);

} // namespace lunar
