#pragma once

#include <chrono>

// The fields of a <chrono> calendar date as plain ints, for arithmetic and
// for text. std::chrono keeps them in types of their own that convert only
// by casts; these say what is meant.
constexpr int YearOf(std::chrono::year y) {
    return static_cast<int>(y);
}
constexpr int MonthOf(std::chrono::month m) {
    return static_cast<int>(static_cast<unsigned>(m));
}
constexpr int DayOf(std::chrono::day d) {
    return static_cast<int>(static_cast<unsigned>(d));
}

constexpr int YearOf(const std::chrono::year_month_day& date) {
    return YearOf(date.year());
}
constexpr int MonthOf(const std::chrono::year_month_day& date) {
    return MonthOf(date.month());
}
constexpr int DayOf(const std::chrono::year_month_day& date) {
    return DayOf(date.day());
}
constexpr int YearOf(const std::chrono::year_month& month) {
    return YearOf(month.year());
}
constexpr int MonthOf(const std::chrono::year_month& month) {
    return MonthOf(month.month());
}
