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
// days FROM TO: one tab-separated line of 14 fields per day.
int RunDays(Arguments args);

} // namespace cli
