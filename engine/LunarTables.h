#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "engine/CalendarTexts.h"
#include "engine/EngineErrors.h"
#include "engine/LunarYearCodes.h"
#include "engine/clsDate.h"
#include "engine/data/ObservatoryTables.h"

// The year routines of clsDate and the tables the conversion works from, all
// worked out by the compiler from a table of year codes. Every routine and
// table takes the code table as a template argument, the circulated table
// (LunarYearCodes) by default; every engine object reads the same single
// copy of each.
namespace lunar {

// Index of year y in a code table; the last entry (the year after the table)
// is an index too, since the conversion runs into it. Throws
// std::out_of_range for other years.
template <const auto& Codes>
constexpr std::size_t YearIndex(std::int32_t y) {
    constexpr auto kLast = static_cast<std::int32_t>(kFirstYear + Codes.size() - 1);
    if (y < kFirstYear || y > kLast) {
        throw std::out_of_range(RangeMessage(kWhatLunarYear, y, kFirstYear, kLast));
    }
    return static_cast<std::size_t>(y - kFirstYear);
}

} // namespace lunar

// The year routines of clsDate, over any code table.

constexpr bool clsDate::TestBit(std::int32_t v, int n) {
    if (n < 0 || n > 31) {
        return false;
    }
    return ((static_cast<std::uint32_t>(v) >> n) & 1U) != 0;
}

template <const auto& Codes>
constexpr std::int32_t clsDate::lLeapMonth(std::int32_t y) {
    return Codes[lunar::YearIndex<Codes>(y)] & 0xF;
}

template <const auto& Codes>
constexpr std::int32_t clsDate::lMonthLength(std::int32_t y, std::int32_t m) {
    // m is not checked; a month far off names no bit at all (29 days).
    const std::int32_t code = Codes[lunar::YearIndex<Codes>(y)];
    const std::int64_t bit = 16 - std::int64_t{m};
    const int n = (bit >= 0 && bit <= 31) ? static_cast<int>(bit) : -1;
    return TestBit(code, n) ? 30 : 29;
}

template <const auto& Codes>
constexpr std::int32_t clsDate::lLeapMonthLength(std::int32_t y) {
    if (lLeapMonth<Codes>(y) == 0) {
        return 0;
    }
    return TestBit(Codes[lunar::YearIndex<Codes>(y)], 16) ? 30 : 29;
}

namespace lunar {

// The months of one lunar year in the order they come, the leap month in its
// place right after month L: slot s holds month s + 1 before the leap month,
// the leap month at slot L, and month s from there on.
struct YearLayout {
    // Day of the year (counted from 1) on which slot s ends; [29, 385].
    std::array<std::int16_t, 13> monthEnd{};
    std::int8_t leapMonth = 0;  // [0, 12]
    std::int8_t monthCount = 0; // 12 or 13

    // Length of slot s in days.
    constexpr std::int32_t SlotLength(std::int32_t slot) const {
        return monthEnd[static_cast<std::size_t>(slot)] -
               (slot > 0 ? monthEnd[static_cast<std::size_t>(slot - 1)] : 0);
    }
};

// What a code table implies, indexed like the codes.
template <std::size_t N>
struct YearTable {
    // Days of each lunar year; the empty last entry holds 0.
    std::array<std::int32_t, N> lengths{};
    // Day offset (1900-01-31 is 1) of the first day of each lunar year; the
    // last entry is the day after the table.
    std::array<std::int32_t, N> starts{};
    std::array<YearLayout, N> layouts{};
};

// Builds the tables through clsDate's own year routines, so that the routines
// and the conversion can never disagree.
struct TableBuilder {
    template <const auto& Codes>
    static constexpr auto Build() {
        constexpr std::size_t kSize = Codes.size();
        YearTable<kSize> table;
        std::int32_t offset = 1;
        for (std::size_t i = 0; i < kSize; ++i) {
            const auto y = static_cast<std::int32_t>(kFirstYear + i);
            const std::int32_t leap = clsDate::lLeapMonth<Codes>(y);
            YearLayout& layout = table.layouts[i];
            layout.leapMonth = static_cast<std::int8_t>(leap);
            std::int32_t end = 0;
            std::size_t slot = 0;
            for (std::int32_t m = 1; m <= 12; ++m) {
                end += clsDate::lMonthLength<Codes>(y, m);
                layout.monthEnd[slot++] = static_cast<std::int16_t>(end);
                if (m == leap) {
                    end += clsDate::lLeapMonthLength<Codes>(y);
                    layout.monthEnd[slot++] = static_cast<std::int16_t>(end);
                }
            }
            layout.monthCount = static_cast<std::int8_t>(slot);
            // The empty entry after the table has no days of its own.
            table.lengths[i] = i + 1 < kSize ? end : 0;
            table.starts[i] = offset;
            offset += table.lengths[i];
        }
        return table;
    }
};

template <const auto& Codes>
inline constexpr auto kYearTable = TableBuilder::Build<Codes>();

// Days of each lunar year of the circulated table, indexed by year - 1900.
inline constexpr const auto& LunarYearLengths = kYearTable<LunarYearCodes>.lengths;

static_assert(LunarYearLengths[0] == 384 && LunarYearLengths[1] == 354);
static_assert(LunarYearLengths[1925 - 1900] == 385 && LunarYearLengths[1944 - 1900] == 385);
static_assert(LunarYearLengths[1965 - 1900] == 353 && LunarYearLengths[2006 - 1900] == 385);
static_assert(LunarYearLengths[2023 - 1900] == 384 && LunarYearLengths[2024 - 1900] == 354);
static_assert(LunarYearLengths[2049 - 1900] == 355 && LunarYearLengths[150] == 0);

// The first guess of a day's lunar year: offset / 365.25. Lunar new year
// wanders between 21 January and 20 February, so the guess is off by at
// most one year; the check below proves that for every day of a table.
constexpr std::int32_t EstimateYearIndex(std::int32_t offset) {
    return (offset - 1) * 4 / 1461;
}

template <const auto& Codes>
constexpr bool EstimateWithinOneYear() {
    const auto& starts = kYearTable<Codes>.starts;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        // The guess grows with the offset, so the ends of each year suffice.
        const std::int32_t first = EstimateYearIndex(starts[i]);
        const std::int32_t last = EstimateYearIndex(starts[i + 1] - 1);
        const auto index = static_cast<std::int32_t>(i);
        if (first < index - 1 || last > index + 1) {
            return false;
        }
    }
    return true;
}
static_assert(EstimateWithinOneYear<LunarYearCodes>());
static_assert(EstimateWithinOneYear<ObservatoryYearCodes>());

// Minutes from the instant of solar term 0 ("小寒") of a year to term k of
// the same year, k in calendar order from early January. A mean-year model
// from the same circulated table as the year codes, not astronomy.
inline constexpr std::array<std::int32_t, 24> TermMinutes = {
    0,      21208,  42467,  63836,  85337,  107014, 128867, 150921, 173149, 195551, 218072, 240693,
    263343, 285989, 308563, 331033, 353350, 375494, 397447, 419210, 440795, 462224, 483532, 504758,
};

} // namespace lunar

template <const auto& Codes>
constexpr std::int32_t clsDate::lYearLength(std::int32_t y) {
    return lunar::kYearTable<Codes>.lengths[lunar::YearIndex<Codes>(y)];
}
