#pragma once

#include <chrono>
#include <string>

// The days the lunar table covers: from 1900-01-31, the first day of lunar
// 1900, to 2050-01-22, the last day of lunar 2049. Every part of the program
// that checks or names the range takes it from here.
namespace lunar {

inline constexpr std::chrono::sys_days kFirstSupportedDay =
    std::chrono::sys_days{std::chrono::year{1900} / std::chrono::January / 31};
inline constexpr std::chrono::sys_days kLastSupportedDay =
    std::chrono::sys_days{std::chrono::year{2050} / std::chrono::January / 22};

constexpr bool IsSupportedDay(std::chrono::sys_days day) {
    return day >= kFirstSupportedDay && day <= kLastSupportedDay;
}

// Whether every day of the month lies in the range.
constexpr bool IsSupportedMonth(std::chrono::year_month month) {
    return IsSupportedDay(std::chrono::sys_days{month / 1}) &&
           IsSupportedDay(std::chrono::sys_days{month / std::chrono::last});
}

// Whether some day of the month lies in the range.
constexpr bool TouchesSupportedRange(std::chrono::year_month month) {
    return std::chrono::sys_days{month / std::chrono::last} >= kFirstSupportedDay &&
           std::chrono::sys_days{month / 1} <= kLastSupportedDay;
}

// The range as text: "1900-01-31 至 2050-01-22", or in the months it
// touches, "1900-01 至 2050-01".
std::string SupportedRangeText();
std::string SupportedMonthsText();

} // namespace lunar
