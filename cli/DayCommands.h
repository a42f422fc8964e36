#pragma once

#include "cli/CommandLine.h"

// The subcommands that query the calendar engine; they run in orvanel-cli
// itself, without Qt. Each writes to stdout and returns the exit code; a bad
// argument throws ArgumentError, a failed write OutputError.
namespace cli {

// day [YYYY-MM-DD]: one day in both calendars with its terms and festivals.
extern const CommandSpec kDayCommand;
// month [YYYY-MM] [--monday]: a Sunday-first (or Monday-first) month grid
// with lunar captions.
extern const CommandSpec kMonthCommand;
// days FROM TO [--extra]: one tab-separated line of 14 fields per day, 18
// with --extra.
extern const CommandSpec kDaysCommand;
// diff-tables FROM TO: the days on which the circulated table and the
// observatory's calendar disagree, and a summary. It reads no settings.
extern const CommandSpec kDiffTablesCommand;
// rest-days import FILE [--replace]: a year's days off and make-up workdays
// from an .ics file or a list, merged into the user's rest-days.txt.
extern const CommandSpec kRestDaysCommand;

} // namespace cli
