#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RestDays.h"

// Taking a year's official days off (休) and make-up workdays (班) from a
// file the user has, into the user's rest-days.txt (RestDays.h): from an
// iCalendar file of a public holiday calendar, or from a list in the
// program's own line format. Reading and merging work on text; the caller
// reads and writes the files.

// One day of an imported schedule.
struct ImportedRestDay {
    std::chrono::sys_days day{};
    RestDays::Kind kind = RestDays::Kind::Ordinary;
    std::string name;
    std::size_t line = 0; // where it comes from, counted from 1
};

struct RestDayImportProblem {
    std::size_t line = 0; // counted from 1
    std::string reason;   // in Chinese, for the user
};

struct RestDayImport {
    std::vector<ImportedRestDay> days; // in the order of the file
    std::vector<RestDayImportProblem> problems;
};

// The days of the all-day events (VEVENT) of an iCalendar text (RFC 5545:
// folded lines, CRLF or LF line ends). An event runs from DTSTART to the day
// before DTEND (DTEND is exclusive), for DURATION days, or for one day; its
// SUMMARY says whether it is a day off or a workday, and which holiday. An
// all-day event is one of dates, or of times from midnight to midnight
// (written so, or in UTC the midnights of China Standard Time), or one that
// Outlook marks all-day (X-MICROSOFT-CDO-ALLDAYEVENT:TRUE), whose times are
// taken to the nearest midnight.
//
// Public holiday feeds phrase the summary in many ways: "春节 休",
// "春节（休）", "休 春节", "春节假期", "春节放假", "班 春节", "春节补班",
// "补班", "上班(补春节假期)", "春节调休上班". The rule: a summary that
// mentions 班 is a workday (every phrasing of a make-up workday has it,
// and a day off never does); otherwise one that mentions 休 or 假 is a day
// off; any other is not an event of the schedule. The holiday's name is
// what is left once the marks (补班, 上班, 放假, 假期, 休 and the like),
// brackets and counters like "第1天/共8天" are taken out; it may be empty.
//
// An event that cannot be read (no DTSTART, a date that is no day, a time
// of day that is not midnight, an end not after the start, more than 31
// days, a repeat rule, no 休 or 班) is reported with its line and skipped;
// an event whose STATUS is CANCELLED is skipped quietly.
RestDayImport ParseIcsRestDays(std::string_view ics);

// The days of a list in the program's own format (RestDays.h); a line that
// does not fit is reported and skipped.
RestDayImport ParseRestDayList(std::string_view text);

// The days of either: an iCalendar text when it says so in its first lines
// (BEGIN:VCALENDAR), a list in the program's own format otherwise.
RestDayImport ParseRestDaySource(std::string_view text);

// The imported days by date, each date once: a date the import names more
// than once is left out, since there is no telling which is meant, and
// reported in `problems` with both its lines.
std::map<std::chrono::sys_days, const ImportedRestDay*>
DaysByDate(const std::vector<ImportedRestDay>& days, std::vector<RestDayImportProblem>& problems);

// Reports in `problems` each year of `days` that the schedule `merged`
// (the import merged in) still does not know, at the line of its first day:
// a year is known only with its 春节 and 国庆节 breaks (RestDays::KnowsYear).
void ReportIncompleteYears(const RestDays& merged,
                           const std::map<std::chrono::sys_days, const ImportedRestDay*>& days,
                           std::vector<RestDayImportProblem>& problems);

struct RestDayMerge {
    std::string text;                           // the user file's new text
    std::size_t written = 0;                    // lines added to it
    std::vector<RestDayImportProblem> problems; // days and years left out, and why
};

// The text of the user's rest-days file with the imported days added: the
// existing lines and comments stay as they are, byte for byte, and the new
// lines follow under a comment, in date order, with the file's line ends.
//
// Refused, and reported:
// - every day of a year whose schedule the program ships, unless `replace`:
//   the built-in schedule is the announcement's, and a feed that differs is
//   more likely wrong than the announcement;
// - a day that the import names more than once (two events that overlap):
//   there is no telling which is meant.
// A day the schedule (shipped and user file) already gives the same way is
// not written again, so importing a file twice adds nothing. A year whose
// days are written but that the schedule still does not know (its 春节 or
// 国庆节 break missing: RestDays::KnowsYear) is reported as incomplete. With `replace`,
// an imported year becomes exactly the import: days the schedule marks in
// that year and the import does not name are cancelled with a 无 line.
RestDayMerge MergeRestDays(const std::vector<ImportedRestDay>& days, std::string_view userFileText,
                           bool replace);
