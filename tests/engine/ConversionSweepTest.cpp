// Every day of the supported range, and a margin on both sides, against the
// slow reference search and against the year codes.
#include <gtest/gtest.h>

#include "engine/clsDate.h"
#include "tests/engine/ReferenceConversion.h"
#include "tests/engine/clsDateProbe.h"

using namespace std::chrono;

namespace {

constexpr sys_days kFirstDay = sys_days{year{1900} / January / 31};
constexpr sys_days kLastDay = sys_days{year{2050} / January / 22};

clsDate SetTo(sys_days day) {
    const year_month_day ymd{day};
    clsDate date;
    date.sInitDate(static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                   static_cast<int>(unsigned{ymd.day()}));
    return date;
}

EngineState ReferenceFor(sys_days day) {
    const year_month_day ymd{day};
    return ReferenceSInitDate(static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                              static_cast<int>(unsigned{ymd.day()}));
}

// Days of the lunar month the date lies in, by the year codes.
std::int32_t MonthLength(const clsDate& date) {
    return date.IsLeap() ? clsDateProbe::lLeapMonthLength(date.lYear())
                         : clsDateProbe::lMonthLength(date.lYear(), date.lMonth());
}

} // namespace

TEST(ConversionSweep, EveryDayMatchesTheReferenceSearch) {
    // The range plus a margin on each side, where the searches run off the
    // ends of the table.
    const sys_days first = sys_days{year{1899} / December / 1};
    const sys_days last = sys_days{year{2050} / March / 31};
    int failures = 0;
    for (sys_days day = first; day <= last && failures < 10; day += days{1}) {
        const EngineState expected = ReferenceFor(day);
        const EngineState actual = StateOf(SetTo(day));
        EXPECT_EQ(actual, expected);
        failures += actual == expected ? 0 : 1;
    }
}

TEST(ConversionSweep, LunarDaysRunOnAndRoundTrip) {
    int failures = 0;
    clsDate previous = SetTo(kFirstDay);
    EXPECT_EQ(StateOf(previous).lDay, 1);
    for (sys_days day = kFirstDay; day <= kLastDay && failures < 10; day += days{1}) {
        const clsDate date = SetTo(day);
        SCOPED_TRACE(testing::Message() << StateOf(date));

        // lInitDate with what sInitDate gave leads back to the same day.
        clsDate back;
        back.lInitDate(date.lYear(), date.lMonth(), date.lDay(), date.IsLeap());
        const bool roundTrip = StateOf(back) == StateOf(date);
        EXPECT_TRUE(roundTrip) << StateOf(back);

        // The lunar day advances by one, or a new month begins after the
        // previous one reached its length by the year codes.
        bool step = true;
        if (day > kFirstDay) {
            if (date.lDay() == 1) {
                step = previous.lDay() == MonthLength(previous);
            } else {
                step = date.lDay() == previous.lDay() + 1 && date.lMonth() == previous.lMonth() &&
                       date.IsLeap() == previous.IsLeap() && date.lYear() == previous.lYear();
            }
        }
        EXPECT_TRUE(step) << "after " << StateOf(previous);

        // New Year's Eve is exactly the day before lunar 1-1 (or the last
        // day of the table), and asking for it leaves the object as it was.
        const EngineState before = StateOf(date);
        const bool eve = date.lHoliday() == "除夕";
        const clsDate next = SetTo(day + days{1});
        const bool nextIsNewYear =
            day == kLastDay || (next.lMonth() == 1 && next.lDay() == 1 && !next.IsLeap());
        EXPECT_EQ(eve, nextIsNewYear);
        EXPECT_EQ(StateOf(date), before);

        failures += (roundTrip && step && eve == nextIsNewYear) ? 0 : 1;
        previous = date;
    }
    EXPECT_EQ(StateOf(previous).lYear, 2049);
    EXPECT_EQ(StateOf(previous).lMonth, 12);
    EXPECT_EQ(StateOf(previous).lDay, 29);
}

TEST(ConversionSweep, LInitDateMatchesTheReferenceForUncheckedMonthsAndDays) {
    // lInitDate checks only the year: months past 12 read the code's low
    // bits the way the plain loop does, days count on into later months.
    const std::int32_t years[] = {1900, 1925, 1965, 2023, 2033, 2049};
    for (const std::int32_t y : years) {
        for (std::int32_t m = -2; m <= 20; ++m) {
            for (const std::int32_t d : {-40, -1, 0, 1, 29, 30, 31, 70}) {
                for (const bool leap : {false, true}) {
                    clsDate date;
                    date.lInitDate(y, m, d, leap);
                    ASSERT_EQ(StateOf(date), ReferenceLInitDate(y, m, d, leap))
                        << y << '/' << m << '/' << d << (leap ? " leap" : "");
                }
            }
        }
    }
}
