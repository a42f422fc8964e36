#include "app/BoxPlacement.h"

#include <algorithm>
#include <limits>

#include "app/settings_store/SettingsStore.h"

namespace {

// Default place and size of the box, in twips: just right of the second tip
// label (left 195 + width 3075 + 90), at the top edge, 7000 x 3210.
constexpr double kTipLabelRight = 195 + 3075;
constexpr double kDefaultLeft = kTipLabelRight + 90;
constexpr double kDefaultWidth = 7000;
constexpr double kDefaultHeight = 3210;

double StoredWhole(const SettingsStore& settings, const char* key) {
    return RoundHalfEven(LenientNumber(settings.ReadIniValue("pos", key)));
}

} // namespace

BoxTwips ReadStoredBox(const SettingsStore& settings) {
    BoxTwips box;
    // The top was always stored as a single-precision number and is used as
    // it is (a value beyond that range is held at its edge).
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    const double top =
        std::clamp(LenientNumber(settings.ReadIniValue("pos", "y")), -kFloatMax, kFloatMax);
    box.top = static_cast<float>(top);
    const double x = StoredWhole(settings, "x");
    box.left = x != 0 ? x : kDefaultLeft;
    const double w = StoredWhole(settings, "width");
    box.width = w != 0 ? w : kDefaultWidth;
    const double h = StoredWhole(settings, "height");
    box.height = h != 0 ? h : kDefaultHeight;
    return box;
}
