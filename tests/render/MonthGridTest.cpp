#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "render/MonthGrid.h"

using namespace std::chrono;

namespace {

struct SixRowsCase {
    const char* text;
    bool sixRows;       // weeks from Sunday
    bool mondaySixRows; // weeks from Monday
};

// Weekdays of the 1st from the almanac; Monday-first, Sunday is the last
// column, so a month from a Sunday starts in it.
const SixRowsCase kSixRows[] = {
    {"2010-5-1", true, true},     // 31 days from a Saturday
    {"2010-10-1", true, false},   // 31 days from a Friday
    {"2012-9-1", true, false},    // 30 days from a Saturday
    {"2012-6-1", false, false},   // 30 days from a Friday
    {"2010-12-1", false, false},  // 31 days from a Wednesday
    {"2015-2-1", false, false},   // 28 days from a Sunday
    {"2020-2-1", false, false},   // 29 days from a Saturday: no February ever needs six
    {"2026-3-1", false, true},    // 31 days from a Sunday
    {"2026-11-1", false, true},   // 30 days from a Sunday
    {"2010-05-01", true, true},   // leading zeros
    {"2010-5", true, true},       // the day field is not needed
    {"2010-13-1", true, true},    // month 13 is January 2011, 31 days from a Saturday
};

TEST(MonthGridTest, MonthNeedsSixRows) {
    for (const SixRowsCase& c : kSixRows) {
        EXPECT_EQ(MonthNeedsSixRows(c.text), c.sixRows) << c.text;
        EXPECT_EQ(MonthNeedsSixRows(c.text, true), c.mondaySixRows) << c.text;
    }
}

TEST(MonthGridTest, MondayFirstPlacesEveryDay) {
    // March 2026 starts on a Sunday: in the first column Sunday-first, in
    // the last Monday-first, where the 2nd opens the second row.
    struct Case {
        int day;
        bool mondayFirst;
        int column;
        int row;
    };
    const Case cases[] = {
        {1, false, 0, 0}, {2, false, 1, 0}, {7, false, 6, 0}, {8, false, 0, 1}, {31, false, 2, 4},
        {1, true, 6, 0},  {2, true, 0, 1},  {8, true, 6, 1},  {9, true, 0, 2},  {31, true, 1, 5},
    };
    for (const Case& c : cases) {
        const MonthFacts facts = GetMonthFacts(2026y / March, c.mondayFirst);
        EXPECT_EQ(DayColumn(facts, c.day), c.column) << c.day << ' ' << c.mondayFirst;
        EXPECT_EQ(DayRow(facts, c.day), c.row) << c.day << ' ' << c.mondayFirst;
    }
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(WeekdayOfColumn(column, false), column);
        EXPECT_EQ(WeekdayOfColumn(column, true), column == 6 ? 0 : column + 1);
    }
}

TEST(MonthGridTest, MonthNeedsSixRowsWantsYearAndMonth) {
    for (const char* bad : {"", "2010", "2010/5/1", "x-5-1", "2010--1"}) {
        EXPECT_THROW(MonthNeedsSixRows(bad), std::invalid_argument) << bad;
    }
}

// Every month of 1900 ... 2100 against the rule as the calendar's layout
// states it: six rows for 30 days from a Saturday or 31 days from a Friday
// or Saturday (weeks from Sunday), and the month facts against <chrono>.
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
            // Monday-first, a day later: 30 days from a Sunday, 31 from a
            // Saturday or a Sunday.
            const bool mondaySix =
                (days == 30 && first == 1) || (days == 31 && (first == 7 || first == 1));
            const std::string text = std::to_string(y) + "-" + std::to_string(m) + "-1";
            ASSERT_EQ(MonthNeedsSixRows(text), six) << y << "-" << m;
            ASSERT_EQ(MonthNeedsSixRows(text, true), mondaySix) << y << "-" << m;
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
