#pragma once

#include <chrono>
#include <string>

#include "engine/CalendarTable.h"

// The days a lunar table covers: from 1900-01-31, the first day of lunar
// 1900, to the last day of its last lunar year: 2050-01-22 (lunar 2049) in
// the circulated table, 2101-01-28 (lunar 2100) in the observatory's. Every
// part of the program that checks or names the range takes it from here.
// SupportedRange.cpp checks these days against the tables themselves.
namespace lunar {

struct SupportedRange {
    std::chrono::sys_days first;
    std::chrono::sys_days last;
};

constexpr SupportedRange RangeOf(CalendarTable table) {
    using namespace std::chrono;
    constexpr sys_days kFirst = sys_days{year{1900} / January / 31};
    if (table == CalendarTable::Observatory) {
        return {kFirst, sys_days{year{2101} / January / 28}};
    }
    return {kFirst, sys_days{year{2050} / January / 22}};
}

// The days whose solar terms a table gives: every day of the Gregorian years
// its lunar range touches, 1900-2050 in the circulated table and 1900-2101
// in the observatory's. Terms are a matter of the sun, not of the lunar
// months, so they reach past the lunar range at both ends (小寒 1900-01-06
// comes before lunar 1900 begins).
constexpr SupportedRange SolarTermRangeOf(CalendarTable table) {
    using namespace std::chrono;
    const SupportedRange lunarRange = RangeOf(table);
    return {sys_days{year_month_day{lunarRange.first}.year() / January / 1},
            sys_days{year_month_day{lunarRange.last}.year() / December / 31}};
}

constexpr bool HasSolarTerms(std::chrono::sys_days day,
                             CalendarTable table = CalendarTable::Circulated) {
    const SupportedRange range = SolarTermRangeOf(table);
    return day >= range.first && day <= range.last;
}

// The range of the circulated table, the default.
inline constexpr std::chrono::sys_days kFirstSupportedDay =
    RangeOf(CalendarTable::Circulated).first;
inline constexpr std::chrono::sys_days kLastSupportedDay = RangeOf(CalendarTable::Circulated).last;

constexpr bool IsSupportedDay(std::chrono::sys_days day,
                              CalendarTable table = CalendarTable::Circulated) {
    const SupportedRange range = RangeOf(table);
    return day >= range.first && day <= range.last;
}

// Whether every day of the month lies in the range.
constexpr bool IsSupportedMonth(std::chrono::year_month month,
                                CalendarTable table = CalendarTable::Circulated) {
    return IsSupportedDay(std::chrono::sys_days{month / 1}, table) &&
           IsSupportedDay(std::chrono::sys_days{month / std::chrono::last}, table);
}

// Whether some day of the month lies in the range.
constexpr bool TouchesSupportedRange(std::chrono::year_month month,
                                     CalendarTable table = CalendarTable::Circulated) {
    const SupportedRange range = RangeOf(table);
    return std::chrono::sys_days{month / std::chrono::last} >= range.first &&
           std::chrono::sys_days{month / 1} <= range.last;
}

// The range as text: "1900-01-31 至 2050-01-22", or in the months it
// touches, "1900-01 至 2050-01".
std::string SupportedRangeText(CalendarTable table = CalendarTable::Circulated);
std::string SupportedMonthsText(CalendarTable table = CalendarTable::Circulated);
// The lunar years the table holds: "1900-2049", "1900-2100".
std::string SupportedYearsText(CalendarTable table = CalendarTable::Circulated);

} // namespace lunar
