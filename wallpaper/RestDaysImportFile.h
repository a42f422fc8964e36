#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/RestDayImport.h"

// Importing a year's days off and make-up workdays from a file the user has
// (an iCalendar .ics of a public holiday calendar, or a list in the
// program's own line format) into the user's rest-days.txt: the command
// line's `rest-days import` and the settings dialog's "导入节假日安排…" do
// the same. Nothing here uses the network.

struct RestDaysImportOutcome {
    // Lines added to the user's file; 0 when there was nothing new.
    std::size_t written = 0;
    // Events or lines of the source that were skipped, and days or years
    // the merge left out, each with its line in the source and the reason.
    std::vector<RestDayImportProblem> problems;
    // Why nothing was imported at all (the source or the user's file could
    // not be read, or the user's file not written), in Chinese and naming
    // the file; "" otherwise.
    std::string failure;
};

// Reads `source` (at most RestDays::kMaxUserFileBytes; an iCalendar text
// when it holds BEGIN:VCALENDAR, the program's own line format otherwise),
// merges its days into `userFile` (MergeRestDays, with `replace`) and
// writes that file atomically when there is anything new. The user's file
// is left as it was when anything fails.
RestDaysImportOutcome ImportRestDaysFile(const std::filesystem::path& source,
                                         const std::filesystem::path& userFile, bool replace);

// What the user reads of an outcome, in Chinese, a line each: how many
// days went into which file (or that there was nothing new), then each
// problem with its line number. Without the failure, which the caller
// reports as an error.
std::vector<std::string> RestDaysImportReport(const RestDaysImportOutcome& outcome,
                                              const std::filesystem::path& userFile);
