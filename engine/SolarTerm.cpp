#include <cmath>

#include "base/FloorDiv.h"
#include "base/LenientNumber.h"
#include "engine/CalendarTexts.h"
#include "engine/LunarTables.h"
#include "engine/clsDate.h"

using namespace std::chrono;

namespace {

// The mean-year model of the solar terms: term 0 ("小寒") of 1900 fell at
// 1900-01-06 02:05, and every year lasts 525948.76 minutes (365.2422 days).
// Instants count whole minutes from midnight of 1900-01-06, so that base
// instant is minute 125 and a term's day is its minute count divided by
// 1440, rounded towards minus infinity.
constexpr sys_days kTermBaseDay = sys_days{year{1900} / January / 6};
constexpr std::int64_t kTermBaseMinute = 2 * 60 + 5;
constexpr double kMinutesPerYear = 525948.76;
constexpr std::int64_t kMinutesPerDay = 1440;

// The observatory's terms count whole minutes of China Standard Time from
// 1900-01-01 00:00; a term's day is that count divided by 1440.
constexpr sys_days kObservatoryTermBaseDay = sys_days{year{1900} / January / 1};

// The observatory's term on `day`, looked up among the terms of `termYear`;
// "" for a year the table does not hold. The term table runs a year past the
// lunar years, to the January in which the last lunar year ends.
std::string ObservatoryTerm(std::int32_t termYear, sys_days day) {
    if (termYear < lunar::kObservatoryTermFirstYear || termYear > lunar::kObservatoryTermLastYear) {
        return {};
    }
    const auto& terms = lunar::ObservatoryTermMinutes[static_cast<std::size_t>(
        termYear - lunar::kObservatoryTermFirstYear)];
    for (std::size_t k = 0; k < terms.size(); ++k) {
        if (kObservatoryTermBaseDay + days{terms[k] / kMinutesPerDay} == day) {
            return std::string(lunar::TermNames[k]);
        }
    }
    return {};
}

} // namespace

std::string clsDate::lSolarTerm() const {
    if (table_ == CalendarTable::Observatory) {
        // The terms of sYear as given, like the formula below.
        return ObservatoryTerm(sYear_, sDate_);
    }
    // The terms of sYear, the year as given, are tried in order; the held
    // day itself may lie in another year when sInitDate carried it over.
    const auto yearsFromBase = static_cast<double>(std::int64_t{sYear_} - 1900);
    for (std::size_t k = 0; k < lunar::TermMinutes.size(); ++k) {
        const double minutes = yearsFromBase * kMinutesPerYear + lunar::TermMinutes[k];
        // Whole minutes, a half going to the even one: 1910's 立春 at
        // 5301954.6 minutes rounds up to midnight and so falls a day later.
        const auto instant = static_cast<std::int64_t>(RoundHalfEven(minutes)) + kTermBaseMinute;
        if (kTermBaseDay + days{FloorDiv(instant, kMinutesPerDay)} == sDate_) {
            return std::string(lunar::TermNames[k]);
        }
    }
    return {};
}
