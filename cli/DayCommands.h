#pragma once

#include "cli/CliRun.h"

// The subcommands that query the calendar engine. Each takes the arguments
// after its name, writes to stdout and returns the exit code; a bad argument
// throws ArgumentError, a failed write OutputError.
namespace cli {

// day [YYYY-MM-DD]: one day in both calendars with its terms and festivals.
int RunDay(Arguments args);
// month [YYYY-MM]: a Sunday-first month grid with lunar captions.
int RunMonth(Arguments args);
// days FROM TO [--extra]: one tab-separated line of 14 fields per day, 17
// with --extra.
int RunDays(Arguments args);
// diff-tables FROM TO: the days on which the circulated table and the
// observatory's calendar disagree, and a summary.
int RunDiffTables(Arguments args);

} // namespace cli
