#include "cli/DateArgs.h"

#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "engine/SupportedRange.h"

using namespace std::chrono;

namespace cli {

namespace {

// The number in text[first, first + count), or -1 if any of it is no digit.
int Digits(std::string_view text, std::size_t first, std::size_t count) {
    int value = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

std::string ArgumentMessage(std::string_view which, std::string_view text,
                            std::string_view problem) {
    std::string message(which);
    message += kOpenQuote;
    message += text;
    message += kCloseQuote;
    message += problem;
    return message;
}

sys_days ParseAnyDateArgument(std::string_view text, std::string_view which) {
    const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-';
    const int y = shaped ? Digits(text, 0, 4) : -1;
    const int m = shaped ? Digits(text, 5, 2) : -1;
    const int d = shaped ? Digits(text, 8, 2) : -1;
    if (y < 0 || m < 0 || d < 0) {
        throw ArgumentError(ArgumentMessage(which, text, kNotADate));
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)},
                              day{static_cast<unsigned>(d)}};
    if (!date.ok()) {
        throw ArgumentError(ArgumentMessage(which, text, kNotADate));
    }
    return date;
}

sys_days ParseDateArgument(std::string_view text, std::string_view which, CalendarTable table) {
    const sys_days day = ParseAnyDateArgument(text, which);
    CheckSupported(day, text, which, table);
    return day;
}

void CheckSupported(sys_days day, std::string_view text, std::string_view which,
                    CalendarTable table) {
    if (!lunar::IsSupportedDay(day, table)) {
        throw ArgumentError(ArgumentMessage(which, text, OutOfRangeText(table)));
    }
}

year_month ParseMonthArgument(std::string_view text, CalendarTable table) {
    const bool shaped = text.size() == 7 && text[4] == '-';
    const int y = shaped ? Digits(text, 0, 4) : -1;
    const int m = shaped ? Digits(text, 5, 2) : -1;
    if (y < 0 || m < 0 || !month{static_cast<unsigned>(m)}.ok()) {
        throw ArgumentError(ArgumentMessage(kArgMonth, text, kNotAMonth));
    }
    const year_month ym{year{y}, month{static_cast<unsigned>(m)}};
    // January 1900 and the month of the table's last day are partly inside
    // the range.
    if (!lunar::TouchesSupportedRange(ym, table)) {
        throw ArgumentError(ArgumentMessage(kArgMonth, text, MonthOutOfRangeText(table)));
    }
    return ym;
}

} // namespace cli
