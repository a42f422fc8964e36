#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/CalendarTexts.h"
#include "engine/LunarConversion.h"
#include "engine/SupportedRange.h"
#include "engine/clsDate.h"
#include "tests/engine/ReferenceConversion.h"

using namespace std::chrono;

TEST(Holiday, GregorianFestivalsAndRestDays) {
    // From the festival list: every name of a date in the list's order;
    // the list's two birthdays and Taiwan's 08-08 stay in the engine's
    // answer. The rest days are the law's (StatutoryHolidays.h): in 2024 元旦,
    // 劳动节 and 国庆节's three days.
    struct Case {
        int m, d;
        const char* name;
        bool rest;
    };
    const Case cases[] = {
        {1, 1, "元旦", true},
        {3, 21, "世界森林日 消除种族歧视国际日 世界儿歌日", false},
        {4, 19, "Lirune生日", false},
        {4, 28, "08'胶济铁路火车相撞", false},
        {5, 1, "劳动节", true},
        {5, 2, "", false},
        {5, 12, "08'汶川地震 护士节", false},
        {8, 8, "中国男子节 父亲节", false},
        {8, 28, "本软件作者生日", false},
        {9, 18, "九·一八事变纪念日", false},
        {9, 20, "全国爱牙日", false},
        {10, 1, "国庆节 国际音乐日", true},
        {10, 2, "国庆节假日", true},
        {10, 3, "国庆节假日", true},
        {10, 15, "国际盲人节(白手杖日)", false},
        {12, 25, "圣诞节", false},
        {7, 2, "", false},
        {2, 29, "", false},
        // Matched on the month and day as given: 4-31 is held as 5-1 but
        // is no festival.
        {4, 31, "", true},
    };
    for (const Case& c : cases) {
        clsDate date;
        date.sInitDate(2024, c.m, c.d);
        EXPECT_EQ(date.sHoliday(), c.name) << c.m << '-' << c.d;
        EXPECT_EQ(date.sHolidayRecess(), c.rest) << c.m << '-' << c.d;
    }
}

TEST(Holiday, FestivalsFromTheYearTheyBeganOnTodaysRules) {
    // Each festival from the year it was first kept, on the rule of the
    // year: 国际和平日 the third Tuesday of September until 2001 (UN 36/67)
    // and 09-21 from 2002 (UN 55/282); 减灾日 the second Wednesday of
    // October until 2008 (UN 44/236) and 10-13 from 2009 (UN 64/200). The
    // weekdays: September 2001 and 2002 begin on a Saturday and a Sunday,
    // October 2008 and 2009 on a Wednesday and a Thursday, November 1941
    // and 1942 on a Saturday and a Sunday.
    struct Case {
        int y, m, d;
        const char* gregorian;
        const char* weekdayRule;
    };
    const Case cases[] = {
        {1950, 5, 12, "护士节", ""},
        {2009, 5, 12, "08'汶川地震 护士节", ""},
        {1900, 12, 20, "", ""},
        {1999, 12, 20, "澳门回归纪念", ""},
        {1970, 7, 1, "建党节", ""},
        {1990, 7, 1, "建党节 世界建筑日", ""},
        {1997, 7, 1, "建党节 香港回归纪念 世界建筑日", ""},
        {1978, 3, 12, "孙中山逝世纪念日", ""},
        {1979, 3, 12, "植树节 孙中山逝世纪念日", ""},
        {1990, 10, 3, "", ""},
        {1999, 10, 3, "国庆节假日", ""},
        {2001, 9, 18, "九·一八事变纪念日", "国际和平日"},
        {2001, 9, 21, "", ""},
        {2002, 9, 17, "", ""},
        {2002, 9, 21, "国际和平日", ""},
        {2024, 9, 17, "", ""},
        {2024, 9, 21, "国际和平日", ""},
        {2008, 10, 8, "全国高血压日", "国际减轻自然灾害日"},
        {2008, 10, 13, "", ""},
        {2009, 10, 14, "", ""},
        {2009, 10, 13, "国际减轻自然灾害日", ""},
        {1941, 11, 27, "", ""},
        {1942, 11, 26, "", "感恩节"},
        {2013, 12, 13, "", ""},
        {2014, 12, 13, "南京大屠杀纪念日", ""},
    };
    for (const Case& c : cases) {
        clsDate date;
        date.sInitDate(c.y, c.m, c.d);
        EXPECT_EQ(date.sHoliday(), c.gregorian) << c.y << '-' << c.m << '-' << c.d;
        EXPECT_EQ(date.wHoliday(), c.weekdayRule) << c.y << '-' << c.m << '-' << c.d;
    }
}

TEST(Holiday, LunarFestivalsAndNewYearsEve) {
    // From the lunar festival list. 除夕 is the last day of the twelfth
    // month, which has 30 days in lunar 2023 and 29 in 2024 and 2049 by the
    // year codes.
    struct Case {
        int y, m, d;
        bool leap;
        const char* name;
    };
    const Case cases[] = {
        {2024, 1, 1, false, "春节"},
        {2024, 1, 15, false, "元宵节"},
        {2024, 5, 5, false, "端午节"},
        {2024, 7, 7, false, "七夕情人节"},
        {2024, 7, 15, false, "中元节 盂兰盆节"},
        {2024, 8, 15, false, "中秋节"},
        {2024, 9, 9, false, "重阳节"},
        {2023, 12, 8, false, "腊八节"},
        {2023, 12, 24, false, "小年"},
        {2024, 1, 2, false, ""},
        {2023, 12, 29, false, ""},
        {2023, 12, 30, false, "除夕"},
        {2024, 12, 29, false, "除夕"},
        {2049, 12, 29, false, "除夕"}, // the next day is outside the table
    };
    for (const Case& c : cases) {
        clsDate date;
        date.lInitDate(c.y, c.m, c.d, c.leap);
        const EngineState before = StateOf(date);
        EXPECT_EQ(date.lHoliday(), c.name) << before;
        EXPECT_EQ(StateOf(date), before);
    }
}

TEST(Holiday, LeapMonthsHaveNoFestivalsInEitherTable) {
    // A festival is on the day of the ordinary month; the leap month after it
    // has none. The lunar dates of these days are lunar-javascript 1.7.7's,
    // and both tables agree on them: 2009, 2028 leap fifth month, 2014 leap
    // ninth, 2006 leap seventh, 1995 leap eighth.
    struct Case {
        year_month_day day;
        bool leap;
        const char* name;
    };
    const Case cases[] = {
        {2009y / May / 28, false, "端午节"},
        {2009y / June / 27, true, ""},
        {2014y / October / 2, false, "重阳节"},
        {2014y / November / 1, true, ""},
        {2028y / May / 28, false, "端午节"},
        {2028y / June / 27, true, ""},
        {2006y / July / 31, false, "七夕情人节"},
        {2006y / August / 30, true, ""},
        {2006y / August / 8, false, "中元节 盂兰盆节"},
        {2006y / September / 7, true, ""},
        {1995y / September / 9, false, "中秋节"},
        {1995y / October / 9, true, ""},
    };
    for (const CalendarTable table : {CalendarTable::Circulated, CalendarTable::Observatory}) {
        for (const Case& c : cases) {
            clsDate date(table);
            date.sInitDate(static_cast<int>(c.day.year()),
                           static_cast<int>(unsigned{c.day.month()}),
                           static_cast<int>(unsigned{c.day.day()}));
            SCOPED_TRACE(testing::Message() << lunar::TableName(table) << ' ' << StateOf(date));
            EXPECT_EQ(date.IsLeap(), c.leap);
            EXPECT_EQ(date.lHoliday(), c.name);
        }
    }
}

TEST(Holiday, EachLunarFestivalOnceEveryLunarYear) {
    // Over every day of both tables: each festival of the lunar list falls
    // exactly once in every lunar year, never in a leap month, and 除夕 once,
    // on the day before the next lunar year begins.
    for (const CalendarTable table : {CalendarTable::Circulated, CalendarTable::Observatory}) {
        SCOPED_TRACE(lunar::TableName(table));
        const lunar::SupportedRange range = lunar::RangeOf(table);
        std::map<std::pair<int, std::string>, int> seen; // (lunar year, name) -> days
        int leapDays = 0;
        for (sys_days day = range.first; day <= range.last; day += days{1}) {
            const year_month_day ymd{day};
            clsDate date(table);
            date.sInitDate(static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                           static_cast<int>(unsigned{ymd.day()}));
            const std::string name = date.lHoliday();
            if (date.IsLeap()) {
                ++leapDays;
                EXPECT_TRUE(name.empty() || name == "除夕") << StateOf(date) << ' ' << name;
            }
            if (!name.empty()) {
                ++seen[{date.lYear(), name}];
            }
        }
        EXPECT_GT(leapDays, 0);
        const int firstYear = 1900;
        const int lastYear = lunar::LastLunarYear(table);
        // The answer of each date: the names of its rows, joined.
        std::map<std::pair<int, int>, std::string> byDate;
        for (const lunar::HolidayEntry& e : lunar::lHolidayTable) {
            std::string& joined = byDate[{e.Month, e.Day}];
            if (!joined.empty()) {
                joined += ' ';
            }
            joined += e.Name;
        }
        std::vector<std::string> names{"除夕"};
        for (const auto& [date, joined] : byDate) {
            names.push_back(joined);
        }
        for (int y = firstYear; y <= lastYear; ++y) {
            for (const std::string& name : names) {
                const auto found = seen.find({y, name});
                EXPECT_EQ(found == seen.end() ? 0 : found->second, 1) << y << ' ' << name;
            }
        }
        EXPECT_EQ(seen.size(), names.size() * static_cast<std::size_t>(lastYear - firstYear + 1));
    }
}

TEST(Holiday, WeekdayFestivalsFallOnTheNthWeekdayOfTheMonth) {
    // Known days, counted on a calendar: 2022, 2033 and 2011 (May begins on
    // a Sunday) have 国际母亲节 on 05-08, the second Sunday, and 全国助残日
    // on 05-15; 父亲节 2025 is 06-15, the third Sunday of June; October 1995
    // begins on a Sunday, which makes 10-02 its first Monday; November 2011
    // has its fourth Thursday on 11-24; October 2008 begins on a Wednesday,
    // September 2001 on a Saturday.
    struct Case {
        int y, m, d;
        const char* name;
    };
    const Case cases[] = {
        {2022, 5, 8, "国际母亲节"},  {2022, 5, 15, "全国助残日"},
        {2033, 5, 8, "国际母亲节"},  {2033, 5, 15, "全国助残日"},
        {2011, 5, 8, "国际母亲节"},  {2011, 5, 15, "全国助残日"},
        {2025, 6, 15, "父亲节"},     {2025, 6, 22, ""},
        {1995, 10, 2, "国际住房日"}, {1995, 10, 9, ""},
        {2011, 11, 24, "感恩节"},    {2007, 11, 22, "感恩节"},
        {2007, 11, 29, ""},          {2008, 10, 8, "国际减轻自然灾害日"},
        {2008, 10, 1, ""},           {2001, 9, 18, "国际和平日"},
        {2024, 9, 22, "国际聋人节"}, {2024, 7, 7, ""},
    };
    for (const Case& c : cases) {
        clsDate date;
        date.sInitDate(c.y, c.m, c.d);
        EXPECT_EQ(date.wHoliday(), c.name) << c.y << '-' << c.m << '-' << c.d;
    }
}

TEST(Holiday, WeekdayFestivalsOverTheYears) {
    // Every day of 1900-2100 against the rules of the festivals and the
    // years each was kept on its rule (CalendarTexts.h names where each
    // comes from), written here with <chrono>'s indexed weekdays rather than
    // the engine's arithmetic.
    struct Rule {
        month m;
        weekday_indexed nth;
        const char* name;
        int first;
        int last;
    };
    const Rule rules[] = {
        {May, Sunday[2], "国际母亲节", 1908, 2100},
        {May, Sunday[3], "全国助残日", 1991, 2100},
        {June, Sunday[3], "父亲节", 1910, 2100},
        {September, Tuesday[3], "国际和平日", 1982, 2001},
        {September, Sunday[4], "国际聋人节", 1958, 2100},
        {October, Monday[1], "国际住房日", 1986, 2100},
        {October, Wednesday[2], "国际减轻自然灾害日", 1990, 2008},
        {November, Thursday[4], "感恩节", 1942, 2100},
    };
    ASSERT_EQ(std::size(rules), lunar::wHolidayTable.size());
    int festivalDays = 0;
    int expectedDays = 0;
    for (int y = 1900; y <= 2100; ++y) {
        std::map<sys_days, std::string> expected;
        for (const Rule& r : rules) {
            const year_month_weekday nth{year{y} / r.m / r.nth};
            ASSERT_TRUE(nth.ok()) << y << ' ' << r.name;
            if (y >= r.first && y <= r.last) {
                expected.emplace(sys_days{nth}, r.name);
                ++expectedDays;
            }
        }
        for (sys_days day = year{y} / January / 1; day <= sys_days{year{y} / December / 31};
             day += days{1}) {
            const year_month_day ymd{day};
            clsDate date;
            date.sInitDate(y, static_cast<int>(unsigned{ymd.month()}),
                           static_cast<int>(unsigned{ymd.day()}));
            const auto found = expected.find(day);
            const std::string want = found == expected.end() ? "" : found->second;
            EXPECT_EQ(date.wHoliday(), want)
                << y << '-' << unsigned{ymd.month()} << '-' << unsigned{ymd.day()};
            festivalDays += want.empty() ? 0 : 1;
        }
    }
    EXPECT_EQ(festivalDays, expectedDays);
    EXPECT_GT(expectedDays, 900);
}

TEST(Holiday, NewObjectHasNoFestival) {
    const clsDate date;
    EXPECT_EQ(date.sHoliday(), "");
    EXPECT_FALSE(date.sHolidayRecess());
    EXPECT_EQ(date.lHoliday(), "");
    EXPECT_EQ(date.wHoliday(), "");
}
