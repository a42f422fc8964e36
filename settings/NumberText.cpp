#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "settings/SettingsStore.h"

// Number settings are stored as single-precision values in the form existing
// config.ini files have them: up to seven significant digits,
// whole numbers without a decimal point, an exponent ("1.234568E+07") only
// where seven digits do not reach. std::to_chars gives the same shortest
// "%.7G" form without depending on the C locale's decimal separator.
std::string NumberText(double value) {
    if (std::isnan(value)) {
        return "0";
    }
    // A value beyond the single-precision range is stored as its largest
    // finite value rather than as an "inf" nothing could read back.
    constexpr double kMax = std::numeric_limits<float>::max();
    const float single = static_cast<float>(std::clamp(value, -kMax, kMax));
    if (single == 0.0F) {
        return "0"; // also for -0
    }
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), single,
                                         std::chars_format::general, 7);
    std::string text(buffer.data(), ec == std::errc{} ? end : buffer.data());
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}
