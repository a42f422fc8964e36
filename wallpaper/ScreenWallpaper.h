#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Screen.h"
#include "settings/SettingsStore.h"
#include "wallpaper/DesktopView.h"
#include "wallpaper/VisiblePart.h"

// Wallpapers made at each monitor's own pixels: where the picture and the
// calendar land on a monitor's file, which monitors get the calendar, and
// what the files are called. Plain numbers and text, no Qt.

// How a picture lies on a monitor when it is scaled to cover it and centred,
// as the desktops' default fit does: a picture pixel at (x, y) lands at
// (x * scale - offsetX, y * scale - offsetY) of the monitor. The offsets are
// what is cut off on the left and at the top, in monitor pixels.
struct CoverPlacement {
    double scale = 1;
    double offsetX = 0;
    double offsetY = 0;
    friend bool operator==(const CoverPlacement&, const CoverPlacement&) = default;
};

// The cover placement of `picture` on a monitor of `screen` device pixels;
// scale 1 without offsets when either size is not positive.
CoverPlacement CoverPlacementOf(PixelSize picture, PixelSize screen);

// A box given in twips of the picture, in twips of the monitor's file: every
// length scales with the picture, so the calendar covers the same part of it.
BoxTwips BoxOnScreen(const BoxTwips& box, const CoverPlacement& placement);

// The settings of per-monitor wallpapers: "basic"/"perscreen" and
// "basic"/"allscreens" set to "1", and the monitor "pos"/"screen" names.
bool PerScreenChosen(const SettingsSnapshot& settings);
bool CalendarOnAllScreensChosen(const SettingsSnapshot& settings);
std::string ChosenCalendarScreen(const SettingsSnapshot& settings);

// What the calendar is kept visible in. With per-monitor wallpapers on, the
// monitor the user chose ("pos"/"screen"; else the primary) under the cover
// fit, which is exactly what its own file shows whatever the desktop's fit;
// otherwise `view` as it is, except that a desktop Orvanel set to span its
// picture counts with the user's fit on record ("screens"/"fitbefore"),
// which the next picture set brings back.
DesktopView CalendarView(const SettingsSnapshot& settings, DesktopView view);

// The monitors to make files for, and which of them get the calendar.
struct ScreenPlan {
    ScreenLayout screens;
    std::string calendarScreen; // as RuleScreen picks it
    bool calendarOnAll = false;
    bool empty() const { return screens.empty(); }
    // Whether `screen` gets the calendar drawn on its file.
    bool DrawsCalendarOn(const Screen& screen) const;
};

// The plan for a make: empty when per-monitor wallpapers are off or no
// monitor is known (a single file is made then).
ScreenPlan PlanScreens(const SettingsSnapshot& settings, const ScreenLayout& screens);

// The size in device pixels of one picture spanning the monitors of a
// layout: their bounding box at the largest of their scales, so that no
// monitor's part is enlarged (as WriteSpanningPicture makes it).
PixelSize SpanningSize(const ScreenLayout& screens);

// Why no file can be made for each monitor of screens, in Chinese: a
// monitor, or the picture spanning them all, beyond the picture limits
// (base/PictureLimits.h); "" when none is. A layout read from config.ini
// may say anything, and a picture of 30000 x 30000 pixels takes minutes and
// gigabytes before it fails.
std::string ScreenLimitProblem(const ScreenLayout& screens);

// The part of a monitor's name that goes into its file's name: ASCII letters,
// digits, "-" and "_" kept, anything else "_", at most 32 characters, "screen"
// for an empty name. So no name can lead out of the folder or hide a second
// extension.
std::string ScreenFileTag(std::string_view name);

// The tags of a layout's monitors, in its order; a tag already taken gets
// "_2", "_3", ... so two monitors never share a file.
std::vector<std::string> ScreenFileTags(const ScreenLayout& screens);
