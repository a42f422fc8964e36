// The observatory tables of engine/data: well formed, on the published dates,
// and apart from the historical year codes exactly where that table is known
// to differ.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/CalendarTexts.h"
#include "engine/data/ObservatoryTables.h"
#include "tests/engine/LunarDay.h"
#include "tests/engine/clsDateProbe.h"

using namespace std::chrono;

namespace {

constexpr sys_days kFirstDay = sys_days{1900y / January / 31};

using P = clsDateProbe;

// The lunar date of every day from 1900-01-31 on, month by month through the
// year routines up to the closing 0 entry.
template <const auto& Codes>
std::vector<Lunar> DecodeDays() {
    std::vector<Lunar> days;
    for (std::size_t i = 0; i < Codes.size() && Codes[i] != 0; ++i) {
        const auto year = static_cast<std::int32_t>(1900 + i);
        for (std::int32_t m = 1; m <= 12; ++m) {
            for (std::int32_t d = 1; d <= P::lMonthLength<Codes>(year, m); ++d) {
                days.push_back({year, m, d, false});
            }
            if (m == P::lLeapMonth<Codes>(year)) {
                for (std::int32_t d = 1; d <= P::lLeapMonthLength<Codes>(year); ++d) {
                    days.push_back({year, m, d, true});
                }
            }
        }
    }
    return days;
}

const std::vector<Lunar>& ObservatoryDays() {
    static const std::vector<Lunar> days = DecodeDays<lunar::ObservatoryYearCodes>();
    return days;
}

Lunar ObservatoryLunar(year_month_day day) {
    return ObservatoryDays().at(static_cast<std::size_t>((sys_days{day} - kFirstDay).count()));
}

// The day a term's minute count falls on, in China Standard Time.
year_month_day TermDay(std::int32_t minutes) {
    return year_month_day{sys_days{1900y / January / 1} + days{minutes / 1440}};
}

} // namespace

TEST(ObservatoryTables, YearCodesAreWellFormed) {
    const auto& codes = lunar::ObservatoryYearCodes;
    EXPECT_EQ(codes.back(), 0); // the empty entry of 2101
    for (std::size_t i = 0; i + 1 < codes.size(); ++i) {
        SCOPED_TRACE(1900 + i);
        const std::int32_t code = codes[i];
        const auto year = static_cast<std::int32_t>(1900 + i);
        EXPECT_EQ(code & ~0x11FFFF, 0); // no bits beyond the fields
        EXPECT_NE(code & 0x100000, 0);
        EXPECT_LE(P::lLeapMonth<lunar::ObservatoryYearCodes>(year), 12);
        if (P::lLeapMonth<lunar::ObservatoryYearCodes>(year) == 0) {
            EXPECT_EQ(code & 0x10000, 0);
        }
        const std::int32_t length = P::lYearLength<lunar::ObservatoryYearCodes>(year);
        EXPECT_TRUE((length >= 353 && length <= 355) || (length >= 383 && length <= 385)) << length;
    }
    // Every lunar new year falls between 21 January and 20 February, and the
    // last day of lunar 2100 is 2101-01-28.
    const auto& days = ObservatoryDays();
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (days[i].month == 1 && days[i].day == 1 && !days[i].leap) {
            const year_month_day ymd{kFirstDay + std::chrono::days{i}};
            const auto newYear = sys_days{ymd};
            const auto y = ymd.year();
            EXPECT_GE(newYear, sys_days{y / January / 21}) << static_cast<int>(ymd.year());
            EXPECT_LE(newYear, sys_days{y / February / 20}) << static_cast<int>(ymd.year());
        }
    }
    EXPECT_EQ(kFirstDay + std::chrono::days{days.size() - 1}, sys_days{2101y / January / 28});
}

TEST(ObservatoryTables, PublishedNewYearsAndLeapMonths) {
    // 春节 and the first day of the leap months as the almanacs print them.
    struct Case {
        year_month_day day;
        Lunar lunar;
    };
    const Case cases[] = {
        {1900y / January / 31, {1900, 1, 1, false}},   {2020y / May / 23, {2020, 4, 1, true}},
        {2023y / March / 22, {2023, 2, 1, true}},      {2024y / February / 10, {2024, 1, 1, false}},
        {2025y / January / 29, {2025, 1, 1, false}},   {2025y / July / 25, {2025, 6, 1, true}},
        {2033y / December / 22, {2033, 11, 1, true}},  {2034y / February / 19, {2034, 1, 1, false}},
        {2050y / January / 23, {2050, 1, 1, false}},   {2100y / February / 9, {2100, 1, 1, false}},
        {2101y / January / 28, {2100, 12, 29, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ObservatoryLunar(c.day), c.lunar) << static_cast<int>(c.day.year());
    }
}

TEST(ObservatoryTables, DifferFromTheHistoricalCodesOnlyInTheKnownStretches) {
    // The circulated table is a month off in these stretches, and puts the
    // leap month of 2033 after month 7 instead of month 11.
    const std::vector<std::pair<sys_days, sys_days>> expected = {
        {sys_days{1933y / July / 22}, sys_days{1933y / August / 20}},
        {sys_days{1954y / November / 25}, sys_days{1954y / December / 24}},
        {sys_days{1956y / December / 2}, sys_days{1956y / December / 31}},
        {sys_days{1978y / September / 2}, sys_days{1978y / October / 1}},
        {sys_days{1996y / July / 15}, sys_days{1996y / August / 13}},
        {sys_days{1996y / September / 12}, sys_days{1996y / October / 11}},
        {sys_days{2033y / August / 25}, sys_days{2034y / January / 19}},
    };
    const std::vector<Lunar> historical = DecodeDays<lunar::LunarYearCodes>();
    const auto& observatory = ObservatoryDays();
    ASSERT_EQ(kFirstDay + std::chrono::days{historical.size() - 1}, sys_days{2050y / January / 22});

    std::vector<std::pair<sys_days, sys_days>> stretches;
    for (std::size_t i = 0; i < historical.size(); ++i) {
        if (historical[i] == observatory[i]) {
            continue;
        }
        const sys_days day = kFirstDay + std::chrono::days{i};
        if (!stretches.empty() && stretches.back().second + std::chrono::days{1} == day) {
            stretches.back().second = day;
        } else {
            stretches.emplace_back(day, day);
        }
    }
    EXPECT_EQ(stretches, expected);
}

TEST(ObservatoryTables, SolarTermsOf2024) {
    // The days of the 2024 almanac, in the order of TermNames.
    const unsigned expected[24][2] = {
        {1, 6}, {1, 20}, {2, 4},  {2, 19},  {3, 5},  {3, 20},  {4, 4},  {4, 19},
        {5, 5}, {5, 20}, {6, 5},  {6, 21},  {7, 6},  {7, 22},  {8, 7},  {8, 22},
        {9, 7}, {9, 22}, {10, 8}, {10, 23}, {11, 7}, {11, 22}, {12, 6}, {12, 21},
    };
    const auto& terms = lunar::ObservatoryTermMinutes[2024 - 1900];
    for (std::size_t k = 0; k < 24; ++k) {
        EXPECT_EQ(TermDay(terms[k]), 2024y / month{expected[k][0]} / day{expected[k][1]})
            << lunar::TermNames[k];
    }
    // 春分 2024 at 11:06 and 夏至 2023 at 22:57, Beijing time.
    const auto minuteOfDay = [](std::int32_t minutes) { return minutes % 1440; };
    EXPECT_EQ(minuteOfDay(terms[5]), 11 * 60 + 6);
    EXPECT_EQ(TermDay(lunar::ObservatoryTermMinutes[2023 - 1900][11]), 2023y / June / 21);
    EXPECT_EQ(minuteOfDay(lunar::ObservatoryTermMinutes[2023 - 1900][11]), 22 * 60 + 57);
}

TEST(ObservatoryTables, SolarTermsKeepTheirOrderAndYear) {
    for (std::size_t i = 0; i < lunar::ObservatoryTermMinutes.size(); ++i) {
        const auto& terms = lunar::ObservatoryTermMinutes[i];
        const year y{static_cast<int>(1900 + i)};
        SCOPED_TRACE(static_cast<int>(y));
        EXPECT_EQ(TermDay(terms[0]).year(), y);
        EXPECT_EQ(TermDay(terms[23]).year(), y);
        for (std::size_t k = 1; k < 24; ++k) {
            const std::int32_t gap = terms[k] - terms[k - 1];
            EXPECT_GT(gap, 14 * 1440) << k;
            EXPECT_LT(gap, 16 * 1440) << k;
        }
    }
}
