#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CalendarTable.h"

// The dates a user keeps (birthdays, anniversaries), from a file dates.txt
// beside config.ini. One entry a line: the date, blanks, the name.
//
//   05-20        every year on that Gregorian day
//   2026-10-01   once, on that day
//   农历08-30    every lunar year on the 30th of the eighth month
//   农历闰04-01  the first day of the leap fourth month
//
// Months and days may be written with one digit or two. Blanks are spaces,
// tabs or the ideographic space (U+3000). "#" starts a comment that runs to
// the end of the line; blank lines, a UTF-8 byte-order mark and CRLF line
// ends are ignored. A name must be UTF-8 without control characters (a tab
// inside it is a blank). A line that does not fit is reported with its
// number and the reason and skipped; the others still count.
//
// Where a date falls in a year that lacks it, people keep it on the nearest
// day before: a lunar 30th on the 29th of a month that has only 29 days, and
// 02-29 on 02-28 outside leap years. A leap-month entry falls in the leap
// month of its number when the year has one, and on the ordinary month of
// that number otherwise; an ordinary-month entry never falls in a leap month.
struct UserDate {
    enum class Calendar : std::uint8_t { Gregorian, Lunar };
    Calendar calendar = Calendar::Gregorian;
    std::int32_t year = 0;  // the year of a once-only Gregorian date, 0 for every year
    std::int32_t month = 0; // 1-12
    std::int32_t day = 0;   // 1-31, or 1-30 in the lunar calendar
    bool leap = false;      // a lunar leap month
    std::string name;
    std::size_t line = 0; // counted from 1
};

struct UserDateProblem {
    std::size_t line = 0; // counted from 1
    std::string reason;   // in Chinese, for the user
};

struct UserDateList {
    std::vector<UserDate> dates; // in the order of the file
    std::vector<UserDateProblem> problems;
};

// The largest file read: a list of dates is a few kilobytes.
inline constexpr std::size_t kUserDatesMaxBytes = 1024 * 1024;

// Reads the text of a dates file. Throws std::runtime_error, with a message
// in Chinese that names the limit, for a text over kUserDatesMaxBytes.
UserDateList ParseUserDates(std::string_view text);

// The same with the file at `path`. A file that does not exist gives an
// empty list; one that is too large, not a regular file, or cannot be read
// throws std::runtime_error with a message that names it.
UserDateList LoadUserDates(const std::filesystem::path& path);

// What the user should hear about the lines of the file at `path` that
// were skipped: the file, then each line's number and reason (the first
// few); "" when there were none.
std::string UserDatesWarning(const std::filesystem::path& path, const UserDateList& list);

// The entries that fall on `day`, in the order of the file. Lunar entries
// follow the lunar calendar of `table` and fall on no day outside its range.
std::vector<const UserDate*> UserDatesOn(const UserDateList& list, std::chrono::sys_days day,
                                         CalendarTable table);

// The names of those entries joined by "、" ("妈妈生日、结婚纪念日"); "" when
// none falls on the day.
std::string UserDateNamesOn(const UserDateList& list, std::chrono::sys_days day,
                            CalendarTable table);
