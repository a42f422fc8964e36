#pragma once

#include "platform/TwipMapping.h"

class SettingsStore;

// The calendar box's place and size on the picture, in twips.
struct BoxTwips {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The box's sizing border, in pixels on each side. The window and the
// headless wallpaper maker both take the drawable inner size from it, so a
// wallpaper made either way is the same.
inline constexpr int kSizingBorderPx = 4;

// The place the box comes up at: section "pos" of config.ini with the
// start-up defaults. The top is used as stored, the left, width and height
// are rounded (halves to even); a left, width or height that reads as 0
// takes its default.
BoxTwips ReadStoredBox(const SettingsStore& settings);

// The drawable width or height inside the sizing border.
inline double InnerTwips(double outer) {
    return outer - 2 * kSizingBorderPx * kTwipsPerPixel;
}
