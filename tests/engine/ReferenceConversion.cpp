/*
 * Builds EngineState snapshots, either from a clsDate or computed separately from one side of a
 * date, so tests can compare them with ==. ReferenceSInitDate counts days from kDayZero, then
 * subtracts l-year and l-month lengths from clsDateProbe until the count runs out.
 * ReferenceLInitDate adds those same lengths up to a given l-date and adds the total to kDayZero.
 */
#include "tests/engine/ReferenceConversion.h"

#include "engine/DateServices.h"
#include "tests/engine/clsDateProbe.h"

using namespace std::chrono;
using P = clsDateProbe;

namespace {

// Offsets count from here, so this day has offset 0 and day 1 of month 1 of l-year 1900 is one day
// later.
constexpr sys_days kDayZero = sys_days{year{1900} / January / 30};

} // namespace

EngineState StateOf(const clsDate& date) {
    return {date.sYear(), date.sMonth(), date.sDay(), date.sDate(),
            date.lYear(), date.lMonth(), date.lDay(), date.IsLeap()};
}

std::ostream& operator<<(std::ostream& out, const EngineState& s) {
    const year_month_day ymd{s.sDate};
    return out << "{s " << s.sYear << '/' << s.sMonth << '/' << s.sDay << " = "
               << static_cast<int>(ymd.year()) << '-' << unsigned{ymd.month()} << '-'
               << unsigned{ymd.day()} << ", l " << s.lYear << '/' << s.lMonth << '/' << s.lDay
               << (s.IsLeap ? " leap}" : "}");
}

EngineState ReferenceSInitDate(std::int32_t y, std::int32_t m, std::int32_t d) {
    EngineState s;
    s.sYear = y;
    s.sMonth = m;
    s.sDay = d;
    s.sDate = BuildDate(y, m, d);
    std::int32_t offset = static_cast<std::int32_t>((s.sDate - kDayZero).count());

    // Year search; leaving the loop without a stop leaves Y at 2050 and t
    // at the length of 2049.
    std::int32_t Y = 1900;
    std::int32_t t = 0;
    for (; Y <= 2049; ++Y) {
        t = P::lYearLength(Y);
        offset -= t;
        if (offset < 1) {
            break;
        }
    }
    // Adds back the year length that pushed offset below 1, leaving the 1-based day within lYear.
    offset += t;
    s.lYear = Y;

    // Month search.
    const std::int32_t L = P::lLeapMonth(s.lYear);
    s.IsLeap = false;
    std::int32_t i = 1;
    for (; i <= 12; ++i) {
        // After month L, the leap month is taken: i steps back to L so that ++ returns it to L+1,
        // where IsLeap sends it to the else branch. With L=4, a day in the leap month breaks with
        // i=4 and IsLeap true.
        if (L > 0 && i == L + 1 && !s.IsLeap) {
            --i;
            s.IsLeap = true;
            t = P::lLeapMonthLength(s.lYear);
        } else {
            s.IsLeap = false;
            t = P::lMonthLength(s.lYear, i);
        }
        offset -= t;
        if (offset <= 0) {
            break;
        }
    }
    s.lMonth = i;
    s.lDay = offset + t;
    return s;
}

EngineState ReferenceLInitDate(std::int32_t y, std::int32_t m, std::int32_t d, bool leap) {
    EngineState s;
    s.lYear = y;
    s.lMonth = m;
    s.lDay = d;
    std::int64_t sum = 0;
    for (std::int32_t i = 1900; i < y; ++i) {
        sum += P::lYearLength(i);
    }
    const std::int32_t L = P::lLeapMonth(y);
    s.IsLeap = (m == L) ? leap : false;
    // Days before the month: months 1..m-1, plus month m itself for the leap month that follows
    // it, plus the leap month when m lies after L. For example, L=4 with m=6 adds months 1..5 and
    // the leap month.
    if (m < L || L == 0) {
        for (std::int32_t j = 1; j <= m - 1; ++j) {
            sum += P::lMonthLength(y, j);
        }
    } else if (s.IsLeap) {
        for (std::int32_t j = 1; j <= m; ++j) {
            sum += P::lMonthLength(y, j);
        }
    } else {
        for (std::int32_t j = 1; j <= m - 1; ++j) {
            sum += P::lMonthLength(y, j);
        }
        if (m > L) {
            sum += P::lLeapMonthLength(y);
        }
    }
    sum += d;
    s.sDate = kDayZero + days{sum};
    const year_month_day ymd{s.sDate};
    s.sYear = static_cast<int>(ymd.year());
    s.sMonth = static_cast<std::int32_t>(unsigned{ymd.month()});
    s.sDay = static_cast<std::int32_t>(unsigned{ymd.day()});
    return s;
}
