#pragma once

#include "settings/SettingsStore.h"
#include "base/Twips.h"
#include "render/BoxMetrics.h"
#include "render/CalendarStyle.h"
#include "render/Surface.h"

// The calendar box's place and size on the picture, in twips.
struct BoxTwips {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const BoxTwips&, const BoxTwips&) = default;
};

// The box's sizing border, in pixels on each side. The window and the
// headless wallpaper maker both take the drawable inner size from it, so a
// wallpaper made either way is the same.
inline constexpr int kSizingBorderPx = 4;

// The drawable width or height inside the sizing border.
constexpr double InnerTwips(double outer) {
    return outer - 2 * kSizingBorderPx * kTwipsPerPixel;
}

// The box as the renderers measure it: outer place and size, and the inner
// size inside the sizing border.
constexpr BoxMetrics MetricsOf(const BoxTwips& box) {
    return BoxMetrics{
        box.left, box.top, box.width, box.height, InnerTwips(box.width), InnerTwips(box.height)};
}

// The smallest box (width and height; left and top 0) in which every text of
// any month fits its cell at the smallest size texts shrink to
// (render/TextFit.h), in the wallpaper and in the preview, whose last row
// the sizing border makes the shortest: whole pixels, texts measured by
// `metrics`. The window keeps the box at least this large.
BoxTwips MinimumBoxSize(const CalendarStyle& style, const Surface& metrics);

// The place the box comes up at: section "pos" of config.ini with the
// start-up defaults. The top is used as stored, the left, width and height
// are rounded (halves to even); a left, width or height that reads as 0
// takes its default. A value beyond the largest picture (kMaxPictureTwips
// either way) takes its default too (the top: 0): the window would make a
// preview of that size.
BoxTwips ReadStoredBox(const SettingsSnapshot& settings);

// Records the box's place and size in section "pos", and the picture it was
// laid on when one was chosen (empty: the stored one stays), in one write.
// `after`, when given, receives config.ini as written.
bool StoreBox(const SettingsStore& settings, const BoxTwips& box, std::string_view chosenPicture,
              SettingsSnapshot* after = nullptr);
