#pragma once

#include <bit>
#include <chrono>
#include <cstdint>

#include "engine/CalendarTable.h"
#include "engine/LunarTables.h"

// Gregorian day <-> lunar date over the year table, in constant time: the
// year comes from a guess corrected by at most one year and the month from
// at most a few steps through the precomputed month ends. The results are
// those of the plain search that walks the table year by year and month by
// month, also for the days just outside the table (the tests hold the two
// side by side).
namespace lunar {

// Offsets count days from 1900-01-30: 1900-01-31, lunar 1900-1-1, is 1.
inline constexpr std::chrono::sys_days kOffsetBase =
    std::chrono::sys_days{std::chrono::year{1900} / std::chrono::January / 30};

constexpr std::int32_t DayOffset(std::chrono::sys_days day) {
    return static_cast<std::int32_t>((day - kOffsetBase).count());
}

struct LunarDate {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    bool leap = false;
    friend constexpr bool operator==(const LunarDate&, const LunarDate&) = default;
};

// The lunar date of the day at `offset`. Days before the table give lunar
// 1900, month 1, day `offset` (0 or below). Days after it fall into the
// empty entry after the table (2050 in the circulated one): the plain search
// leaves the year loop with the length of the last year in hand and adds
// that back, and then runs through twelve months of 29 days and out of the
// month loop, which leaves month 13 and a day above 30. 2050-01-23 thus
// reads as lunar 2050, which the New Year's Eve test of 2050-01-22 relies
// on (and 2101-01-29 as lunar 2101 in the observatory table).
template <const auto& Codes = LunarYearCodes>
constexpr LunarDate LunarFromOffset(std::int32_t offset) {
    if (offset < 1) {
        return {kFirstYear, 1, offset, false};
    }
    constexpr const auto& table = kYearTable<Codes>;
    constexpr const auto& YearStart = table.starts;
    constexpr auto kLast = static_cast<std::int32_t>(Codes.size()) - 1; // the empty year
    std::int32_t index = 0;
    std::int32_t dayOfYear = 0;
    if (offset >= YearStart[kLast]) {
        index = kLast;
        dayOfYear = offset - (YearStart[kLast] - 1) + table.lengths[kLast - 1];
    } else {
        index = EstimateYearIndex(offset);
        if (index > kLast - 1) {
            index = kLast - 1;
        }
        // EstimateWithinOneYear() makes one step enough.
        if (offset >= YearStart[index + 1]) {
            ++index;
        } else if (offset < YearStart[index]) {
            --index;
        }
        dayOfYear = offset - YearStart[index] + 1; // [1, 385]
    }

    const YearLayout& layout = table.layouts[index];
    const std::int32_t year = kFirstYear + index;
    // Every month has at least 29 and at most 30 days, so no month before
    // slot (dayOfYear - 1) / 30 can hold the day.
    std::int32_t slot = (dayOfYear - 1) / 30;
    while (slot < layout.monthCount && layout.monthEnd[slot] < dayOfYear) {
        ++slot;
    }
    if (slot >= layout.monthCount) {
        // Only the empty year runs out of months: the search stops with
        // month 13 and the length of month 12 still to be added back.
        return {year, 13,
                dayOfYear - layout.monthEnd[layout.monthCount - 1] +
                    layout.SlotLength(layout.monthCount - 1),
                false};
    }
    const std::int32_t dayInMonth = dayOfYear - (slot > 0 ? layout.monthEnd[slot - 1] : 0);
    const std::int32_t leapMonth = layout.leapMonth;
    if (leapMonth == 0 || slot < leapMonth) {
        return {year, slot + 1, dayInMonth, false};
    }
    return {year, slot, dayInMonth, slot == leapMonth};
}

// Sum of clsDate::lMonthLength over the regular months 1..n of the year with
// this code, each 30 days if bit 16 - j of the code is set and 29 otherwise. For j past
// 12 that bit lies in the leap-month field, and past 16 it does not exist
// (29 days): the plain loop reads the code that way for any month number, so
// this sum does too, by counting the set bits 15 down to 16 - n at once.
constexpr std::int64_t MonthDaysBefore(std::int32_t code, std::int64_t n) {
    if (n <= 0) {
        return 0;
    }
    const std::int64_t bits = n < 16 ? n : 16;
    const auto mask = static_cast<std::uint32_t>(0xFFFF) & ~((1U << (16 - bits)) - 1U);
    return 29 * n + std::popcount(static_cast<std::uint32_t>(code) & mask);
}

struct OffsetOfLunar {
    std::int64_t offset = 0; // 64 bits: month and day are unchecked
    bool leap = false;
};

// The offset of lunar year y, month m, day d; leap picks the leap month
// when m is the year's leap month. y must be 1900-2049; m and d are not
// checked, a day past its month counts on into the following ones.
template <const auto& Codes = LunarYearCodes>
constexpr OffsetOfLunar OffsetFromLunar(std::int32_t y, std::int32_t m, std::int32_t d, bool leap) {
    const auto index = static_cast<std::size_t>(y - kFirstYear);
    const std::int32_t code = Codes[index];
    const YearLayout& layout = kYearTable<Codes>.layouts[index];
    const std::int32_t leapMonth = layout.leapMonth;
    const bool isLeap = (m == leapMonth) ? leap : false;
    std::int64_t sum = kYearTable<Codes>.starts[index] - 1;
    if (m < leapMonth || leapMonth == 0) {
        sum += MonthDaysBefore(code, std::int64_t{m} - 1);
    } else if (isLeap) {
        // The regular month m comes before its leap month.
        sum += MonthDaysBefore(code, m);
    } else {
        sum += MonthDaysBefore(code, std::int64_t{m} - 1);
        if (m > leapMonth) {
            sum += layout.SlotLength(leapMonth);
        }
    }
    return {sum + d, isLeap};
}

// The same over the table an engine object follows: one well-predicted
// branch, the rest as above.
constexpr LunarDate LunarFromOffset(std::int32_t offset, CalendarTable table) {
    return table == CalendarTable::Observatory ? LunarFromOffset<ObservatoryYearCodes>(offset)
                                               : LunarFromOffset<LunarYearCodes>(offset);
}

constexpr OffsetOfLunar OffsetFromLunar(std::int32_t y, std::int32_t m, std::int32_t d, bool leap,
                                        CalendarTable table) {
    return table == CalendarTable::Observatory
               ? OffsetFromLunar<ObservatoryYearCodes>(y, m, d, leap)
               : OffsetFromLunar<LunarYearCodes>(y, m, d, leap);
}

// The leap month of lunar year y, 0 when it has none, and the days of its
// month m (the leap month m when `leap`, which needs m to be the leap
// month). y must be a year of the table, m 1 to 12.
template <const auto& Codes = LunarYearCodes>
constexpr std::int32_t LeapMonthOf(std::int32_t y) {
    return kYearTable<Codes>.layouts[static_cast<std::size_t>(y - kFirstYear)].leapMonth;
}

template <const auto& Codes = LunarYearCodes>
constexpr std::int32_t MonthLengthOf(std::int32_t y, std::int32_t m, bool leap) {
    const YearLayout& layout = kYearTable<Codes>.layouts[static_cast<std::size_t>(y - kFirstYear)];
    // The leap month's slot follows its month's; the months after it move
    // one slot on.
    const bool afterLeap = layout.leapMonth != 0 && (m > layout.leapMonth || leap);
    return layout.SlotLength(afterLeap ? m : m - 1);
}

constexpr std::int32_t LeapMonthOf(std::int32_t y, CalendarTable table) {
    return table == CalendarTable::Observatory ? LeapMonthOf<ObservatoryYearCodes>(y)
                                               : LeapMonthOf<LunarYearCodes>(y);
}

constexpr std::int32_t MonthLengthOf(std::int32_t y, std::int32_t m, bool leap,
                                     CalendarTable table) {
    return table == CalendarTable::Observatory ? MonthLengthOf<ObservatoryYearCodes>(y, m, leap)
                                               : MonthLengthOf<LunarYearCodes>(y, m, leap);
}

// Lunar 2023 has a leap second month of 29 days after a second month of 30.
static_assert(LeapMonthOf(2023, CalendarTable::Circulated) == 2);
static_assert(MonthLengthOf(2023, 2, false, CalendarTable::Circulated) == 30);
static_assert(MonthLengthOf(2023, 2, true, CalendarTable::Circulated) == 29);

// The last lunar year a table holds.
constexpr std::int32_t LastLunarYear(CalendarTable table) {
    return table == CalendarTable::Observatory ? kObservatoryLastYear : kLastYear;
}

static_assert(LunarFromOffset(1) == LunarDate{1900, 1, 1, false});
static_assert(LunarFromOffset(0) == LunarDate{1900, 1, 0, false});
static_assert(OffsetFromLunar(1900, 1, 1, false).offset == 1);

} // namespace lunar
