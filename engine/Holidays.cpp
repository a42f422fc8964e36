#include <algorithm>

#include "base/ChronoParts.h"
#include "engine/CalendarTexts.h"
#include "engine/DateServices.h"
#include "engine/Festivals.h"
#include "engine/LunarConversion.h"
#include "engine/StatutoryHolidays.h"
#include "engine/clsDate.h"

using namespace std::chrono;

namespace lunar {

FestivalRows DateFestivals(std::int32_t y, std::int32_t m, std::int32_t d) {
    FestivalRows rows;
    for (const HolidayEntry& e : sHolidayTable) {
        if (e.Month == m && e.Day == d && KeptIn(e, y)) {
            rows.push_back(&e);
        }
    }
    return rows;
}

FestivalRows WeekdayFestivals(sys_days day) {
    // The held day is the n-th of its weekday in its month, n counted from 1:
    // days 1-7 hold the first of each weekday, days 8-14 the second, and so on.
    const year_month_day held{day};
    const std::int32_t month = MonthOf(held);
    const std::int32_t ordinal = (DayOf(held) - 1) / 7 + 1; // [1, 5]
    const std::int32_t weekDay = WeekdaySunday1(day);       // 1 = Sunday
    FestivalRows rows;
    for (const HolidayEntry& e : wHolidayTable) {
        if (e.Month == month && e.Flag == weekDay && e.Day == ordinal && KeptIn(e, YearOf(held))) {
            rows.push_back(&e);
        }
    }
    return rows;
}

FestivalRows LunarFestivals(std::int32_t m, std::int32_t d, bool leap) {
    // A festival falls once a year, in the ordinary month: the leap month
    // after it repeats the number, not the festivals.
    FestivalRows rows;
    if (leap) {
        return rows;
    }
    for (const HolidayEntry& e : lHolidayTable) {
        if (e.Month == m && e.Day == d) {
            rows.push_back(&e);
        }
    }
    return rows;
}

std::string JoinedNames(const FestivalRows& rows) {
    std::string names;
    for (const HolidayEntry* row : rows) {
        names += names.empty() ? "" : " ";
        names += row->Name;
    }
    return names;
}

} // namespace lunar

std::string clsDate::sHoliday() const {
    // Matched on the month and day as given (4-31 is held as 5-1 but is no
    // festival), in the year as given.
    return lunar::JoinedNames(lunar::DateFestivals(sYear_, sMonth_, sDay_));
}

bool clsDate::sHolidayRecess() const {
    // An object never given a day holds none.
    const bool set = sYear_ != 0 || sMonth_ != 0 || sDay_ != 0;
    return set && lunar::IsStatutoryHoliday(sDate_, table_);
}

std::string clsDate::lHoliday() const {
    if (lMonth_ == 12 && (lDay_ == 29 || lDay_ == 30)) {
        // New Year's Eve is the last day of the lunar year, whether the
        // twelfth month has 29 or 30 days: the day after it begins the next
        // lunar year. The next day is converted on the side, the object
        // keeps its own day.
        const lunar::LunarDate next =
            lunar::LunarFromOffset(lunar::DayOffset(sDate_ + days{1}), table_);
        return next.year == lYear_ + 1 ? std::string(lunar::kNewYearsEve) : std::string();
    }
    return lunar::JoinedNames(lunar::LunarFestivals(lMonth_, lDay_, isLeap_));
}

std::string clsDate::wHoliday() const {
    return lunar::JoinedNames(lunar::WeekdayFestivals(sDate_));
}
