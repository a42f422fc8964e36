/*
 * Prints one month as a text calendar on standard output: a title with the year, the month and the
 * lunar year name or names, a row of weekday heads, then two lines per week, one of day numbers
 * and one of lunar captions, all padded to cells of equal width. The lunar year comes from clsDate
 * for the chosen table. When standard output is a terminal, today's number and caption are shown
 * in reverse video. Everything goes into one Output buffer and is written by Finish at the end, so
 * a failed write is reported as an error.
 */
#include <unistd.h>

#include <cstdio>
#include <string>

#include "base/ChronoParts.h"
#include "cli/CalendarOptions.h"
#include "cli/CliTexts.h"
#include "cli/DateArgs.h"
#include "cli/DayCommands.h"
#include "cli/Output.h"
#include "cli/TextWidth.h"
#include "engine/DateServices.h"
#include "engine/SupportedRange.h"
#include "engine/YearName.h"
#include "engine/clsDate.h"
#include "render/getYDate.h"

using namespace std::chrono;

namespace cli {

namespace {

// Columns per day: room for the widest caption ("十一月", six columns) and
// a gap of two.
constexpr int kCellWidth = 8;
constexpr std::string_view kReverse = "\x1b[7m";
constexpr std::string_view kPlain = "\x1b[0m";
// --monday: weeks from Monday, Sunday in the last column.
constexpr std::string_view kMonday = "--monday";

// Builds a clsDate on the given table, sets it to the Gregorian year, month and day of `d`, and
// returns the lunar year clsDate works out for it.
int LunarYearOf(sys_days d, CalendarTable table) {
    const year_month_day ymd{d};
    clsDate date(table);
    date.sInitDate(YearOf(ymd), MonthOf(ymd), DayOf(ymd));
    return date.lYear();
}

// Drops the spaces that the right padding of the last cell leaves, so no line ends in blanks, then
// ends the line.
void TrimLine(std::string& out) {
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    out += '\n';
}

int RunMonth(const ParsedCommand& line) {
    const CalendarTable table = ReadCalendarOptions(line).table;
    const auto& months = line.Operands();
    const year_month_day today = Today();
    // With no operand, the year-and-month part of today's date text (its first seven characters)
    // goes through the same parser as an operand would.
    const year_month ym = months.empty()
                              ? ParseMonthArgument(lunar::IsoDateText(today).substr(0, 7), table)
                              : ParseMonthArgument(months[0], table);
    // Escape codes only go to a terminal; piped or redirected output stays plain text.
    const bool highlight = isatty(STDOUT_FILENO) == 1;

    const sys_days first = sys_days{ym / 1};
    const sys_days last = sys_days{ym / std::chrono::last};
    const lunar::SupportedRange range = lunar::RangeOf(table);
    // A month reaching past the table's supported range takes the range's first or last day for
    // the title, so clsDate is only asked about days it supports.
    const sys_days firstShown = lunar::IsSupportedDay(first, table) ? first : range.first;
    const sys_days lastShown = lunar::IsSupportedDay(last, table) ? last : range.last;

    Output output(stdout);
    std::string& out = output.Buffer();

    // Title: "2024年2月  农历癸卯年（兔）/甲辰年（龙）"
    std::string title = std::to_string(YearOf(ym)) + std::string(kYear) +
                        std::to_string(MonthOf(ym)) + std::string(kMonth) + "  " +
                        std::string(kLunarPrefix);
    const int firstLunarYear = LunarYearOf(firstShown, table);
    const int lastLunarYear = LunarYearOf(lastShown, table);
    title += lunar::LunarYearName(firstLunarYear);
    // A month in which the lunar new year falls shows both lunar years, joined by the separator.
    if (lastLunarYear != firstLunarYear) {
        title += kYearSeparator;
        title += lunar::LunarYearName(lastLunarYear);
    }
    // The title is centred over the whole row of seven cells, 56 columns.
    AppendCentred(out, title, 7 * kCellWidth);
    TrimLine(out);

    const bool mondayFirst = line.Has(kMonday);
    for (int column = 0; column < 7; ++column) {
        // With --monday, column 0 takes head 1 and column 6 takes head (6 + 1) % 7 = 0, so the
        // first head moves to the last column.
        AppendCentred(out, WeekdayHeads[static_cast<std::size_t>((column + mondayFirst) % 7)],
                      kCellWidth);
    }
    TrimLine(out);

    // Week rows of two lines each: day numbers, then their captions.
    // Empty cells before the 1st: Monday-first, Sunday (1) has six.
    const int leading = mondayFirst ? (WeekdaySunday1(first) + 5) % 7 : WeekdaySunday1(first) - 1;
    const int daysInMonth = DaysInMonth(ym);
    // Rows start on the Sunday or Monday before or on the 1st, so rowStart can be zero or
    // negative. With 6 leading cells and 31 days, rows start at -5, 2, 9, 16, 23 and 30, which
    // gives six rows.
    for (int rowStart = 1 - leading; rowStart <= daysInMonth; rowStart += 7) {
        std::string numbers;
        std::string captions;
        for (int d = rowStart; d < rowStart + 7; ++d) {
            if (d < 1 || d > daysInMonth) {
                numbers.append(kCellWidth, ' ');
                captions.append(kCellWidth, ' ');
                continue;
            }
            const sys_days day = first + days{d - 1};
            // Today is only looked for when highlighting is on.
            const bool isToday = highlight && day == sys_days{today};
            const std::string_view before = isToday ? kReverse : std::string_view{};
            const std::string_view after = isToday ? kPlain : std::string_view{};
            AppendCentred(numbers, std::to_string(d), kCellWidth, before, after);
            const std::string caption = LunarCaption(YearOf(ym), MonthOf(ym), d, table);
            // An empty caption gets no escape codes around it.
            AppendCentred(captions, caption, kCellWidth, caption.empty() ? "" : before,
                          caption.empty() ? "" : after);
        }
        out += numbers;
        TrimLine(out);
        out += captions;
        TrimLine(out);
    }
    // Writes what is left in the buffer and flushes it; a short write or a stream error throws
    // OutputError instead of returning 0.
    output.Finish();
    return 0;
}

constexpr OptionSpec kOptions[] = {kConfigOption, kCalendarOption, Flag(kMonday)};

} // namespace

const CommandSpec kMonthCommand{"month", kOptions, 1, &RunMonth};

} // namespace cli
