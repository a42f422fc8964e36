#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "base/LenientNumber.h"
#include "engine/DateServices.h"

using namespace std::chrono;

TEST(DateServices, BuildDateCarriesMonthsAndDays) {
    struct Case {
        std::int32_t y, m, d;
        sys_days expected;
    };
    const Case cases[] = {
        {2024, 2, 29, 2024y / 2 / 29},  {2024, 2, 30, 2024y / 3 / 1},
        {2023, 2, 29, 2023y / 3 / 1},   {2024, 13, 1, 2025y / 1 / 1},
        {2024, 14, 31, 2025y / 3 / 3},  {2024, 1, 0, 2023y / 12 / 31},
        {2024, 3, -1, 2024y / 2 / 28},  {2024, 0, 1, 2023y / 12 / 1},
        {2024, -13, 1, 2022y / 11 / 1}, {2024, 1, 366, 2024y / 12 / 31},
        {1900, 2, 29, 1900y / 3 / 1},   {2000, 2, 29, 2000y / 2 / 29},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildDate(c.y, c.m, c.d), c.expected) << c.y << '/' << c.m << '/' << c.d;
    }
    // Dates beyond the years std::chrono::year can hold are refused.
    EXPECT_EQ(BuildDate(32767, 12, 31), sys_days{year{32767} / 12 / 31});
    EXPECT_EQ(BuildDate(-32767, 1, 1), sys_days{year{-32767} / 1 / 1});
    EXPECT_THROW(BuildDate(32767, 12, 32), std::overflow_error);
    EXPECT_THROW(BuildDate(32767, 13, 1), std::overflow_error);
    EXPECT_THROW(BuildDate(-32767, 1, 0), std::overflow_error);
    EXPECT_THROW(BuildDate(INT_MAX, INT_MAX, INT_MAX), std::overflow_error);
    EXPECT_THROW(BuildDate(0, 0, INT_MIN), std::overflow_error);
}

TEST(DateServices, WeekdaysAndMonthLengths) {
    EXPECT_EQ(WeekdaySunday1(2024y / 3 / 3), 1); // a Sunday
    EXPECT_EQ(WeekdaySunday1(2024y / 3 / 9), 7);
    EXPECT_EQ(WeekdaySunday1(1900y / 1 / 1), 2); // a Monday
    EXPECT_EQ(DaysInMonth(2024y / 2), 29);
    EXPECT_EQ(DaysInMonth(1900y / 2), 28);
    EXPECT_EQ(DaysInMonth(2000y / 2), 29);
    EXPECT_EQ(DaysInMonth(2024y / 12), 31);
    EXPECT_EQ(DaysInMonth(2024y / 4), 30);
}

TEST(LenientNumber, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"5850", 5850},
        {"  12.5", 12.5},
        {"-3", -3},
        {"+4", 4},
        {".5", 0.5},
        {"5.", 5},
        {"1 2 3", 123},        // blanks are skipped wherever they stand
        {"\t1\n2", 12},        // so are tabs and line feeds
        {"- 1 . 5 e 2", -150}, // inside every part of the number
        {"1e3", 1000},
        {"2.5E-1", 0.25},
        {"2e", 2}, // an exponent needs a digit
        {"2e+", 2},
        {"3x4", 3}, // reading stops at the first stranger
        {"182, 189", 182},
        {"1.2.3", 1.2},
        {"--1", 0},
        {"+-1", 0},
        {".", 0},
        {"-", 0},
        {"0x1A", 0}, // no hexadecimal
        {"inf", 0},  // no infinity or NaN texts
        {"nan", 0},
        {"\r5", 0},         // only blanks, tabs and line feeds are skipped
        {"1e999", DBL_MAX}, // too large: the largest finite value
        {"-1e999", -DBL_MAX},
        {"1e-999", 0}, // too small: zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LenientNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(LenientNumber, RoundHalfEven) {
    struct Case {
        double value;
        double rounded;
    };
    const Case cases[] = {
        {0.5, 0},       {1.5, 2},       {2.5, 2},   {-0.5, -0.0}, {-1.5, -2},
        {1234.5, 1234}, {1235.5, 1236}, {12.4, 12}, {12.6, 13},   {-12.6, -13},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
    }
}
