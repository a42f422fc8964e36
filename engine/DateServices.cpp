#include "engine/DateServices.h"

#include <ctime>
#include <stdexcept>
#include <string>

#include "base/ChronoParts.h"
#include "base/FloorDiv.h"
#include "engine/CalendarTexts.h"

using namespace std::chrono;

namespace {

// The years std::chrono::year can hold; year_month_day of a day outside
// them would wrap around.
constexpr std::int64_t kMinYear = -32767;
constexpr std::int64_t kMaxYear = 32767;
constexpr sys_days kFirstDay = sys_days{year{-32767} / January / 1};
constexpr sys_days kLastDay = sys_days{year{32767} / December / 31};

[[noreturn]] void ThrowBeyondYearRange(std::int32_t y, std::int32_t m, std::int32_t d) {
    std::string message(lunar::kWhatGregorianDate);
    message += ' ';
    message += std::to_string(y) + '-' + std::to_string(m) + '-' + std::to_string(d) + ' ';
    message += lunar::kBeyondYearRange;
    message += ' ' + std::to_string(kMinYear) + ' ';
    message += lunar::kRangeTo;
    message += ' ' + std::to_string(kMaxYear);
    throw std::overflow_error(message);
}

LocalDateTime FromTimeT(std::time_t now) {
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        // localtime_r fails only for a time far outside any real clock.
        throw std::runtime_error(std::string(lunar::kNoLocalTime));
    }
    LocalDateTime result;
    result.date = year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                  day{static_cast<unsigned>(local.tm_mday)};
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    result.second = local.tm_sec;
    return result;
}

} // namespace

LocalDateTime LocalNow() {
    return FromTimeT(std::time(nullptr));
}

year_month_day Today() {
    return LocalNow().date;
}

sys_days BuildDate(std::int32_t y, std::int32_t m, std::int32_t d) {
    // Carry the month into the year first, then let the day count on from
    // the first of that month: 2024-14-01 is 2025-02-01, 2024-03-00 is
    // 2024-02-29.
    const std::int64_t months = std::int64_t{y} * 12 + (std::int64_t{m} - 1);
    const std::int64_t carriedYear = FloorDiv(months, 12);
    if (carriedYear < kMinYear || carriedYear > kMaxYear) {
        ThrowBeyondYearRange(y, m, d);
    }
    const auto monthIndex = static_cast<unsigned>(months - carriedYear * 12); // [0, 11]
    const sys_days first =
        sys_days{year{static_cast<int>(carriedYear)} / month{monthIndex + 1} / 1};
    const sys_days result = first + days{std::int64_t{d} - 1};
    if (result < kFirstDay || result > kLastDay) {
        ThrowBeyondYearRange(y, m, d);
    }
    return result;
}

int WeekdaySunday1(sys_days day) {
    return static_cast<int>(weekday{day}.c_encoding()) + 1;
}

int DaysInMonth(year_month ym) {
    return DayOf(year_month_day_last{ym.year(), month_day_last{ym.month()}}.day());
}
