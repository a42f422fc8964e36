/*
 * Reads a colour setting written as three comma-separated numbers, each read leniently and
 * required to lie in 0..255; any other text gives the fallback colour.
 */
#include <cmath>
#include <vector>

#include "settings/SettingsStore.h"
#include "base/LenientNumber.h"

namespace {

// Splits at every comma and keeps empty parts, so "1,,2" gives three parts and "" gives one empty
// part.
std::vector<std::string_view> SplitOnComma(std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto comma = text.find(',');
        parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(comma + 1);
    }
}

} // namespace

// The key's own fallback text is parsed first, with a default Colour for when that text is
// unusable too.
Colour ReadColourSetting(const SettingsSnapshot& settings, const SettingKey& key) {
    return ParseColour(settings.Value(key), ParseColour(key.fallback, Colour{}));
}

Colour ParseColour(std::string_view value, Colour fallback) {
    if (value.empty()) {
        return fallback;
    }
    const auto parts = SplitOnComma(value);
    if (parts.size() != 3) {
        return fallback;
    }
    int components[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const double number = LenientNumber(parts[i]);
        // A negative part is no colour component either, so it falls back
        // like one above 255.
        if (!(number >= 0.0 && number <= 255.0)) {
            return fallback;
        }
        components[i] = static_cast<int>(RoundHalfEven(number));
    }
    return Colour{components[0], components[1], components[2]};
}
