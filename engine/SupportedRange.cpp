#include "engine/SupportedRange.h"

#include "engine/CalendarTexts.h"
#include "engine/LunarConversion.h"
#include "engine/YearName.h"

namespace lunar {

namespace {

// The range is written down as two dates; the tables must end there.
template <const auto& Codes>
constexpr std::chrono::sys_days LastDayOf() {
    // The last entry starts the empty year after the table.
    return kOffsetBase + std::chrono::days{kYearTable<Codes>.starts.back() - 1};
}
constexpr std::chrono::sys_days LastDayOf(CalendarTable table) {
    return table == CalendarTable::Observatory ? LastDayOf<ObservatoryYearCodes>()
                                               : LastDayOf<LunarYearCodes>();
}
static_assert(RangeOf(CalendarTable::Circulated).last == LastDayOf(CalendarTable::Circulated));
static_assert(RangeOf(CalendarTable::Observatory).last == LastDayOf(CalendarTable::Observatory));
static_assert(RangeOf(CalendarTable::Circulated).first == kOffsetBase + std::chrono::days{1});
static_assert(RangeOf(CalendarTable::Observatory).first == kOffsetBase + std::chrono::days{1});

// The observatory's term table holds exactly the years of its term range.
static_assert(SolarTermRangeOf(CalendarTable::Observatory).first ==
              std::chrono::sys_days{std::chrono::year{kObservatoryTermFirstYear} /
                                    std::chrono::January / 1});
static_assert(SolarTermRangeOf(CalendarTable::Observatory).last ==
              std::chrono::sys_days{std::chrono::year{kObservatoryTermLastYear} /
                                    std::chrono::December / 31});

std::string IsoText(std::chrono::sys_days day) {
    return IsoDateText(std::chrono::year_month_day{day});
}

std::string RangeText(std::string first, std::string last) {
    first += ' ';
    first += kRangeTo;
    first += ' ';
    first += last;
    return first;
}

} // namespace

std::string SupportedRangeText(CalendarTable table) {
    const SupportedRange range = RangeOf(table);
    return RangeText(IsoText(range.first), IsoText(range.last));
}

std::string SupportedMonthsText(CalendarTable table) {
    const SupportedRange range = RangeOf(table);
    return RangeText(IsoText(range.first).substr(0, 7), IsoText(range.last).substr(0, 7));
}

// Both tables begin with the same lunar year, as they begin on the same day.
static_assert(kObservatoryFirstYear == kFirstYear);

std::string SupportedYearsText(CalendarTable table) {
    return std::to_string(kFirstYear) + '-' + std::to_string(LastLunarYear(table));
}

} // namespace lunar
