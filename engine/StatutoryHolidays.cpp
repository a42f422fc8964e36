/*
 * Decides whether a day is a statutory day off in mainland China. VersionOn picks the law in force
 * on the day. IsStatutoryHoliday then checks the fixed Gregorian days, then 清明 by the solar term,
 * then the lunar days through a clsDate that Held sets to the day.
 */
#include "engine/StatutoryHolidays.h"

#include <array>

#include "base/ChronoParts.h"
#include "engine/CalendarTexts.h"
#include "engine/SupportedRange.h"
#include "engine/clsDate.h"

using namespace std::chrono;

namespace lunar {

namespace {

// One version of the law: the days off it gives, by festival.
struct LawVersion {
    sys_days from;
    bool newYearsEve;  // 除夕
    int springDays;    // from 正月初一
    int mayDays;       // from 05-01
    int octoberDays;   // from 10-01
    bool traditional;  // 清明, 端午, 中秋
};

// Keep these in ascending order of `from`: VersionOn takes the last one that has begun. For
// 2010-05-02 that is the 2008 version, with mayDays 1, so the day is not off.
constexpr std::array<LawVersion, 5> kLawVersions = {{
    {sys_days{1950y / January / 1}, false, 3, 1, 2, false},
    {sys_days{1999y / September / 18}, false, 3, 3, 3, false},
    {sys_days{2008y / January / 1}, true, 2, 1, 3, true},
    {sys_days{2014y / January / 1}, false, 3, 1, 3, true},
    {sys_days{2025y / January / 1}, true, 3, 2, 3, true},
}};

constexpr std::string_view kQingming = TermNames[6];
static_assert(kQingming == "清明");

// nullptr for days before 1950-01-01, which no version covers.
const LawVersion* VersionOn(sys_days day) {
    const LawVersion* found = nullptr;
    for (const LawVersion& version : kLawVersions) {
        if (version.from <= day) {
            found = &version;
        }
    }
    return found;
}

clsDate Held(sys_days day, CalendarTable table) {
    const year_month_day ymd{day};
    clsDate date(table);
    date.sInitDate(YearOf(ymd), MonthOf(ymd), DayOf(ymd));
    return date;
}

bool LunarDayOff(sys_days day, CalendarTable table, const LawVersion& law) {
    // Outside the table's lunar range a day has no lunar date, so it reads as no lunar day off.
    if (!IsSupportedDay(day, table)) {
        return false;
    }
    const clsDate date = Held(day, table);
    // The eve may end a leap twelfth month; the festivals are the ordinary
    // months'.
    if (law.newYearsEve && date.lHoliday() == kNewYearsEve) {
        return true;
    }
    if (date.IsLeap()) {
        return false;
    }
    const std::int32_t m = date.lMonth();
    const std::int32_t d = date.lDay();
    // With springDays 3, 正月初一 to 初三 are off. The fifth and eighth months here are never leap ones.
    return (m == 1 && d <= law.springDays) ||
           (law.traditional && ((m == 5 && d == 5) || (m == 8 && d == 15)));
}

} // namespace

bool IsStatutoryHoliday(sys_days day, CalendarTable table) {
    const LawVersion* law = VersionOn(day);
    if (law == nullptr) {
        return false;
    }
    const year_month_day ymd{day};
    const int m = MonthOf(ymd);
    const int d = DayOf(ymd);
    if ((m == 1 && d == 1) || (m == 5 && d <= law->mayDays) || (m == 10 && d <= law->octoberDays)) {
        return true;
    }
    // The range check comes first because the table gives solar terms only for days inside its
    // range.
    if (law->traditional && HasSolarTerms(day, table) &&
        Held(day, table).lSolarTerm() == kQingming) {
        return true;
    }
    return LunarDayOff(day, table, *law);
}

} // namespace lunar
