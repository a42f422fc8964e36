#include <algorithm>
#include <cstdio>
#include <string>

#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/DateArgs.h"
#include "cli/DayCommands.h"
#include "cli/Output.h"
#include "engine/CalendarTexts.h"
#include "engine/LunarConversion.h"
#include "engine/SupportedRange.h"
#include "engine/YearName.h"
#include "engine/clsDate.h"

using namespace std::chrono;

namespace cli {

namespace {

struct DayInTable {
    lunar::LunarDate lunar;
    std::string term;
};

DayInTable Look(sys_days day, CalendarTable table) {
    const year_month_day ymd{day};
    clsDate date(table);
    date.sInitDate(static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                   static_cast<int>(unsigned{ymd.day()}));
    return {{date.lYear(), date.lMonth(), date.lDay(), date.IsLeap()}, date.lSolarTerm()};
}

void AppendLunar(std::string& out, const lunar::LunarDate& date) {
    lunar::AppendLunarIsoDate(out, date.year, date.month, date.day, date.leap);
}

// The days both tables cover.
lunar::SupportedRange CommonRange() {
    const lunar::SupportedRange circulated = lunar::RangeOf(CalendarTable::Circulated);
    const lunar::SupportedRange observatory = lunar::RangeOf(CalendarTable::Observatory);
    return {std::max(circulated.first, observatory.first),
            std::min(circulated.last, observatory.last)};
}

sys_days ParseCommonDay(std::string_view text, std::string_view which) {
    const sys_days day = ParseAnyDateArgument(text, which);
    const lunar::SupportedRange common = CommonRange();
    if (day < common.first || day > common.last) {
        std::string message(kOutOfBothTables);
        message += lunar::IsoDateText(year_month_day{common.first});
        message += ' ';
        message += lunar::kRangeTo;
        message += ' ';
        message += lunar::IsoDateText(year_month_day{common.last});
        throw ArgumentError(ArgumentMessage(which, text, message));
    }
    return day;
}

int RunDiffTables(const ParsedCommand& line) {
    const auto& dates = line.Operands();
    if (dates.size() < 2) {
        throw ArgumentError(std::string(kDiffNeedsTwo));
    }
    const sys_days from = ParseCommonDay(dates[0], kArgFrom);
    const sys_days to = ParseCommonDay(dates[1], kArgTo);
    if (from > to) {
        throw ArgumentError(ArgumentMessage(kArgFrom, dates[0], kFromAfterTo) +
                            std::string(kOpenQuote) + std::string(dates[1]) +
                            std::string(kCloseQuote));
    }

    // One line for every day on which the tables give another lunar date or
    // another solar term: date, lunar date by the circulated table and by
    // the observatory's, then the solar term of each.
    Output output(stdout);
    std::string& out = output.Buffer();
    long lunarDays = 0;
    long stretches = 0;
    long terms = 0;
    bool previousDiffered = false;
    for (sys_days day = from; day <= to; day += days{1}) {
        const DayInTable table = Look(day, CalendarTable::Circulated);
        const DayInTable observatory = Look(day, CalendarTable::Observatory);
        const bool lunarDiffers = !(table.lunar == observatory.lunar);
        const bool termDiffers = table.term != observatory.term;
        if (lunarDiffers) {
            ++lunarDays;
            stretches += previousDiffered ? 0 : 1;
        }
        previousDiffered = lunarDiffers;
        // A term on another day shows on two days; it is counted on the day
        // the circulated table gives it.
        terms += termDiffers && !table.term.empty() ? 1 : 0;
        if (!lunarDiffers && !termDiffers) {
            continue;
        }
        lunar::AppendIsoDate(out, year_month_day{day});
        out += '\t';
        AppendLunar(out, table.lunar);
        out += '\t';
        AppendLunar(out, observatory.lunar);
        out += '\t';
        out += table.term;
        out += '\t';
        out += observatory.term;
        out += '\n';
        output.MaybeWrite();
    }

    out += DiffSummaryStart();
    out += lunar::IsoDateText(year_month_day{from});
    out += ' ';
    out += lunar::kRangeTo;
    out += ' ';
    out += lunar::IsoDateText(year_month_day{to});
    out += kDiffBetween;
    out += std::to_string(lunarDays);
    out += kDiffStretches;
    out += std::to_string(stretches);
    out += kDiffTerms;
    out += std::to_string(terms);
    out += kDiffCount;
    out += '\n';
    output.Finish();
    return 0;
}

} // namespace

// It compares both tables and reads no settings: no global option applies.
const CommandSpec kDiffTablesCommand{"diff-tables", {}, 2, &RunDiffTables};

} // namespace cli
