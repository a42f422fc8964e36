/*
 * Keeps the three colour texts the settings dialog writes back, and maps between a colour text and
 * the sliders. ColourTexts starts from the schema defaults and takes stored texts or slider values
 * over them; SlidersForText reads a text through ColourParts, and SliderText turns slider values
 * back into text.
 */
#include "app/settings_dialog/ColourText.h"

#include "app/settings_dialog/ColourParts.h"
#include "settings/SettingsSchema.h"

namespace {

// What the dialog shows for a colour nothing is stored for. The line colour
// keeps its blanks: it is written as it stands while untouched.
std::string EditorDefault(const SettingKey& key) {
    // A key with an empty editor default shows its fallback instead.
    return std::string(key.editorDefault.empty() ? key.fallback : key.editorDefault);
}

std::array<std::string, kColourCount> Defaults() {
    return {EditorDefault(settings::kSundayColour), EditorDefault(settings::kOtherColour),
            EditorDefault(settings::kLineColour)};
}

} // namespace

ColourTexts::ColourTexts() : texts_(Defaults()) {}

ColourTexts::ColourTexts(std::string_view sunday, std::string_view other, std::string_view line)
    : ColourTexts() {
    if (sunday.find(',') != std::string_view::npos) {
        texts_[0] = sunday;
    }
    if (!other.empty()) {
        texts_[1] = other;
    }
    if (!line.empty()) {
        texts_[2] = line;
    }
}

void ColourTexts::TakeSliders(std::size_t colour, const SliderValues& values) {
    // at() throws for a colour index past 2, so a bad index never writes outside the array.
    texts_.at(colour) = SliderText(values);
}

void ColourTexts::RestoreDefaults() {
    texts_ = Defaults();
}

std::optional<SliderPlaces> SlidersForText(std::string_view text, const SliderValues& current) {
    if (text.find(',') == std::string_view::npos) {
        return std::nullopt;
    }
    const auto parts = ColourParts(text);
    // For "10,300", ColourParts gives {10, empty}: red goes to 10, green and blue stay, and
    // wholeColour is false because there are only two parts.
    SliderPlaces places{current, parts.size() >= current.size()};
    for (std::size_t i = 0; i < parts.size() && i < places.values.size(); ++i) {
        if (parts[i]) {
            places.values[i] = *parts[i];
        }
    }
    return places;
}

std::string SliderText(const SliderValues& values) {
    return std::to_string(values[0]) + ',' + std::to_string(values[1]) + ',' +
           std::to_string(values[2]);
}
