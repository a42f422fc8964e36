#include "wallpaper/CalendarSettings.h"

#include "base/LenientNumber.h"

CalendarStyle ReadCalendarStyle(const SettingsSnapshot& settings) {
    CalendarStyle style;
    style.font = settings.Value(settings::kFont);
    if (style.font.empty()) {
        style.font = settings::kFont.fallback;
    }
    // A text without a leading number reads as 0; the surface decides what
    // it makes of a size it cannot take.
    const std::string size = settings.Value(settings::kFontSize);
    style.points = LenientNumber(size.empty() ? settings::kFontSize.fallback : size);
    style.bold = settings.Value(settings::kBold) == "1";
    style.line = ReadColourSetting(settings, settings::kLineColour);
    style.sunday = ReadColourSetting(settings, settings::kSundayColour);
    style.other = ReadColourSetting(settings, settings::kOtherColour);
    return style;
}
