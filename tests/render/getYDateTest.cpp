#include <gtest/gtest.h>

#include "render/getYDate.h"

namespace {

// Known answers from the published Chinese calendar for 2009 and 2010.
struct CaptionCase {
    const char* date;
    const char* caption;
};

const CaptionCase kCaptions[] = {
    {"20100214", "正月"},                         // lunar new year's day
    {"20100213", "三十"},                         // the day before: day 30 of the twelfth month
    {"20100215", "初二"},   {"20090623", "五月"}, // first day of the leap fifth month: no leap mark
    {"20090524", "五月"},                         // first day of the ordinary fifth month
    {"20090722", "六月"},   {"20100501", "十八"},
    {"20100514", "四月"},   {"20101206", "十一月"}, // three characters
    {"20110104", "十二月"}, {"20100131", "十七"},
};

TEST(getYDateTest, KnownAnswers) {
    for (const CaptionCase& c : kCaptions) {
        EXPECT_EQ(getYDate(c.date), c.caption) << c.date;
    }
}

TEST(getYDateTest, DaysOutsideTheTableHaveNoCaption) {
    // The first and last day of each table still have theirs.
    struct Case {
        const char* date;
        CalendarTable table;
        const char* caption;
    };
    const Case cases[] = {
        {"19000130", CalendarTable::Circulated, ""},
        {"19000131", CalendarTable::Circulated, "正月"},
        {"20500122", CalendarTable::Circulated, "廿九"},
        {"20500123", CalendarTable::Circulated, ""},
        {"20501231", CalendarTable::Circulated, ""},
        {"19000130", CalendarTable::Observatory, ""},
        {"20500123", CalendarTable::Observatory, "正月"},
        {"21010128", CalendarTable::Observatory, "廿九"},
        {"21010129", CalendarTable::Observatory, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getYDate(c.date, c.table), c.caption) << c.date;
    }
    EXPECT_EQ(getYDate("20501231"), "");
}

TEST(getYDateTest, FollowsTheChosenTable) {
    // 2033-08-25 begins the circulated table's leap seventh month but the
    // observatory's eighth; 2033-11-22 the table's tenth month but the
    // observatory's eleventh; 2033-12-22 the table's eleventh and the
    // observatory's leap eleventh, which is named like the eleventh.
    EXPECT_EQ(getYDate("20330825", CalendarTable::Circulated), "七月");
    EXPECT_EQ(getYDate("20330825", CalendarTable::Observatory), "八月");
    EXPECT_EQ(getYDate("20331122", CalendarTable::Circulated), "十月");
    EXPECT_EQ(getYDate("20331122", CalendarTable::Observatory), "十一月");
    EXPECT_EQ(getYDate("20331222", CalendarTable::Circulated), "十一月");
    EXPECT_EQ(getYDate("20331222", CalendarTable::Observatory), "十一月");
}

} // namespace
