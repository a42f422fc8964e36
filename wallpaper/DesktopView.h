#pragma once

#include <optional>
#include <string>

#include "base/Screen.h"
#include "base/WallpaperFit.h"
#include "settings/SettingsStore.h"
#include "wallpaper/VisiblePart.h"

// What the desktop shows of a wallpaper: its monitors, the one the calendar
// is kept visible on (by name; when the layout has no such monitor, its
// primary one), and how the desktop fits the picture to a monitor.
struct DesktopView {
    ScreenLayout screens;
    std::string screen;
    WallpaperFit fit = kAssumedFit;
    friend bool operator==(const DesktopView&, const DesktopView&) = default;
};

// The view the window left in config.ini (section "screens"): no monitors
// when none are recorded or the record does not read; the assumed fit for a
// word that names none.
DesktopView ReadStoredView(const SettingsSnapshot& settings);

// Records the view in one write, when it differs from the one recorded (the
// window records its view at every start). An empty layout is not recorded:
// it tells nothing about the monitors.
bool StoreView(const SettingsStore& settings, const DesktopView& view);

// The part of a picture of `picture` pixels the view's monitor shows;
// nothing when the view has no monitors.
std::optional<PictureRect> VisiblePartIn(PixelSize picture, const DesktopView& view);
