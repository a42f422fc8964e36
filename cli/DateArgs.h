#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "engine/CalendarTable.h"

// Dates on the command line: strictly YYYY-MM-DD (or YYYY-MM for a month),
// a real calendar date, inside the range the chosen lunar table converts
// (engine/SupportedRange.h), the circulated one unless another is named.
namespace cli {

// "<which>“<text>”<problem>", the form of every argument error.
std::string ArgumentMessage(std::string_view which, std::string_view text,
                            std::string_view problem);

// The day `text` names; `which` names the argument in the error message.
// Throws ArgumentError for a malformed text, a day that does not exist, or
// a day outside the supported range.
std::chrono::sys_days ParseDateArgument(std::string_view text, std::string_view which,
                                        CalendarTable table = CalendarTable::Circulated);

// The same without the range check: any real day of the years 0000-9999.
std::chrono::sys_days ParseAnyDateArgument(std::string_view text, std::string_view which);

// Throws ArgumentError when `day` (given as `text`) is outside the range.
void CheckSupported(std::chrono::sys_days day, std::string_view text, std::string_view which,
                    CalendarTable table = CalendarTable::Circulated);

// The month `text` names (YYYY-MM); it must have a day in the range.
std::chrono::year_month ParseMonthArgument(std::string_view text,
                                           CalendarTable table = CalendarTable::Circulated);

} // namespace cli
