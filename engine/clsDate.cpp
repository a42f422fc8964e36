#include "engine/clsDate.h"

#include <limits>
#include <stdexcept>

#include "base/ChronoParts.h"
#include "engine/CalendarTexts.h"
#include "engine/DateServices.h"
#include "engine/EngineErrors.h"
#include "engine/LunarConversion.h"
#include "engine/LunarTables.h"

using namespace std::chrono;

namespace {

void CheckFits16Bits(std::string_view what, std::int32_t value) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int16_t>::max();
    if (value < kMin || value > kMax) {
        throw std::overflow_error(lunar::RangeMessage(what, value, kMin, kMax));
    }
}

void CheckTableYear(std::string_view what, std::int32_t y, std::int32_t last) {
    if (y < lunar::kFirstYear || y > last) {
        throw std::out_of_range(lunar::RangeMessage(what, y, lunar::kFirstYear, last));
    }
}

} // namespace

void clsDate::sInitDate(std::int32_t y, std::int32_t m, std::int32_t d) {
    CheckFits16Bits(lunar::kWhatGregorianYear, y);
    CheckFits16Bits(lunar::kWhatGregorianMonth, m);
    CheckFits16Bits(lunar::kWhatGregorianDay, d);
    const sys_days date = BuildDate(y, m, d); // may throw; nothing changed yet
    const lunar::LunarDate lunarDate = lunar::LunarFromOffset(lunar::DayOffset(date), table_);

    sYear_ = y;
    sMonth_ = m;
    sDay_ = d;
    sDate_ = date;
    lYear_ = lunarDate.year;
    lMonth_ = lunarDate.month;
    lDay_ = lunarDate.day;
    isLeap_ = lunarDate.leap;
}

void clsDate::lInitDate(std::int32_t y, std::int32_t m, std::int32_t d, bool leap) {
    CheckTableYear(lunar::kWhatLunarYear, y, lunar::LastLunarYear(table_));
    const lunar::OffsetOfLunar found = lunar::OffsetFromLunar(y, m, d, leap, table_);
    // Month and day are not checked against the year, but a day so far off
    // that it leaves the years a date can name is refused.
    constexpr sys_days kFirstDay = sys_days{year{-32767} / January / 1};
    constexpr sys_days kLastDay = sys_days{year{32767} / December / 31};
    const std::int64_t firstOffset = lunar::DayOffset(kFirstDay);
    const std::int64_t lastOffset = lunar::DayOffset(kLastDay);
    if (found.offset < firstOffset || found.offset > lastOffset) {
        std::string message(lunar::kWhatLunarDate);
        message +=
            ' ' + std::to_string(y) + '-' + std::to_string(m) + '-' + std::to_string(d) + ' ';
        message += lunar::kBeyondYearRange;
        throw std::overflow_error(message);
    }
    const sys_days date = lunar::kOffsetBase + days{found.offset};
    const year_month_day ymd{date};

    lYear_ = y;
    lMonth_ = m;
    lDay_ = d;
    isLeap_ = found.leap;
    sDate_ = date;
    sYear_ = YearOf(ymd);
    sMonth_ = MonthOf(ymd);
    sDay_ = DayOf(ymd);
}

std::int32_t clsDate::sWeekDay() const {
    return WeekdaySunday1(sDate_);
}

std::string clsDate::sWeekDayStr() const {
    return std::string(lunar::WeekDayNames[static_cast<std::size_t>(sWeekDay() - 1)]);
}

bool clsDate::IsToday(std::int32_t Y, std::int32_t m, std::int32_t d) const {
    const year_month_day today = Today();
    return YearOf(today) == Y && MonthOf(today) == m && DayOf(today) == d;
}
