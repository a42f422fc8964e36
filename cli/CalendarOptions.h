#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "cli/CommandLine.h"
#include "engine/CalendarTable.h"
#include "engine/RestDays.h"
#include "engine/UserDates.h"

// What the calendar commands (day, month, days) take from the global
// options: the lunar table, --calendar's or else the one config.ini chooses
// ("basic"/"calendar"); and the settings file, --config's or else the
// config.ini the window and every other command use (LocateSettings).
namespace cli {

// The global options a calendar command reads.
inline constexpr std::array kCalendarCommandOptions = {kConfigOption, kCalendarOption};

struct CalendarOptions {
    CalendarTable table = CalendarTable::Circulated;
    std::filesystem::path configPath;
};

CalendarOptions ReadCalendarOptions(const ParsedCommand& line);

// The official schedule: the shipped one, with the holiday feed's file and
// the user's rest-days.txt beside config.ini over it. A file that cannot be used, or lines of it, are
// reported on stderr as a warning; the shipped schedule stays in force.
RestDays LoadRestDays(const CalendarOptions& options);

// The user's own dates from dates.txt beside config.ini. A file that cannot
// be used, or lines of it, are reported on stderr as a warning; what could
// be read counts.
UserDateList LoadUserDateList(const CalendarOptions& options);

} // namespace cli
