#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// Names of lunar years and months as the program shows them.
namespace lunar {

// "甲辰年（龙）": the year's stem-branch name and its animal.
std::string LunarYearName(std::int32_t lunarYear);

// "正月" ... "十二月" for months 1-12; a leap month is named like the month
// whose number it bears. Throws std::out_of_range for other numbers.
std::string_view LunarMonthName(std::int32_t month);

// "YYYY-MM-DD" of a day, the form every date takes on the command line and in
// data files; years 0-9999.
void AppendIsoDate(std::string& out, std::chrono::year_month_day date);
std::string IsoDateText(std::chrono::year_month_day date);

// A lunar date written the same way, the leap month marked "闰"
// ("2033-闰11-01"), for data that scripts read; years 0-9999.
void AppendLunarIsoDate(std::string& out, std::int32_t year, std::int32_t month, std::int32_t day,
                        bool leap);

} // namespace lunar
