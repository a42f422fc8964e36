// Known answers of the conversion in both directions, and its errors.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "engine/clsDate.h"
#include "tests/engine/ReferenceConversion.h"

using namespace std::chrono;

namespace {

struct LunarFields {
    std::int32_t year;
    std::int32_t month;
    std::int32_t day;
    bool leap;
};

// Expects f to throw E whose message names `value`, and the object to keep
// its state.
template <typename E, typename F>
void ExpectRefused(clsDate& date, F f, const std::string& value) {
    const EngineState before = StateOf(date);
    try {
        f();
        ADD_FAILURE() << "no exception for " << value;
    } catch (const E& e) {
        EXPECT_NE(std::string(e.what()).find(value), std::string::npos) << e.what();
    }
    EXPECT_EQ(StateOf(date), before);
}

} // namespace

TEST(Conversion, GregorianToLunar) {
    // Answers: Spring Festival and leap-month dates as almanacs list them
    // (2000-02-05, 2010-02-14, 2024-02-10 new year; leap 2nd month of 2023,
    // leap 5th of 2009, 1949-10-01 = 八月初十), and the year table's own
    // verdicts where almanacs differ (2033's leap month after month 7).
    // Outside the range: worked by hand from the year search (days before
    // the table count backwards in month 1 of 1900; after it, lunar 2050
    // with month 13, 2050-01-23 being its day 356).
    struct Case {
        std::int32_t y, m, d;
        LunarFields lunar;
    };
    const Case cases[] = {
        {1900, 1, 31, {1900, 1, 1, false}},   {1900, 1, 30, {1900, 1, 0, false}},
        {1899, 12, 1, {1900, 1, -60, false}}, {1949, 10, 1, {1949, 8, 10, false}},
        {2000, 2, 5, {2000, 1, 1, false}},    {2009, 6, 23, {2009, 5, 1, true}},
        {2009, 7, 22, {2009, 6, 1, false}},   {2010, 2, 13, {2009, 12, 30, false}},
        {2010, 2, 14, {2010, 1, 1, false}},   {2023, 3, 21, {2023, 2, 30, false}},
        {2023, 3, 22, {2023, 2, 1, true}},    {2023, 4, 19, {2023, 2, 29, true}},
        {2023, 4, 20, {2023, 3, 1, false}},   {2024, 2, 9, {2023, 12, 30, false}},
        {2024, 2, 10, {2024, 1, 1, false}},   {2033, 9, 21, {2033, 7, 28, true}},
        {2033, 12, 22, {2033, 11, 1, false}}, {2050, 1, 22, {2049, 12, 29, false}},
        {2050, 1, 23, {2050, 13, 37, false}}, {2050, 3, 31, {2050, 13, 104, false}},
    };
    for (const Case& c : cases) {
        clsDate date;
        date.sInitDate(c.y, c.m, c.d);
        const EngineState s = StateOf(date);
        SCOPED_TRACE(testing::Message() << s);
        EXPECT_EQ(s.sDate, sys_days(year{c.y} / c.m / c.d));
        EXPECT_EQ(s.lYear, c.lunar.year);
        EXPECT_EQ(s.lMonth, c.lunar.month);
        EXPECT_EQ(s.lDay, c.lunar.day);
        EXPECT_EQ(s.IsLeap, c.lunar.leap);
    }
}

TEST(Conversion, GregorianFieldsStayAsGivenWhileTheDayCarriesOver) {
    clsDate date;
    date.sInitDate(2024, 2, 30);
    EXPECT_EQ(StateOf(date),
              (EngineState{2024, 2, 30, sys_days{year{2024} / March / 1}, 2024, 1, 21, false}));
}

TEST(Conversion, LunarToGregorian) {
    // Answers: the same almanac dates as above; a leap flag for a month
    // that is not the leap month is ignored; a day past its month counts on
    // (2023's leap 2nd month has 29 days).
    struct Case {
        LunarFields lunar;
        std::int32_t y, m, d;
        bool isLeap;
    };
    const Case cases[] = {
        {{1900, 1, 1, false}, 1900, 1, 31, false},   {{2023, 2, 1, true}, 2023, 3, 22, true},
        {{2023, 2, 1, false}, 2023, 2, 20, false},   {{2023, 3, 1, true}, 2023, 4, 20, false},
        {{2023, 2, 30, true}, 2023, 4, 20, true},    {{2024, 1, 1, true}, 2024, 2, 10, false},
        {{2049, 12, 29, false}, 2050, 1, 22, false},
    };
    for (const Case& c : cases) {
        clsDate date;
        date.lInitDate(c.lunar.year, c.lunar.month, c.lunar.day, c.lunar.leap);
        EXPECT_EQ(StateOf(date), (EngineState{c.y, c.m, c.d, sys_days(year{c.y} / c.m / c.d),
                                              c.lunar.year, c.lunar.month, c.lunar.day, c.isLeap}));
    }
}

TEST(Conversion, RefusedArgumentsNameTheValueAndChangeNothing) {
    clsDate date;
    date.sInitDate(2024, 2, 10);
    // Each argument of sInitDate must fit 16 bits.
    ExpectRefused<std::overflow_error>(
        date, [&] { date.sInitDate(32768, 1, 1); }, "32768");
    ExpectRefused<std::overflow_error>(
        date, [&] { date.sInitDate(2024, -32769, 1); }, "-32769");
    ExpectRefused<std::overflow_error>(
        date, [&] { date.sInitDate(2024, 1, 40000); }, "40000");
    // ... and the carried date must stay within the years a date can hold.
    ExpectRefused<std::overflow_error>(
        date, [&] { date.sInitDate(32767, 12, 32); }, "32767-12-32");
    ExpectRefused<std::overflow_error>(
        date, [&] { date.sInitDate(-32768, 1, 1); }, "-32768-1-1");
    // lInitDate knows lunar years 1900 to 2049 only.
    ExpectRefused<std::out_of_range>(
        date, [&] { date.lInitDate(1899, 12, 1, false); }, "1899");
    ExpectRefused<std::out_of_range>(
        date, [&] { date.lInitDate(2050, 1, 1, false); }, "2050");
    ExpectRefused<std::overflow_error>(
        date, [&] { date.lInitDate(2049, 1, INT_MAX, false); }, std::to_string(INT_MAX));

    // The widest dates that are accepted.
    date.sInitDate(32767, 12, 31);
    EXPECT_EQ(date.sDate(), sys_days(year{32767} / December / 31));
    date.sInitDate(-32767, 1, 1);
    EXPECT_EQ(date.sDate(), sys_days(year{-32767} / January / 1));
}

TEST(Conversion, NewObjectHoldsNothing) {
    const clsDate date;
    EXPECT_EQ(StateOf(date), EngineState{});
}
