#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "settings/SettingsStore.h"
#include "engine/CalendarTable.h"
#include "render/CalendarStyle.h"

// The style the renderers draw in, from section "basic" of config.ini with
// the readers' fallbacks: "宋体" for an empty font; 8 points for an empty
// size and for one the renderers cannot use (one that reads as a number
// outside 1 to 72, a text without a leading number reading as 0); bold
// exactly for "1"; the colour fallbacks of the settings table. The extras:
// festivals for "festivals" = "1", the observatory's calendar for "calendar"
// = "observatory", 休/班 marks for "restmarks" = "1" from the shipped
// schedule, a backdrop of "backdrop" percent (none for 0 or a value without
// a number, at most 90) and the halo for "halo" = "1".
CalendarStyle ReadCalendarStyle(const SettingsSnapshot& settings);

// The same with the rest marks taken from the shipped schedule and the
// user's rest-days.txt beside config.ini (at configPath). That file is read
// again only when it has changed (UserRestDays). When it cannot be used, or
// some of its lines, the drawing goes on with what could be read, and
// restDaysWarning (when given) receives what to tell the user; else "".
CalendarStyle ReadCalendarStyle(const SettingsSnapshot& settings,
                                const std::filesystem::path& configPath,
                                std::string* restDaysWarning = nullptr);
// The same from the store, read now.
CalendarStyle ReadCalendarStyle(const SettingsStore& settings,
                                std::string* restDaysWarning = nullptr);

// The lunar calendar "basic"/"calendar" chooses: the circulated table unless
// it says "observatory".
CalendarTable ReadCalendarTable(const SettingsSnapshot& settings);

// The user's own rest-day file, which adds to and corrects the shipped
// schedule: rest-days.txt in the folder of config.ini.
std::filesystem::path RestDaysFile(const std::filesystem::path& configPath);

// The shipped schedule with the user file at `file` over it (RestDays::
// LoadFile), kept while the file stays the same: the window redraws the box
// at every step of a resize, and reading up to a megabyte each time would
// stall it. The file counts as changed when its size, time of change, inode
// or device differ, or when it appears or goes.
std::shared_ptr<const RestDays> UserRestDays(const std::filesystem::path& file);
