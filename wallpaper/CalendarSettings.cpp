#include "wallpaper/CalendarSettings.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/LenientNumber.h"
#include "engine/RestDays.h"

namespace {

constexpr const char* kRestDaysFileName = "rest-days.txt";

// The shipped schedule alone, read once: it is built into the program.
std::shared_ptr<const RestDays> ShippedRestDays() {
    static const std::shared_ptr<const RestDays> shipped = std::make_shared<const RestDays>();
    return shipped;
}

// A size the surfaces can draw day numbers in; anything else (0 from a text
// without a number, a negative size, one beyond the settings' bounds) would
// draw them invisibly small or absurdly large, so it takes the fallback.
double UsableFontSize(std::string_view text) {
    const double fallback = LenientNumber(settings::kFontSize.fallback);
    if (text.empty()) {
        return fallback;
    }
    const double points = LenientNumber(text);
    const bool usable = std::isfinite(points) && points >= settings::kFontSize.minimum &&
                        points <= settings::kFontSize.maximum;
    return usable ? points : fallback;
}

// The backdrop's opacity: a number within the key's bounds, a larger one
// taken as the largest; anything else (no number, a negative one) is none.
double BackdropPercent(std::string_view text) {
    const double percent = LenientNumber(text);
    if (!std::isfinite(percent) || percent <= settings::kBackdrop.minimum) {
        return LenientNumber(settings::kBackdrop.fallback);
    }
    return std::min(percent, settings::kBackdrop.maximum);
}

bool FlagOn(const SettingsSnapshot& settings, const SettingKey& key) {
    return settings.Value(key) == "1";
}

} // namespace

CalendarTable ReadCalendarTable(const SettingsSnapshot& settings) {
    return lunar::TableFromName(settings.Value(settings::kCalendar))
        .value_or(CalendarTable::Circulated);
}

CalendarStyle ReadCalendarStyle(const SettingsSnapshot& settings) {
    CalendarStyle style;
    style.font = settings.Value(settings::kFont);
    if (style.font.empty()) {
        style.font = settings::kFont.fallback;
    }
    style.points = UsableFontSize(settings.Value(settings::kFontSize));
    style.bold = FlagOn(settings, settings::kBold);
    style.line = ReadColourSetting(settings, settings::kLineColour);
    style.sunday = ReadColourSetting(settings, settings::kSundayColour);
    style.other = ReadColourSetting(settings, settings::kOtherColour);
    style.festivals = FlagOn(settings, settings::kFestivals);
    style.table = ReadCalendarTable(settings);
    if (FlagOn(settings, settings::kRestMarks)) {
        style.restDays = ShippedRestDays();
    }
    style.backdrop = BackdropPercent(settings.Value(settings::kBackdrop));
    style.halo = FlagOn(settings, settings::kHalo);
    return style;
}

CalendarStyle ReadCalendarStyle(const SettingsSnapshot& settings,
                                const std::filesystem::path& configPath) {
    CalendarStyle style = ReadCalendarStyle(settings);
    if (style.restDays != nullptr) {
        // Read afresh like config.ini: the user may have edited it since.
        style.restDays =
            std::make_shared<const RestDays>(RestDays::LoadFile(RestDaysFile(configPath)));
    }
    return style;
}

CalendarStyle ReadCalendarStyle(const SettingsStore& settings) {
    return ReadCalendarStyle(settings.Read(), settings.path());
}

std::filesystem::path RestDaysFile(const std::filesystem::path& configPath) {
    return configPath.parent_path() / kRestDaysFileName;
}
