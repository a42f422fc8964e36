#include "wallpaper/BoxPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/LenientNumber.h"
#include "base/PictureLimits.h"

namespace {

double Number(std::string_view text) {
    return LenientNumber(text);
}

bool WithinPictureLimits(double twips) {
    return std::abs(twips) <= kMaxPictureTwips;
}

// A left, width or height: rounded half to even, 0 takes the default.
double StoredWhole(const SettingsSnapshot& settings, const SettingKey& key) {
    const double value = RoundHalfEven(Number(settings.Value(key)));
    return value != 0 && WithinPictureLimits(value) ? value : Number(key.fallback);
}

} // namespace

BoxTwips ReadStoredBox(const SettingsSnapshot& settings) {
    BoxTwips box;
    // The top is stored as a single-precision number and used as it is (a
    // value beyond that range is held at its edge).
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    const double top = std::clamp(Number(settings.Value(settings::kBoxTop)), -kFloatMax, kFloatMax);
    box.top =
        WithinPictureLimits(top) ? static_cast<float>(top) : Number(settings::kBoxTop.fallback);
    box.left = StoredWhole(settings, settings::kBoxLeft);
    box.width = StoredWhole(settings, settings::kBoxWidth);
    box.height = StoredWhole(settings, settings::kBoxHeight);
    return box;
}

bool StoreBox(const SettingsStore& settings, const BoxTwips& box, std::string_view chosenPicture,
              SettingsSnapshot* after) {
    const std::string left = NumberText(box.left);
    const std::string top = NumberText(box.top);
    const std::string width = NumberText(box.width);
    const std::string height = NumberText(box.height);
    return settings.Update(
        [&](SettingsEdit& edit) {
            edit.Set(settings::kBoxLeft, left);
            edit.Set(settings::kBoxTop, top);
            edit.Set(settings::kBoxWidth, width);
            edit.Set(settings::kBoxHeight, height);
            if (!chosenPicture.empty()) {
                edit.Set(settings::kLastPicture, chosenPicture);
            }
        },
        after);
}
