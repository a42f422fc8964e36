#pragma once

#include <filesystem>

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
// user's rest-days.txt beside config.ini (at configPath). Throws
// std::runtime_error, naming the file, when that file is there but cannot
// be read.
CalendarStyle ReadCalendarStyle(const SettingsSnapshot& settings,
                                const std::filesystem::path& configPath);
// The same from the store, read now.
CalendarStyle ReadCalendarStyle(const SettingsStore& settings);

// The lunar calendar "basic"/"calendar" chooses: the circulated table unless
// it says "observatory".
CalendarTable ReadCalendarTable(const SettingsSnapshot& settings);

// The user's own rest-day file, which adds to and corrects the shipped
// schedule: rest-days.txt in the folder of config.ini.
std::filesystem::path RestDaysFile(const std::filesystem::path& configPath);
