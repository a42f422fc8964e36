#include "wallpaper/BoxPlacement.h"

#include <algorithm>
#include <limits>

#include "base/LenientNumber.h"

namespace {

double Number(std::string_view text) {
    return LenientNumber(text);
}

// A left, width or height: rounded half to even, 0 takes the default.
double StoredWhole(const SettingsSnapshot& settings, const SettingKey& key) {
    const double value = RoundHalfEven(Number(settings.Value(key)));
    return value != 0 ? value : Number(key.fallback);
}

} // namespace

BoxTwips ReadStoredBox(const SettingsSnapshot& settings) {
    BoxTwips box;
    // The top is stored as a single-precision number and used as it is (a
    // value beyond that range is held at its edge).
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    const double top = std::clamp(Number(settings.Value(settings::kBoxTop)), -kFloatMax, kFloatMax);
    box.top = static_cast<float>(top);
    box.left = StoredWhole(settings, settings::kBoxLeft);
    box.width = StoredWhole(settings, settings::kBoxWidth);
    box.height = StoredWhole(settings, settings::kBoxHeight);
    return box;
}

bool StoreBox(const SettingsStore& settings, const BoxTwips& box, std::string_view chosenPicture) {
    const std::string left = NumberText(box.left);
    const std::string top = NumberText(box.top);
    const std::string width = NumberText(box.width);
    const std::string height = NumberText(box.height);
    if (chosenPicture.empty()) {
        return settings.WriteIniValues({{settings::kBoxLeft, left},
                                        {settings::kBoxTop, top},
                                        {settings::kBoxWidth, width},
                                        {settings::kBoxHeight, height}});
    }
    return settings.WriteIniValues({{settings::kBoxLeft, left},
                                    {settings::kBoxTop, top},
                                    {settings::kBoxWidth, width},
                                    {settings::kBoxHeight, height},
                                    {settings::kLastPicture, chosenPicture}});
}
