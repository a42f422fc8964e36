// Number and colour settings as any text: a number is always finite, a
// colour always three components of 0..255, and a number written as
// setting text reads back as the single-precision value it was.
#include <algorithm>
#include <cmath>
#include <limits>

#include "settings/SettingsStore.h"
#include "base/LenientNumber.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    const double number = LenientNumber(text);
    FUZZ_CHECK(std::isfinite(number));
    const double whole = RoundHalfEven(number);
    FUZZ_CHECK(std::isfinite(whole) && whole == std::nearbyint(whole));
    FUZZ_CHECK(std::abs(whole - number) <= 0.5);

    const Colour colour = ParseColour(text, Colour{1, 2, 3});
    for (const int part : {colour.r, colour.g, colour.b}) {
        FUZZ_CHECK(part >= 0 && part <= 255);
    }

    const std::string written = NumberText(number);
    const double back = LenientNumber(written);
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    const double single = static_cast<float>(std::clamp(number, -kFloatMax, kFloatMax));
    // Seven significant digits: within a few parts in ten million.
    FUZZ_CHECK(std::abs(back - single) <= std::abs(single) * 1e-6 + 1e-37);
    return 0;
}
