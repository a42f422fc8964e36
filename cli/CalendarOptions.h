#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "cli/CliRun.h"
#include "engine/CalendarTable.h"
#include "engine/RestDays.h"

// The options the calendar commands (day, month, days) share, among their
// date arguments in any order:
//   --calendar table|observatory   the lunar table for this run
//   --config FILE                  the config.ini to follow
//   --extra                        (days only) three more fields
// Without --calendar the table is the one config.ini chooses ("basic"/
// "calendar"); without --config that is the config.ini the window and every
// other command use (LocateSettings).
namespace cli {

struct CalendarOptions {
    CalendarTable table = CalendarTable::Circulated;
    std::filesystem::path configPath;
    bool extra = false;
    std::vector<std::string_view> dates; // the other arguments, in order
};

// Throws ArgumentError for an unknown option, one without its value, a
// table name that is neither, and --extra where it is not allowed.
CalendarOptions ParseCalendarOptions(Arguments args, bool allowExtra);

// The official schedule: the shipped one, with the user's rest-days.txt
// beside config.ini over it. Lines of that file it could not read are
// reported on stderr as a warning; a file that cannot be read at all throws
// RunError naming it.
RestDays LoadRestDays(const CalendarOptions& options);

} // namespace cli
