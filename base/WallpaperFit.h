#pragma once

#include <optional>
#include <string_view>

// How a desktop fits a wallpaper to a monitor. Each desktop has its own
// words for these (GNOME's picture-options, KDE's FillMode, Xfce's
// image-style); the readers in platform/desktops/ translate them.
enum class WallpaperFit {
    Cover,   // scaled to cover the monitor, the overflow cut off evenly on both sides
    Contain, // scaled to fit inside the monitor, all of it shown
    Stretch, // scaled to the monitor's size, proportions lost, all of it shown
    Center,  // one picture pixel on one device pixel, centred
    Tile,    // one picture pixel on one device pixel, repeated from the top-left corner
    Span,    // stretched to the bounding box of all monitors as one (GNOME, Cinnamon)
    SpanContain, // fitted inside the bounding box of all monitors, centred (MATE)
    None,    // no picture shown at all
};

// Whether a fit shows one picture over all monitors.
constexpr bool IsSpanningFit(WallpaperFit fit) {
    return fit == WallpaperFit::Span || fit == WallpaperFit::SpanContain;
}

// The fit where the desktop's own cannot be read: every desktop family we
// set starts out with it (GNOME and its relatives "zoom", KDE "Scaled and
// Cropped", Xfce "zoomed"), and it is what we ask of sway, swaybg and feh.
inline constexpr WallpaperFit kAssumedFit = WallpaperFit::Cover;

// The word config.ini keeps a fit under ("cover", "contain", ...), and back.
std::string_view FitName(WallpaperFit fit);
std::optional<WallpaperFit> FitNamed(std::string_view name);
