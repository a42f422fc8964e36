#include "wallpaper/BoxPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/LenientNumber.h"
#include "base/PictureLimits.h"
#include "render/MonthGrid.h"
#include "render/CalendarSteps.h"
#include "render/TextFit.h"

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

// Whether every cell of both drawings of a box leaves room for `need`, the
// wallpaper's with six rows (the preview always has them).
bool CellsHold(const BoxTwips& box, const TextRoom& need) {
    const BoxMetrics metrics = MetricsOf(box);
    for (const GridLayout& grid : {WallpaperLayout(metrics, true), PreviewLayout(metrics)}) {
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 7; ++column) {
                const Room room = CellRoom(grid, row, column);
                if (room.Width() < need.width || room.Height() < need.height) {
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace

BoxTwips MinimumBoxSize(const CalendarStyle& style, const Surface& metrics) {
    const TextRoom need = SmallestTextRoom(style, metrics);
    // The border on both sides and one pixel: the least any box has.
    const double smallest = kTwipsPerPixel - InnerTwips(0);
    if (!std::isfinite(need.width) || !std::isfinite(need.height)) {
        return {0, 0, smallest, smallest};
    }
    // One pixel at a time, each way with the other one ample: a cell's width
    // does not depend on the box's height, nor its height on the width.
    const double ample = kMaxPictureTwips;
    const auto grow = [&](auto holds) {
        double size = smallest;
        while (size < ample && !holds(size)) {
            size += kTwipsPerPixel;
        }
        return size;
    };
    const double width =
        grow([&](double w) { return CellsHold({0, 0, w, ample}, {need.width, 0}); });
    const double height =
        grow([&](double h) { return CellsHold({0, 0, ample, h}, {0, need.height}); });
    return {0, 0, width, height};
}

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
