#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "settings/SettingsStore.h"
#include "engine/CalendarTable.h"
#include "engine/UserDates.h"
#include "render/CalendarStyle.h"

// The style the renderers draw in, from section "basic" of config.ini with
// the readers' fallbacks: "宋体" for an empty font; 8 points for an empty
// size and for one the renderers cannot use (one that reads as a number
// outside 1 to 72, a text without a leading number reading as 0); bold
// exactly for "1"; the colour fallbacks of the settings table. The extras:
// festivals for "festivals" = "1" (with the observances for "observances" =
// "1"), weeks from Monday for "weekstart" = "monday", Chinese weekday labels
// for "weekdaynames" = "chinese", the observatory's calendar for "calendar"
// = "observatory", 休/班 marks for "restmarks" = "1" from the shipped
// schedule, a backdrop of "backdrop" percent (none for 0 or a value without
// a number, at most 90) and the halo for "halo" = "1".
CalendarStyle ReadCalendarStyle(const SettingsSnapshot& settings);

// The same with the files beside config.ini (at configPath): the rest
// marks from the shipped schedule, the holiday feed's file and the user's
// rest-days.txt, and, with
// the festivals on, the user's own dates from dates.txt. Each file is read
// again only when it has changed (UserRestDays, UserDates). When one cannot
// be used, or some of its lines, the drawing goes on with what could be
// read, and filesWarning (when given) receives what to tell the user, a
// line for each file; else "".
CalendarStyle ReadCalendarStyle(const SettingsSnapshot& settings,
                                const std::filesystem::path& configPath,
                                std::string* filesWarning = nullptr);
// The same from the store, read now.
CalendarStyle ReadCalendarStyle(const SettingsStore& settings,
                                std::string* filesWarning = nullptr);

// The lunar calendar "basic"/"calendar" chooses: the circulated table unless
// it says "observatory".
CalendarTable ReadCalendarTable(const SettingsSnapshot& settings);

// The user's own rest-day file, which adds to and corrects the shipped
// schedule: rest-days.txt in the folder of config.ini.
std::filesystem::path RestDaysFile(const std::filesystem::path& configPath);

// What the holiday feed said last (RestDaysFeed.h): rest-days-feed.txt in
// the folder of config.ini, beside the user's file.
std::filesystem::path RestDaysFeedFile(const std::filesystem::path& configPath);

// The shipped schedule with the feed's file beside `file` and the user file
// at `file` over it (RestDays::LoadFile), kept while the files stay the
// same: the window redraws the box at every step of a resize, and reading up
// to a megabyte each time would stall it. A file counts as changed when its
// size, time of change, inode or device differ, or when it appears or goes.
std::shared_ptr<const RestDays> UserRestDays(const std::filesystem::path& file);

// The user's own dates: dates.txt in the folder of config.ini.
std::filesystem::path UserDatesFile(const std::filesystem::path& configPath);

// The user's dates read from `file` (LoadUserDates), with what to tell the
// user about it: why it was not used, or which of its lines were skipped;
// "" when it was read whole or is not there.
struct UserDatesRead {
    std::shared_ptr<const UserDateList> list;
    std::string warning;
};

// The dates of `file`, kept while the file stays the same, as UserRestDays
// keeps the rest days. A file that cannot be used gives an empty list.
UserDatesRead UserDates(const std::filesystem::path& file);
