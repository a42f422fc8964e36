// The year codes as the private year routines decode them.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "tests/engine/clsDateProbe.h"

using P = clsDateProbe;

TEST(LunarTables, DecodeTheYearCodes) {
    // Worked by hand from the codes (1900 = 0x104BD8, 1925 = 0x11AB54,
    // 1965 = 0x105260, 2023 = 0x105B52, 2049 = 0x10ADA0).
    struct Case {
        std::int32_t year;
        std::int32_t leapMonth;
        std::int32_t leapLength;
        std::array<std::int32_t, 12> months;
        std::int32_t yearLength;
    };
    const Case cases[] = {
        {1900, 8, 29, {29, 30, 29, 29, 30, 29, 30, 30, 30, 30, 29, 30}, 384},
        {1925, 4, 30, {30, 29, 30, 29, 30, 29, 30, 30, 29, 30, 29, 30}, 385},
        {1965, 0, 0, {29, 30, 29, 30, 29, 29, 30, 29, 29, 30, 30, 29}, 353},
        {2023, 2, 29, {29, 30, 29, 30, 30, 29, 30, 30, 29, 30, 29, 30}, 384},
        {2049, 0, 0, {30, 29, 30, 29, 30, 30, 29, 30, 30, 29, 30, 29}, 355},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(P::lLeapMonth(c.year), c.leapMonth);
        EXPECT_EQ(P::lLeapMonthLength(c.year), c.leapLength);
        for (std::int32_t m = 1; m <= 12; ++m) {
            EXPECT_EQ(P::lMonthLength(c.year, m), c.months[m - 1]) << "month " << m;
        }
        EXPECT_EQ(P::lYearLength(c.year), c.yearLength);
    }
}

TEST(LunarTables, YearLengthsAgreeWithTheCodesAndTheTableEndsIn2050) {
    for (std::int32_t y = 1900; y <= 2049; ++y) {
        std::int32_t sum = P::lLeapMonthLength(y);
        for (std::int32_t m = 1; m <= 12; ++m) {
            sum += P::lMonthLength(y, m);
        }
        EXPECT_EQ(P::lYearLength(y), sum) << y;
        EXPECT_GE(sum, 353);
        EXPECT_LE(sum, 385);
    }
    // 2050 is the empty entry: no days, no leap month, months of 29 days.
    EXPECT_EQ(P::lYearLength(2050), 0);
    EXPECT_EQ(P::lLeapMonth(2050), 0);
    EXPECT_EQ(P::lLeapMonthLength(2050), 0);
    EXPECT_EQ(P::lMonthLength(2050, 1), 29);
    for (const std::int32_t y : {1899, 2051}) {
        EXPECT_THROW(P::lYearLength(y), std::out_of_range);
        EXPECT_THROW(P::lMonthLength(y, 1), std::out_of_range);
        EXPECT_THROW(P::lLeapMonth(y), std::out_of_range);
        EXPECT_THROW(P::lLeapMonthLength(y), std::out_of_range);
    }
}

TEST(LunarTables, TestBit) {
    struct Case {
        std::int32_t v;
        int n;
        bool set;
    };
    const Case cases[] = {
        {0x8000, 15, true},     {0x8000, 14, false},
        {0x1, 0, true},         {INT32_MIN, 31, true}, // the sign bit alone
        {INT32_MIN, 30, false}, {-1, 32, false},
        {-1, -1, false},        {-1, 1000, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(P::TestBit(c.v, c.n), c.set) << c.v << " bit " << c.n;
    }
}
