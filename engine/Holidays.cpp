#include <algorithm>

#include "engine/CalendarTexts.h"
#include "engine/DateServices.h"
#include "engine/LunarConversion.h"
#include "engine/clsDate.h"

using namespace std::chrono;

namespace {

// The first row of a table with this month and day, or nullptr. The order
// of the table decides between rows of the same date.
const lunar::HolidayEntry* FirstRowOf(const auto& table, std::int32_t month, std::int32_t day) {
    const auto row = std::find_if(table.begin(), table.end(), [&](const lunar::HolidayEntry& e) {
        return e.Month == month && e.Day == day;
    });
    return row == table.end() ? nullptr : &*row;
}

} // namespace

std::string clsDate::sHoliday() const {
    const lunar::HolidayEntry* row = FirstRowOf(lunar::sHolidayTable, sMonth_, sDay_);
    return row != nullptr ? std::string(row->Name) : std::string();
}

bool clsDate::sHolidayRecess() const {
    // Only the first row of the date counts, like for the name.
    const lunar::HolidayEntry* row = FirstRowOf(lunar::sHolidayTable, sMonth_, sDay_);
    return row != nullptr && row->Flag == 1;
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
    // A festival falls once a year, in the ordinary month: the leap month
    // after it repeats the number, not the festivals.
    if (isLeap_) {
        return {};
    }
    const lunar::HolidayEntry* row = FirstRowOf(lunar::lHolidayTable, lMonth_, lDay_);
    return row != nullptr ? std::string(row->Name) : std::string();
}

std::string clsDate::wHoliday() const {
    // The held day is the n-th of its weekday in its month, n counted from 1:
    // days 1-7 hold the first of each weekday, days 8-14 the second, and so on.
    const year_month_day held{sDate_};
    const auto month = static_cast<std::int32_t>(unsigned{held.month()});
    const auto ordinal = static_cast<std::int32_t>((unsigned{held.day()} - 1) / 7 + 1); // [1, 5]
    const std::int32_t weekDay = WeekdaySunday1(sDate_); // 1 = Sunday
    for (const lunar::HolidayEntry& e : lunar::wHolidayTable) {
        if (e.Month == month && e.Flag == weekDay && e.Day == ordinal) {
            return std::string(e.Name);
        }
    }
    return {};
}
