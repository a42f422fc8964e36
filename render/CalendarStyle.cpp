#include "render/CalendarStyle.h"

namespace {
constexpr const char* kSection = "basic";
} // namespace

std::string ReadCalendarFont(const SettingsStore& settings) {
    std::string font = settings.ReadIniValue(kSection, "font");
    return font.empty() ? "宋体" : font;
}

double ReadCalendarFontSize(const SettingsStore& settings) {
    // A text without a leading number reads as 0; the surface decides what
    // it makes of a size it cannot take.
    const std::string size = settings.ReadIniValue(kSection, "fontsize");
    return size.empty() ? 8 : LenientNumber(size);
}

bool ReadCalendarBold(const SettingsStore& settings) {
    return settings.ReadIniValue(kSection, "bold") == "1";
}

Colour ReadLineColour(const SettingsStore& settings) {
    return ReadColourSetting(settings, "linecolor", {182, 189, 210});
}

Colour ReadSundayColour(const SettingsStore& settings) {
    return ReadColourSetting(settings, "sundaycolor", {255, 0, 0});
}

Colour ReadOtherColour(const SettingsStore& settings) {
    return ReadColourSetting(settings, "othercolor", {0, 0, 255});
}

Colour DayColour(int day, int today, bool isSunday, Colour sunday, Colour other) {
    if (day == today) {
        return kTodayColour;
    }
    return isSunday ? sunday : other;
}
