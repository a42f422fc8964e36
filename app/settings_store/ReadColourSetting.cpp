#include <cmath>
#include <vector>

#include "app/settings_store/SettingsStore.h"

namespace {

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

Colour ReadColourSetting(const SettingsStore& store, std::string_view key, Colour fallback) {
    const std::string value = store.ReadIniValue("basic", key);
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
        // The old readers only refused parts above 255; a negative part has
        // no colour component either, so it falls back as well.
        if (!(number >= 0.0 && number <= 255.0)) {
            return fallback;
        }
        components[i] = static_cast<int>(RoundHalfEven(number));
    }
    return Colour{components[0], components[1], components[2]};
}
