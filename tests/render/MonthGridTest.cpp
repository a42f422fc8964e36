#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "render/MonthGrid.h"

using namespace std::chrono;

namespace {

struct SixRowsCase {
    const char* text;
    bool sixRows;
};

const SixRowsCase kSixRows[] = {
    {"2010-5-1", true},   // 31 days from a Saturday
    {"2010-10-1", true},  // 31 days from a Friday
    {"2012-9-1", true},   // 30 days from a Saturday
    {"2012-6-1", false},  // 30 days from a Friday
    {"2010-12-1", false}, // 31 days from a Wednesday
    {"2015-2-1", false},  // 28 days from a Sunday: four full weeks
    {"2020-2-1", false},  // 29 days from a Saturday: no February ever needs six
    {"2010-05-01", true}, // leading zeros
    {"2010-5", true},     // the day field is not needed
    {"2010-13-1", true},  // month 13 is January 2011, 31 days from a Saturday
};

TEST(MonthGridTest, MonthNeedsSixRows) {
    for (const SixRowsCase& c : kSixRows) {
        EXPECT_EQ(MonthNeedsSixRows(c.text), c.sixRows) << c.text;
    }
}

TEST(MonthGridTest, MonthNeedsSixRowsWantsYearAndMonth) {
    for (const char* bad : {"", "2010", "2010/5/1", "x-5-1", "2010--1"}) {
        EXPECT_THROW(MonthNeedsSixRows(bad), std::invalid_argument) << bad;
    }
}

// Every month of 1900 ... 2100 against the rule as the calendar's layout
// states it: six rows for 30 days from a Saturday or 31 days from a Friday
// or Saturday, and the month facts against <chrono>.
TEST(MonthGridTest, SweepAgreesWithTheRule) {
    for (int y = 1900; y <= 2100; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const year_month ym{year{y}, month{m}};
            const int first = static_cast<int>(weekday{sys_days{ym / 1}}.c_encoding()) + 1;
            const int days = static_cast<int>(unsigned{(ym / last).day()});
            const MonthFacts facts = GetMonthFacts(ym);
            ASSERT_EQ(facts.firstWeekday, first) << y << "-" << m;
            ASSERT_EQ(facts.days, days) << y << "-" << m;
            const bool six = (days == 30 && first == 7) || (days == 31 && first >= 6);
            ASSERT_EQ(MonthNeedsSixRows(std::to_string(y) + "-" + std::to_string(m) + "-1"), six)
                << y << "-" << m;
        }
    }
}

struct CellCase {
    double inner;
    double expected;
};

TEST(MonthGridTest, CellSizesRoundHalfToEven) {
    const CellCase widths[] = {
        {5655, 808},   // 807.86
        {1403.5, 200}, // 200.5 -> even 200
        {1410.5, 202}, // 201.5 -> even 202
        {0, 0},
    };
    for (const CellCase& c : widths) {
        EXPECT_EQ(CellWidth(c.inner), c.expected) << c.inner;
    }
    const CellCase heights[] = {
        {3150, 492},             // 491.67
        {803, 100},              // 100.5 -> even 100
        {809, 102},              // 101.5 -> even 102
        {200, 0},    {100, -17}, // a box lower than its header band: -16.67
    };
    for (const CellCase& c : heights) {
        EXPECT_EQ(CellHeight(c.inner), c.expected) << c.inner;
    }
}

} // namespace
