#include "engine/CaptionCandidates.h"

#include <algorithm>
#include <string>

#include "engine/CalendarTexts.h"
#include "engine/FestivalNames.h"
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

// The names of a list row's text that are of `wanted` kind. Every name of
// the lists has its row in FestivalNames (the tests hold them to that), so
// the views handed out are the table's.
void AddFestivals(std::vector<CaptionCandidate>& out, std::string_view names, FestivalKind wanted,
                  CaptionKind kind) {
    ForEachName(names, [&](std::string_view name) {
        const FestivalName* row = FindFestivalName(name);
        if (row != nullptr && row->kind == wanted) {
            Add(out, kind, row->name, row->shortName.empty() ? row->name : row->shortName);
        }
    });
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
        AddFestivals(out, date.lHoliday(), FestivalKind::Lunar, CaptionKind::LunarFestival);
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
    const std::string gregorian = date.sHoliday();
    const std::string weekdayRule = date.wHoliday();
    for (const auto& [festivalKind, captionKind] :
         {std::pair{FestivalKind::Main, CaptionKind::MainFestival},
          std::pair{FestivalKind::Observance, CaptionKind::Observance}}) {
        AddFestivals(out, gregorian, festivalKind, captionKind);
        AddFestivals(out, weekdayRule, festivalKind, captionKind);
    }
    return out;
}

} // namespace lunar
