#pragma once

#include "wallpaper/CalendarSettings.h"

// The style the renderers draw in when config.ini holds no "basic" settings.
inline CalendarStyle DefaultStyle() {
    return ReadCalendarStyle(SettingsSnapshot{});
}
