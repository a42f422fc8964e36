#include "app/settings_dialog/ColourParts.h"

#include "base/LenientNumber.h"

std::vector<std::optional<int>> ColourParts(std::string_view text) {
    std::vector<std::optional<int>> parts;
    for (;;) {
        const auto comma = text.find(',');
        const double value = RoundHalfEven(LenientNumber(text.substr(0, comma)));
        // Checked on the double: a huge or not-a-number value must never reach
        // the conversion to int.
        if (value >= 0.0 && value <= 255.0) {
            parts.emplace_back(static_cast<int>(value));
        } else {
            parts.emplace_back(std::nullopt);
        }
        if (comma == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(comma + 1);
    }
}
