#include <charconv>
#include <cstdio>
#include <string>

#include "base/ChronoParts.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/DateArgs.h"
#include "cli/DayCommands.h"
#include "cli/Output.h"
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
// GanZhi(lYear), YearAttribute(lYear).
void AppendDayLine(std::string& out, year_month_day ymd) {
    const int y = YearOf(ymd);
    const int m = MonthOf(ymd);
    const int d = DayOf(ymd);
    clsDate date;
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
    out += LunarCaption(y, m, d);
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
    out += '\n';
}

} // namespace

int RunDays(Arguments args) {
    if (args.size() < 2) {
        throw ArgumentError(std::string(kDaysNeedsTwo));
    }
    if (args.size() > 2) {
        throw ArgumentError(ArgumentMessage(kExtraArgument, args[2], {}));
    }
    const sys_days from = ParseDateArgument(args[0], kArgFrom);
    const sys_days to = ParseDateArgument(args[1], kArgTo);
    if (from > to) {
        throw ArgumentError(ArgumentMessage(kArgFrom, args[0], kFromAfterTo) +
                            std::string(kOpenQuote) + std::string(args[1]) +
                            std::string(kCloseQuote));
    }

    Output output(stdout);
    for (sys_days day = from; day <= to; day += days{1}) {
        AppendDayLine(output.Buffer(), year_month_day{day});
        output.MaybeWrite();
    }
    output.Finish();
    return 0;
}

} // namespace cli
