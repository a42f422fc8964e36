#include "engine/CaptionCandidates.h"

#include <algorithm>
#include <string>

#include "base/ChronoParts.h"
#include "engine/CalendarTexts.h"
#include "engine/FestivalNames.h"
#include "engine/Festivals.h"
#include "engine/SupportedRange.h"
#include "engine/YearName.h"
#include "engine/clsDate.h"

using namespace std::chrono;

namespace lunar {

namespace {

void Add(std::vector<CaptionCandidate>& out, CaptionKind kind, std::string_view name,
         std::string_view shortName) {
    const bool known = std::any_of(out.begin(), out.end(),
                                   [name](const CaptionCandidate& c) { return c.name == name; });
    if (!known) {
        out.push_back({kind, name, shortName});
    }
}

// The festivals of `rows` that are of `wanted` kind, in their short forms.
// The views handed out are the constant tables'.
void AddFestivals(std::vector<CaptionCandidate>& out, const FestivalRows& rows, FestivalKind wanted,
                  CaptionKind kind) {
    for (const HolidayEntry* row : rows) {
        if (row->Kind == wanted) {
            Add(out, kind, row->Name, ShortFestivalName(row->Name));
        }
    }
}

std::string_view StaticTermName(std::string_view term) {
    const auto found = std::find(TermNames.begin(), TermNames.end(), term);
    return found == TermNames.end() ? std::string_view() : *found;
}

} // namespace

std::vector<CaptionCandidate> CaptionCandidates(sys_days day, CalendarTable table) {
    const year_month_day ymd{day};
    clsDate date(table);
    date.sInitDate(static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                   static_cast<int>(unsigned{ymd.day()}));
    const bool inLunarRange = IsSupportedDay(day, table);

    std::vector<CaptionCandidate> out;
    if (inLunarRange) {
        AddFestivals(out, LunarFestivals(date.lMonth(), date.lDay(), date.IsLeap()),
                     FestivalKind::Lunar, CaptionKind::LunarFestival);
        if (date.lHoliday() == kNewYearsEve) {
            Add(out, CaptionKind::LunarFestival, kNewYearsEve, kNewYearsEve);
        }
    }
    if (HasSolarTerms(day, table)) {
        if (const std::string_view term = StaticTermName(date.lSolarTerm()); !term.empty()) {
            Add(out, CaptionKind::SolarTerm, term, term);
        }
    }
    if (inLunarRange && date.lDay() == 1) {
        const std::string_view month = LunarMonthName(date.lMonth());
        Add(out, CaptionKind::LunarMonth, month, month);
    }
    const FestivalRows gregorian = DateFestivals(YearOf(ymd), MonthOf(ymd), DayOf(ymd));
    const FestivalRows weekdayRule = WeekdayFestivals(day);
    for (const auto& [festivalKind, captionKind] :
         {std::pair{FestivalKind::Main, CaptionKind::MainFestival},
          std::pair{FestivalKind::Observance, CaptionKind::Observance}}) {
        AddFestivals(out, gregorian, festivalKind, captionKind);
        AddFestivals(out, weekdayRule, festivalKind, captionKind);
    }
    return out;
}

} // namespace lunar
