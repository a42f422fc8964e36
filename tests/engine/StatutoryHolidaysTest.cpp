// The public holidays by the law's own days, in each version of 全国年节及
// 纪念日放假办法 (StatutoryHolidays.h names them).
#include <gtest/gtest.h>

#include <chrono>

#include "base/ChronoParts.h"
#include "engine/RestDays.h"
#include "engine/StatutoryHolidays.h"
#include "engine/YearName.h"

using namespace std::chrono;

TEST(StatutoryHolidays, TheLawsDaysInEachVersion) {
    // Lunar dates from lunar-javascript 1.7.7: 春节 2026-02-17, 2014-01-31,
    // 2008-02-07; 端午 2026-06-19; 中秋 2026-09-25 and 2007-09-25; 清明 2026
    // on 04-05.
    struct Case {
        year_month_day day;
        bool holiday;
    };
    const Case cases[] = {
        // 国庆节: all three days, but not the week off the announcement adds.
        {2026y / October / 1, true},
        {2026y / October / 3, true},
        {2026y / October / 4, false},
        {1990y / October / 2, true},
        {1990y / October / 3, false},
        {1999y / October / 3, true},
        // 春节: 除夕 in 2008-2013 and from 2025, 初三 from 2014.
        {2026y / February / 16, true},
        {2026y / February / 19, true},
        {2026y / February / 20, false},
        {2014y / January / 30, false},
        {2014y / February / 2, true},
        {2008y / February / 6, true},
        {2008y / February / 8, true},
        {2008y / February / 9, false},
        // 清明, 端午 and 中秋 from 2008.
        {2026y / April / 5, true},
        {2026y / June / 19, true},
        {2026y / September / 25, true},
        {2007y / September / 25, false},
        // 劳动节: one day, three from 1999 to 2007, two from 2025.
        {1990y / May / 2, false},
        {2005y / May / 3, true},
        {2024y / May / 2, false},
        {2026y / May / 2, true},
        {2026y / May / 3, false},
        // Before the law.
        {1949y / October / 1, false},
        {1950y / January / 1, true},
    };
    for (const CalendarTable table : {CalendarTable::Circulated, CalendarTable::Observatory}) {
        for (const Case& c : cases) {
            EXPECT_EQ(lunar::IsStatutoryHoliday(sys_days{c.day}, table), c.holiday)
                << lunar::IsoDateText(c.day) << ' ' << lunar::TableName(table);
        }
    }
}

TEST(StatutoryHolidays, EveryOneIsADayOffOfTheAnnouncements) {
    // Each year's announcement gives every day of the law off, so each
    // statutory day of the shipped years (2004-2026) is a 休 of the shipped
    // schedule; a day counted wrongly would most likely be a workday there.
    const RestDays shipped;
    int holidays = 0;
    for (int y = 2004; y <= 2026; ++y) {
        ASSERT_TRUE(shipped.KnowsYear(y)) << y;
        for (sys_days day = year{y} / January / 1; day <= sys_days{year{y} / December / 31};
             day += days{1}) {
            if (lunar::IsStatutoryHoliday(day, CalendarTable::Observatory)) {
                ++holidays;
                EXPECT_EQ(shipped.Find(day).kind, RestDays::Kind::Rest)
                    << lunar::IsoDateText(year_month_day{day});
            }
        }
    }
    // 10 days a year until 2007, 11 until 2024 (less where 中秋 falls in the
    // 国庆 days: 2009, 2020), 13 from 2025.
    EXPECT_EQ(holidays, 4 * 10 + 17 * 11 - 2 + 2 * 13);
}
