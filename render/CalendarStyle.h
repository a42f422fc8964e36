#pragma once

#include <string>

#include "app/settings_store/SettingsStore.h"

// The six "basic" settings as the renderers read them, each straight from
// config.ini at the moment it is needed (nothing is cached), with the value
// that stands in for a missing or empty one.

std::string ReadCalendarFont(const SettingsStore& settings); // "宋体" when empty
double ReadCalendarFontSize(const SettingsStore& settings);  // 8 when empty
bool ReadCalendarBold(const SettingsStore& settings);        // exactly "1"
Colour ReadLineColour(const SettingsStore& settings);        // (182, 189, 210)
Colour ReadSundayColour(const SettingsStore& settings);      // (255, 0, 0)
Colour ReadOtherColour(const SettingsStore& settings);       // (0, 0, 255)

inline constexpr Colour kTodayColour{0, 255, 0};
// Labels of the columns other than Sunday's, whatever "othercolor" holds.
inline constexpr Colour kWeekdayLabelColour{0, 0, 255};

// The colour of a day's number and caption: today's colour first, then the
// Sunday colour; Saturdays have no colour of their own.
Colour DayColour(int day, int today, bool isSunday, Colour sunday, Colour other);
