#include <gtest/gtest.h>

#include "engine/clsDate.h"
#include "tests/engine/ReferenceConversion.h"

using namespace std::chrono;

TEST(Holiday, GregorianFestivalsAndRestDays) {
    // From the festival list: the first row of a date answers (5-12 and
    // 9-20 have two rows each); only 1-1, 5-1, 10-2 and 10-3 are rest days.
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
        {5, 12, "08'汶川地震 护士节", false},
        {8, 28, "本软件作者生日", false},
        {9, 18, "九·一八事变纪念日", false},
        {9, 20, "国际爱牙日", false},
        {10, 1, "国庆节 国际音乐日", false},
        {10, 2, "国庆节假日", true},
        {10, 3, "国庆节假日", true},
        {10, 15, "国际盲人节(白手杖日)", false},
        {12, 25, "圣诞节", false},
        {7, 2, "", false},
        {2, 29, "", false},
        // Matched on the month and day as given: 4-31 is held as 5-1 but
        // is no festival.
        {4, 31, "", false},
    };
    for (const Case& c : cases) {
        clsDate date;
        date.sInitDate(2024, c.m, c.d);
        EXPECT_EQ(date.sHoliday(), c.name) << c.m << '-' << c.d;
        EXPECT_EQ(date.sHolidayRecess(), c.rest) << c.m << '-' << c.d;
    }
}

TEST(Holiday, LunarFestivalsAndNewYearsEve) {
    // From the lunar festival list. A leap month shares the festivals of
    // its ordinary month (2009 has a leap 5th month, 1995 a leap 8th).
    // 除夕 is the last day of the twelfth month, which has 30 days in lunar
    // 2023 and 29 in 2024 and 2049 by the year codes.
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
        {2009, 5, 5, true, "端午节"},
        {1995, 8, 15, true, "中秋节"},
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

TEST(Holiday, WeekdayFestivalsGoByTheWeekRowOfTheMonthGrid) {
    // The week row counts Sunday-first grid rows from 0, so it is the n-th
    // weekday only when the month begins later in the week: May 2011 begins
    // on a Sunday, which puts its second Sunday in row 1.
    struct Case {
        int y, m, d;
        const char* name;
    };
    const Case cases[] = {
        {2008, 5, 11, "国际母亲节"},
        {2011, 5, 8, ""},
        {2011, 5, 15, "国际母亲节"},
        {2008, 11, 27, "感恩节"},
        {2007, 11, 22, ""},
        {2007, 11, 29, "感恩节"},
        {2007, 10, 10, "国际减轻自然灾害日"},
        {2011, 10, 5, "国际减轻自然灾害日"},
        {2024, 6, 16, "父亲节"},
        {2024, 9, 24, "国际和平日"},
    };
    for (const Case& c : cases) {
        clsDate date;
        date.sInitDate(c.y, c.m, c.d);
        EXPECT_EQ(date.wHoliday(), c.name) << c.y << '-' << c.m << '-' << c.d;
    }
    // November 2011 has no Thursday in row 4; July has no row at all.
    for (const auto& [y, m] : {std::pair{2011, 11}, std::pair{2024, 7}}) {
        for (int d = 1; d <= 30; ++d) {
            clsDate date;
            date.sInitDate(y, m, d);
            EXPECT_EQ(date.wHoliday(), "") << y << '-' << m << '-' << d;
        }
    }
}

TEST(Holiday, NewObjectHasNoFestival) {
    const clsDate date;
    EXPECT_EQ(date.sHoliday(), "");
    EXPECT_FALSE(date.sHolidayRecess());
    EXPECT_EQ(date.lHoliday(), "");
    EXPECT_EQ(date.wHoliday(), "");
}
