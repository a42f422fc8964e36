#include <cstdio>
#include <string>

#include "base/ChronoParts.h"
#include "cli/CalendarOptions.h"
#include "cli/CliTexts.h"
#include "cli/DateArgs.h"
#include "cli/DayCommands.h"
#include "cli/Output.h"
#include "engine/DateServices.h"
#include "engine/RestDays.h"
#include "engine/SupportedRange.h"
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

// "休（春节）", "班（春节）", "无", or that the year's schedule is not known.
// A day a line names (a company's day off in a year whose schedule is not
// out yet) is told as it is named.
std::string ScheduleText(const RestDays& schedule, year_month_day day) {
    const RestDays::Day found = schedule.Find(day);
    if (found.kind == RestDays::Kind::Ordinary) {
        return std::string(schedule.KnowsYear(YearOf(day)) ? kNone : kScheduleUnknown);
    }
    std::string text(found.kind == RestDays::Kind::Rest ? kRestDay : kWorkday);
    if (!found.name.empty()) {
        text += kOpenParen;
        text += found.name;
        text += kCloseParen;
    }
    return text;
}

int RunDay(const ParsedCommand& line) {
    const CalendarOptions options = ReadCalendarOptions(line);
    const auto& dates = line.Operands();
    // Any real day: one outside the lunar table still has its Gregorian
    // facts, and says so of its lunar ones.
    const year_month_day ymd =
        dates.empty() ? Today() : year_month_day{ParseAnyDateArgument(dates[0], kArgDate)};
    const RestDays schedule = LoadRestDays(options);
    const UserDateList userDates = LoadUserDateList(options);
    const int y = YearOf(ymd);
    const int m = MonthOf(ymd);
    const int d = DayOf(ymd);
    clsDate date(options.table);
    date.sInitDate(y, m, d);
    const bool inTable = lunar::IsSupportedDay(date.sDate(), options.table);

    Output output(stdout);
    std::string& out = output.Buffer();

    out += kLabelGregorian;
    out += std::to_string(y) + std::string(kYear) + std::to_string(m) + std::string(kMonth) +
           std::to_string(d) + std::string(kDay) + ' ' + date.sWeekDayStr() + '\n';

    // 甲辰年（龙） 正月初一; a leap month is marked 闰.
    out += kLabelLunar;
    if (inTable) {
        out += lunar::LunarYearName(date.lYear());
        out += ' ';
        if (date.IsLeap()) {
            out += kLeap;
        }
        out += lunar::LunarMonthName(date.lMonth());
        out += date.CDayStr(date.lDay());
    } else {
        out += kOutsideTable;
        out += kOpenParen;
        out += lunar::SupportedRangeText(options.table);
        out += kCloseParen;
    }
    out += '\n';

    // The sun's terms reach past the lunar range to the ends of its years.
    AppendLine(out, kLabelSolarTerm,
               lunar::HasSolarTerms(date.sDate(), options.table) ? date.lSolarTerm()
                                                                 : std::string());
    AppendLine(out, kLabelSolarHoliday, date.sHoliday());
    AppendLine(out, kLabelLunarHoliday, inTable ? date.lHoliday() : std::string());
    AppendLine(out, kLabelWeekHoliday, date.wHoliday());
    AppendLine(out, kLabelRestDay, date.sHolidayRecess() ? kYes : kNo);
    AppendLine(out, kLabelSchedule, ScheduleText(schedule, ymd));
    if (const std::string own = UserDateNamesOn(userDates, sys_days{ymd}, options.table);
        !own.empty()) {
        AppendLine(out, kLabelUserDates, own);
    }
    AppendLine(out, kLabelStarSign, date.Constellation(m, d) + std::string(kStarSignSuffix));
    AppendLine(out, kLabelEra, date.Era(y));
    output.Finish();
    return 0;
}

} // namespace

const CommandSpec kDayCommand{"day", kCalendarCommandOptions, 1, &RunDay};

} // namespace cli
