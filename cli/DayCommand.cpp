#include <cstdio>
#include <string>

#include "base/ChronoParts.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/DateArgs.h"
#include "cli/DayCommands.h"
#include "cli/Output.h"
#include "engine/DateServices.h"
#include "engine/YearName.h"
#include "engine/clsDate.h"

using namespace std::chrono;

namespace cli {

namespace {

void AppendLine(std::string& out, std::string_view label, std::string_view value) {
    out += label;
    out += value.empty() ? kNone : value;
    out += '\n';
}

} // namespace

int RunDay(Arguments args) {
    if (args.size() > 1) {
        throw ArgumentError(ArgumentMessage(kExtraArgument, args[1], {}));
    }
    year_month_day ymd{};
    if (args.empty()) {
        ymd = Today();
        CheckSupported(ymd, lunar::IsoDateText(ymd), kArgToday);
    } else {
        ymd = ParseDateArgument(args[0], kArgDate);
    }
    const int y = YearOf(ymd);
    const int m = MonthOf(ymd);
    const int d = DayOf(ymd);
    clsDate date;
    date.sInitDate(y, m, d);

    Output output(stdout);
    std::string& out = output.Buffer();

    out += kLabelGregorian;
    out += std::to_string(y) + std::string(kYear) + std::to_string(m) + std::string(kMonth) +
           std::to_string(d) + std::string(kDay) + ' ' + date.sWeekDayStr() + '\n';

    // 甲辰年（龙） 正月初一; a leap month is marked 闰.
    out += kLabelLunar;
    out += lunar::LunarYearName(date.lYear());
    out += ' ';
    if (date.IsLeap()) {
        out += kLeap;
    }
    out += lunar::LunarMonthName(date.lMonth());
    out += date.CDayStr(date.lDay());
    out += '\n';

    AppendLine(out, kLabelSolarTerm, date.lSolarTerm());
    AppendLine(out, kLabelSolarHoliday, date.sHoliday());
    AppendLine(out, kLabelLunarHoliday, date.lHoliday());
    AppendLine(out, kLabelWeekHoliday, date.wHoliday());
    AppendLine(out, kLabelRestDay, date.sHolidayRecess() ? kYes : kNo);
    AppendLine(out, kLabelStarSign, date.Constellation(m, d) + std::string(kStarSignSuffix));
    AppendLine(out, kLabelEra, date.Era(y));
    output.Finish();
    return 0;
}

} // namespace cli
