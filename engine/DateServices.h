#pragma once

#include <chrono>
#include <cstdint>

// Calendar arithmetic shared by the engine, the renderers and the shell, on
// the C++20 <chrono> calendar types.

// The system's local date and time.
struct LocalDateTime {
    std::chrono::year_month_day date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
LocalDateTime LocalNow();

// Today's local date, the time of day removed.
std::chrono::year_month_day Today();

// The day y-m-d with months past 12 and days past the end of the month
// carried into the following months and years, and months or days of 0 or
// below counted backwards (2024-13-01 is 2025-01-01, 2024-02-30 is
// 2024-03-01). Throws std::overflow_error when the carried year leaves the
// range of std::chrono::year.
std::chrono::sys_days BuildDate(std::int32_t y, std::int32_t m, std::int32_t d);

// Weekday numbered 1 = Sunday ... 7 = Saturday.
int WeekdaySunday1(std::chrono::sys_days day);

// Number of days of the month that y-m belongs to.
int DaysInMonth(std::chrono::year_month ym);
