#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "base/ChronoParts.h"
#include "cli/CalendarOptions.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/DateArgs.h"
#include "cli/DayCommands.h"
#include "cli/Output.h"
#include "engine/LunarConversion.h"
#include "engine/RestDays.h"
#include "engine/YearName.h"
#include "engine/clsDate.h"
#include "render/getYDate.h"

using namespace std::chrono;

namespace cli {

namespace {

void AppendNumber(std::string& out, int value) {
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

// The 14 fields of one day: date, lYear, lMonth, lDay, IsLeap, caption,
// lSolarTerm, sHoliday, sHolidayRecess, lHoliday, wHoliday, sWeekDay,
// GanZhi(lYear), YearAttribute(lYear); all in the chosen table.
void AppendDayFields(std::string& out, year_month_day ymd, CalendarTable table) {
    const int y = YearOf(ymd);
    const int m = MonthOf(ymd);
    const int d = DayOf(ymd);
    clsDate date(table);
    date.sInitDate(y, m, d);

    lunar::AppendIsoDate(out, ymd);
    out += '\t';
    AppendNumber(out, date.lYear());
    out += '\t';
    AppendNumber(out, date.lMonth());
    out += '\t';
    AppendNumber(out, date.lDay());
    out += '\t';
    out += date.IsLeap() ? '1' : '0';
    out += '\t';
    out += LunarCaption(y, m, d, table);
    out += '\t';
    out += date.lSolarTerm();
    out += '\t';
    out += date.sHoliday();
    out += '\t';
    out += date.sHolidayRecess() ? '1' : '0';
    out += '\t';
    out += date.lHoliday();
    out += '\t';
    out += date.wHoliday();
    out += '\t';
    AppendNumber(out, date.sWeekDay());
    out += '\t';
    out += date.GanZhi(date.lYear());
    out += '\t';
    out += date.YearAttribute(date.lYear());
}

// The files --extra reads.
struct ExtraData {
    RestDays schedule;
    UserDateList userDates;
};

// Fields 15-18: 休 or 班 (empty on an ordinary day, 未知 in a year whose
// schedule is not known, unless a line of the user's or the feed's names
// the day), the holiday's name, the lunar date by the
// observatory's calendar, whichever table the other fields follow, and the
// names of the user's own dates, separated by "、".
void AppendExtraFields(std::string& out, year_month_day ymd, const ExtraData& extra,
                       CalendarTable table) {
    const RestDays& schedule = extra.schedule;
    out += '\t';
    const RestDays::Day found = schedule.Find(ymd);
    if (found.kind != RestDays::Kind::Ordinary) {
        out += found.kind == RestDays::Kind::Rest ? kRestDay : kWorkday;
    } else if (!schedule.KnowsYear(YearOf(ymd))) {
        out += kFieldUnknown;
    }
    out += '\t';
    out += found.name;
    out += '\t';
    const lunar::LunarDate observatory =
        lunar::LunarFromOffset(lunar::DayOffset(sys_days{ymd}), CalendarTable::Observatory);
    lunar::AppendLunarIsoDate(out, observatory.year, observatory.month, observatory.day,
                              observatory.leap);
    out += '\t';
    out += UserDateNamesOn(extra.userDates, sys_days{ymd}, table);
}

// --extra: four more fields.
constexpr std::string_view kExtra = "--extra";

int RunDays(const ParsedCommand& line) {
    const CalendarOptions options = ReadCalendarOptions(line);
    const auto& dates = line.Operands();
    if (dates.size() < 2) {
        throw ArgumentError(std::string(kDaysNeedsTwo));
    }
    const sys_days from = ParseDateArgument(dates[0], kArgFrom, options.table);
    const sys_days to = ParseDateArgument(dates[1], kArgTo, options.table);
    if (from > to) {
        throw ArgumentError(ArgumentMessage(kArgFrom, dates[0], kFromAfterTo) +
                            std::string(kOpenQuote) + std::string(dates[1]) +
                            std::string(kCloseQuote));
    }
    std::optional<ExtraData> extra;
    if (line.Has(kExtra)) {
        extra = ExtraData{LoadRestDays(options), LoadUserDateList(options)};
    }

    Output output(stdout);
    for (sys_days day = from; day <= to; day += days{1}) {
        const year_month_day ymd{day};
        AppendDayFields(output.Buffer(), ymd, options.table);
        if (extra) {
            AppendExtraFields(output.Buffer(), ymd, *extra, options.table);
        }
        output.Buffer() += '\n';
        output.MaybeWrite();
    }
    output.Finish();
    return 0;
}

constexpr OptionSpec kOptions[] = {kConfigOption, kCalendarOption, Flag(kExtra)};

} // namespace

const CommandSpec kDaysCommand{"days", kOptions, 2, &RunDays};

} // namespace cli
