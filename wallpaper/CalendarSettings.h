#pragma once

#include "app/settings_store/SettingsStore.h"
#include "render/CalendarStyle.h"

// The style the renderers draw in, from section "basic" of config.ini with
// the readers' fallbacks: "宋体" for an empty font, 8 points for an empty
// size (a size without a leading number reads as 0), bold exactly for "1",
// and the colour fallbacks of the settings table.
CalendarStyle ReadCalendarStyle(const SettingsSnapshot& settings);
