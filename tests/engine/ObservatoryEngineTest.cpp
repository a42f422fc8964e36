// clsDate made for the observatory's calendar: known answers next to the
// circulated table's, every day of its range, its solar terms and festivals,
// and the ranges of the two tables.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/SupportedRange.h"
#include "engine/clsDate.h"
#include "engine/data/ObservatoryTables.h"
#include "tests/engine/ReferenceConversion.h"
#include "tests/engine/LunarDay.h"
#include "tests/engine/clsDateProbe.h"

using namespace std::chrono;

namespace {

clsDate SetTo(CalendarTable table, year_month_day ymd) {
    clsDate date(table);
    date.sInitDate(static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                   static_cast<int>(unsigned{ymd.day()}));
    return date;
}

Lunar LunarOf(const clsDate& date) {
    return {date.lYear(), date.lMonth(), date.lDay(), date.IsLeap()};
}

constexpr auto kCirculated = CalendarTable::Circulated;
constexpr auto kObservatory = CalendarTable::Observatory;

} // namespace

TEST(ObservatoryEngine, KnownDaysUnderBothTables) {
    // Answers: the Purple Mountain Observatory's almanac as lunar-javascript
    // 1.7.7 computes it, and the circulated table's own verdicts where the
    // two part: the table puts 2033's leap month after month 7, the almanac
    // after month 11, and the table is a month off in stretches of 1933 and
    // 1996.
    struct Case {
        year_month_day day;
        Lunar circulated;
        Lunar observatory;
    };
    const Case cases[] = {
        {2024y / February / 10, {2024, 1, 1, false}, {2024, 1, 1, false}},
        {2033y / August / 25, {2033, 7, 1, true}, {2033, 8, 1, false}},
        {2033y / September / 21, {2033, 7, 28, true}, {2033, 8, 28, false}},
        {2033y / December / 22, {2033, 11, 1, false}, {2033, 11, 1, true}},
        {2034y / January / 19, {2033, 11, 29, false}, {2033, 11, 29, true}},
        {2034y / January / 20, {2033, 12, 1, false}, {2033, 12, 1, false}},
        {1933y / July / 22, {1933, 6, 1, false}, {1933, 5, 30, true}},
        {1996y / July / 15, {1996, 6, 1, false}, {1996, 5, 30, false}},
        {2050y / January / 22, {2049, 12, 29, false}, {2049, 12, 29, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.day.year()) << '-'
                                        << unsigned{c.day.month()} << '-' << unsigned{c.day.day()});
        EXPECT_EQ(LunarOf(SetTo(kCirculated, c.day)), c.circulated);
        EXPECT_EQ(LunarOf(SetTo(kObservatory, c.day)), c.observatory);
        // And back.
        clsDate back(kObservatory);
        back.lInitDate(c.observatory.year, c.observatory.month, c.observatory.day,
                       c.observatory.leap);
        EXPECT_EQ(back.sDate(), sys_days{c.day});
        EXPECT_EQ(back.IsLeap(), c.observatory.leap);
    }
}

TEST(ObservatoryEngine, DatesBeyond2050) {
    // lunar-javascript 1.7.7: 春节 2050-01-23 and 2100-02-09, 中秋 2050-09-30,
    // 除夕 2100-02-08 (a 30-day twelfth month) and 2101-01-28, the last day
    // of lunar 2100.
    struct Case {
        year_month_day day;
        Lunar lunar;
        const char* lunarFestival;
    };
    const Case cases[] = {
        {2050y / January / 23, {2050, 1, 1, false}, "春节"},
        {2050y / February / 1, {2050, 1, 10, false}, ""},
        {2050y / September / 30, {2050, 8, 15, false}, "中秋节"},
        {2066y / March / 1, {2066, 2, 6, false}, ""},
        {2100y / February / 8, {2099, 12, 30, false}, "除夕"},
        {2100y / February / 9, {2100, 1, 1, false}, "春节"},
        {2100y / December / 31, {2100, 12, 1, false}, ""},
        {2101y / January / 28, {2100, 12, 29, false}, "除夕"},
    };
    for (const Case& c : cases) {
        const clsDate date = SetTo(kObservatory, c.day);
        EXPECT_EQ(LunarOf(date), c.lunar) << static_cast<int>(c.day.year());
        EXPECT_EQ(date.lHoliday(), c.lunarFestival) << static_cast<int>(c.day.year());
    }
    // Lunar 2100 is the last year the table converts back.
    clsDate date(kObservatory);
    date.lInitDate(2100, 12, 29, false);
    EXPECT_EQ(date.sDate(), sys_days{2101y / January / 28});
    EXPECT_THROW(date.lInitDate(2101, 1, 1, false), std::out_of_range);
    clsDate circulated;
    EXPECT_THROW(circulated.lInitDate(2050, 1, 1, false), std::out_of_range);
}

TEST(ObservatoryEngine, EveryDayRunsOnAndRoundTrips) {
    const lunar::SupportedRange range = lunar::RangeOf(kObservatory);
    clsDate previous = SetTo(kObservatory, year_month_day{range.first});
    EXPECT_EQ(LunarOf(previous), (Lunar{1900, 1, 1, false}));
    int failures = 0;
    for (sys_days day = range.first + days{1}; day <= range.last && failures < 10; day += days{1}) {
        const clsDate date = SetTo(kObservatory, year_month_day{day});
        SCOPED_TRACE(testing::Message() << StateOf(date));
        // The lunar day advances by one, or a new month begins once the month
        // before has run its length by the observatory's year codes.
        bool step = false;
        if (date.lDay() == 1) {
            using P = clsDateProbe;
            const std::int32_t length =
                previous.IsLeap()
                    ? P::lLeapMonthLength<lunar::ObservatoryYearCodes>(previous.lYear())
                    : P::lMonthLength<lunar::ObservatoryYearCodes>(previous.lYear(),
                                                                   previous.lMonth());
            step = previous.lDay() == length;
        } else {
            step = LunarOf(date) == Lunar{previous.lYear(), previous.lMonth(), previous.lDay() + 1,
                                          previous.IsLeap()};
        }
        clsDate back(kObservatory);
        back.lInitDate(date.lYear(), date.lMonth(), date.lDay(), date.IsLeap());
        const bool roundTrip = StateOf(back) == StateOf(date);
        // 除夕 is exactly the day before a lunar new year's day.
        const clsDate next = SetTo(kObservatory, year_month_day{day + days{1}});
        const bool eve = date.lHoliday() == "除夕";
        const bool newYearNext = next.lYear() == date.lYear() + 1;
        EXPECT_TRUE(step) << "after " << StateOf(previous);
        EXPECT_TRUE(roundTrip) << StateOf(back);
        EXPECT_EQ(eve, newYearNext);
        failures += step && roundTrip && eve == newYearNext ? 0 : 1;
        previous = date;
    }
    EXPECT_EQ(LunarOf(previous), (Lunar{2100, 12, 29, false}));
}

TEST(ObservatoryEngine, SolarTermsToTheMinute) {
    // Days where the mean-year formula and the almanac part (lunar-javascript
    // 1.7.7, Beijing time): 夏至 2023 at 06-21 22:57, 芒种 2026 at 06-05
    // 23:48, 处暑 2024 at 08-22 22:55; and 清明 2100 at 04-05 00:43. At the
    // ends of the table: 小寒 1900 at 01-06 02:03, 大寒 1900 at 01-20 19:32
    // (both before lunar 1900 begins), 小寒 2101 at 01-05 21:06 and 大寒 2101
    // at 01-20 14:33 (both in the last month of lunar 2100).
    struct Case {
        year_month_day day;
        const char* circulated;
        const char* observatory;
    };
    const Case cases[] = {
        {2023y / June / 21, "", "夏至"},
        {2023y / June / 22, "夏至", ""},
        {2026y / June / 5, "", "芒种"},
        {2026y / June / 6, "芒种", ""},
        {2024y / August / 22, "", "处暑"},
        {2024y / August / 23, "处暑", ""},
        {2024y / June / 21, "夏至", "夏至"},
        {2100y / April / 5, "", "清明"},
        {2100y / April / 4, "", ""},
        {1900y / January / 6, "小寒", "小寒"},
        {1900y / January / 20, "大寒", "大寒"},
        {1900y / January / 21, "", ""},
        {2101y / January / 5, "", "小寒"},
        {2101y / January / 20, "", "大寒"},
        {2101y / January / 4, "", ""},
        {2101y / January / 21, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.day.year()) << '-'
                                        << unsigned{c.day.month()} << '-' << unsigned{c.day.day()});
        EXPECT_EQ(SetTo(kObservatory, c.day).lSolarTerm(), c.observatory);
        if (c.day.year() < 2050y) {
            EXPECT_EQ(SetTo(kCirculated, c.day).lSolarTerm(), c.circulated);
        }
    }
    // The term table holds every Gregorian year the lunar table touches, and
    // no others.
    EXPECT_EQ(year{lunar::kObservatoryTermLastYear},
              year_month_day{lunar::RangeOf(kObservatory).last}.year());
    EXPECT_EQ(SetTo(kObservatory, 2101y / December / 22).lSolarTerm(), "冬至");
    EXPECT_EQ(SetTo(kObservatory, 2102y / January / 6).lSolarTerm(), ""); // 小寒 2102
    EXPECT_EQ(SetTo(kObservatory, 1899y / December / 22).lSolarTerm(), "");
}

TEST(ObservatoryEngine, EachTableHasItsRange) {
    EXPECT_EQ(lunar::RangeOf(kCirculated).first, sys_days{1900y / January / 31});
    EXPECT_EQ(lunar::RangeOf(kCirculated).last, sys_days{2050y / January / 22});
    EXPECT_EQ(lunar::RangeOf(kObservatory).last, sys_days{2101y / January / 28});
    EXPECT_EQ(lunar::SupportedRangeText(), "1900-01-31 至 2050-01-22");
    EXPECT_EQ(lunar::SupportedRangeText(kObservatory), "1900-01-31 至 2101-01-28");
    EXPECT_EQ(lunar::SupportedMonthsText(kObservatory), "1900-01 至 2101-01");
    EXPECT_EQ(lunar::SupportedYearsText(), "1900-2049");
    EXPECT_EQ(lunar::SupportedYearsText(kObservatory), "1900-2100");
    EXPECT_TRUE(lunar::IsSupportedDay(sys_days{2050y / January / 23}, kObservatory));
    EXPECT_FALSE(lunar::IsSupportedDay(sys_days{2050y / January / 23}));
    EXPECT_TRUE(lunar::TouchesSupportedRange(2101y / January, kObservatory));
    EXPECT_FALSE(lunar::TouchesSupportedRange(2101y / February, kObservatory));
    EXPECT_FALSE(lunar::IsSupportedMonth(2050y / January));
    EXPECT_TRUE(lunar::IsSupportedMonth(2050y / January, kObservatory));
}

TEST(ObservatoryEngine, TableChoiceByName) {
    EXPECT_EQ(lunar::TableFromName("table"), kCirculated);
    EXPECT_EQ(lunar::TableFromName("observatory"), kObservatory);
    EXPECT_EQ(lunar::TableFromName("Observatory"), std::nullopt);
    EXPECT_EQ(lunar::TableFromName(""), std::nullopt);
    EXPECT_EQ(lunar::TableName(kObservatory), "observatory");
    EXPECT_EQ(clsDate().Table(), kCirculated);
}
