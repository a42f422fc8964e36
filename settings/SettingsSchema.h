#pragma once

#include <array>
#include <string_view>

#include "base/ProgramInfo.h"

// Every key of config.ini, in one table: where it lives, what kind of value
// it holds, what a reader takes when the value is missing or unusable, and
// the bounds of a number. Section and key names match without regard to
// case; the spellings here are the ones written.
enum class SettingType {
    Number, // decimal text, read leniently (LenientNumber)
    Path,   // a file or folder, kept as written
    Colour, // "r,g,b", three numbers 0..255
    Flag,   // "1" for yes, anything else for no
    Text,   // free text
    Choice, // one of a few words
};

struct SettingKey {
    std::string_view section;
    std::string_view key;
    SettingType type;
    // What readers use for an empty value (and, for colours and numbers,
    // for a value they cannot use), written as it would be stored.
    std::string_view fallback;
    // Numbers: the usable range, both ends included (equal ends: no bounds).
    double minimum = 0;
    double maximum = 0;
    // What the settings dialog shows and writes back for an empty value,
    // where that differs from the readers' fallback.
    std::string_view editorDefault = {};
};

namespace settings {

// ---- "pos": the calendar box and the pictures --------------------------------

// The box's outer place and size on the picture, in twips. A left, width or
// height that reads as 0 takes the fallback; the top is used as stored. The
// default left is just right of the second tip label (195 + 3075 + 90).
inline constexpr SettingKey kBoxLeft{"pos", "x", SettingType::Number, "3360"};
inline constexpr SettingKey kBoxTop{"pos", "y", SettingType::Number, "0"};
inline constexpr SettingKey kBoxWidth{"pos", "width", SettingType::Number, "7000"};
inline constexpr SettingKey kBoxHeight{"pos", "height", SettingType::Number, "3210"};
// The background picture chosen last; empty: the built-in one.
inline constexpr SettingKey kLastPicture{"pos", "lastPic", SettingType::Path, ""};
// The monitor whose file gets the calendar when wallpapers are made for each
// monitor ("basic"/"perscreen"), by its name ("HDMI-1"); empty, or a monitor
// that is not there: the primary one.
inline constexpr SettingKey kCalendarScreen{"pos", "screen", SettingType::Text, ""};
// The wallpaper file made last, and the one last set on the desktop. With a
// file for each monitor: the file of the monitor with the calendar.
inline constexpr SettingKey kLastMade{"pos", "lastsavedpic", SettingType::Path, ""};
inline constexpr SettingKey kLastSet{"pos", "lastsetpic", SettingType::Path, ""};

// ---- "basic": where wallpapers go, fonts and colours --------------------------

// The folder new wallpapers go to without asking, ending with "/".
inline constexpr SettingKey kSaveFolder{"basic", "saveDir", SettingType::Path, ""};
// The calendar's typeface.
inline constexpr SettingKey kFont{"basic", "font", SettingType::Text, program::kDesignTypeface};
// Points of the day numbers and captions.
inline constexpr SettingKey kFontSize{"basic", "fontsize", SettingType::Number, "8", 1, 72};
// Bold day numbers and captions: exactly "1".
inline constexpr SettingKey kBold{"basic", "bold", SettingType::Flag, "0"};
inline constexpr SettingKey kLineColour{"basic", "linecolor", SettingType::Colour, "182,189,210",
                                        0,       0,           "182, 189, 210"};
inline constexpr SettingKey kSundayColour{"basic", "sundaycolor", SettingType::Colour, "255,0,0"};
inline constexpr SettingKey kOtherColour{"basic", "othercolor", SettingType::Colour, "0,0,255"};
// Official days off and make-up workdays marked in the grid (休/班).
inline constexpr SettingKey kRestMarks{"basic", "restmarks", SettingType::Flag, "0"};
// Festivals and solar terms shown in place of the lunar day.
inline constexpr SettingKey kFestivals{"basic", "festivals", SettingType::Flag, "0"};
// The first column of the week: "sunday", or "monday" for weeks from Monday.
inline constexpr SettingKey kWeekStart{"basic", "weekstart", SettingType::Choice, "sunday"};
// The weekday labels over the grid: "english" (Sun ... Sat), or "chinese"
// (日 一 二 三 四 五 六).
inline constexpr SettingKey kWeekdayNames{"basic", "weekdaynames", SettingType::Choice,
                                          "english"};
// With the festivals: world days, memorial days and the like too.
inline constexpr SettingKey kObservances{"basic", "observances", SettingType::Flag, "0"};
// The lunar table: "table" (the circulated one, 1900-2049) or "observatory"
// (1900-2100).
inline constexpr SettingKey kCalendar{"basic", "calendar", SettingType::Choice, "table"};
// A translucent panel behind the grid, in percent opacity: 0 for none; more
// than 90 would hide the picture the calendar is laid on.
inline constexpr SettingKey kBackdrop{"basic", "backdrop", SettingType::Number, "0", 0, 90};
// An outline around every text.
inline constexpr SettingKey kHalo{"basic", "halo", SettingType::Flag, "0"};
// The wallpaper set on the desktop goes to the lock screen too, where the
// desktop has a lock-screen picture.
inline constexpr SettingKey kLockScreen{"basic", "lockscreen", SettingType::Flag, "0"};

// The kind of file new wallpapers are: "bmp", which every desktop reads, or
// "png" for smaller files.
inline constexpr SettingKey kWallpaperFormat{"basic", "format", SettingType::Choice, "bmp"};

// One wallpaper file for each monitor, at its own pixels (its logical size
// times its scale): the picture scaled to cover it and centred as the desktop
// would, the calendar drawn at the monitor's pixels on the chosen monitor
// ("pos"/"screen") only.
inline constexpr SettingKey kPerScreen{"basic", "perscreen", SettingType::Flag, "0"};
// With a file for each monitor: the calendar on every monitor's file.
inline constexpr SettingKey kAllScreens{"basic", "allscreens", SettingType::Flag, "0"};

// ---- "window": the main window's place and size, in pixels ---------------------

inline constexpr SettingKey kWindowLeft{"window", "x", SettingType::Number, ""};
inline constexpr SettingKey kWindowTop{"window", "y", SettingType::Number, ""};
inline constexpr SettingKey kWindowWidth{"window", "width", SettingType::Number, ""};
inline constexpr SettingKey kWindowHeight{"window", "height", SettingType::Number, ""};
inline constexpr SettingKey kWindowMaximized{"window", "maximized", SettingType::Flag, "0"};

// ---- "autoupdate": the daily refresh run without the window ---------------------

// When the last timed run happened ("YYYY-MM-DD HH:MM:SS") and how it went
// ("" for success, else the reason).
inline constexpr SettingKey kLastRun{"autoupdate", "lastrun", SettingType::Text, ""};
inline constexpr SettingKey kLastResult{"autoupdate", "lastresult", SettingType::Text, ""};

// ---- "restdays": the holiday feed the user may subscribe to ------------------

// The address of a feed of the official days off and make-up workdays (http
// or https, iCalendar or the rest-days.txt format); empty: none, the
// program goes online for nothing.
inline constexpr SettingKey kFeed{"restdays", "feed", SettingType::Text, ""};
// When the feed was last asked ("YYYY-MM-DD HH:MM:SS"), when it last
// answered usefully (new days, or "no change"), and how the last asking
// went, for the user ("2026-12-13 21:00:05 已更新节假日安排：2027 年").
inline constexpr SettingKey kFeedLastCheck{"restdays", "lastcheck", SettingType::Text, ""};
inline constexpr SettingKey kFeedLastSuccess{"restdays", "lastsuccess", SettingType::Text, ""};
inline constexpr SettingKey kFeedLastResult{"restdays", "lastresult", SettingType::Text, ""};

// ---- "screens": the monitors the window saw last -----------------------------

// Runs without a display (the daily refresh before login, a script over
// ssh) keep the calendar inside the part of the picture these monitors show.
// One entry per monitor, "; " between them: name, place, logical size,
// device pixels, scale, primary ("HDMI-1 0,0 1920x1080 1920x1080 1 primary";
// base/Screen.h).
inline constexpr SettingKey kScreenLayout{"screens", "layout", SettingType::Text, ""};
// The monitor the window was on; the calendar is kept where that one shows it.
inline constexpr SettingKey kWindowScreen{"screens", "window", SettingType::Text, ""};
// How the desktop fits the wallpaper to a monitor, as last read from it:
// cover, contain, stretch, center, tile, span, span-contain or none
// (base/WallpaperFit.h).
inline constexpr SettingKey kDesktopFit{"screens", "fit", SettingType::Choice, "cover"};
// The desktop's own fit (as kDesktopFit names it) from before Orvanel set it
// to span one picture over the monitors (GNOME, Cinnamon, MATE), to be put
// back when wallpapers for each monitor are turned off; "" when Orvanel
// changed nothing.
inline constexpr SettingKey kFitBeforeSpan{"screens", "fitbefore", SettingType::Choice, ""};

inline constexpr std::array kAll = {
    kBoxLeft,      kBoxTop,       kBoxWidth,     kBoxHeight,       kLastPicture,  kLastMade,
    kLastSet,      kSaveFolder,   kFont,         kFontSize,        kBold,         kLineColour,
    kSundayColour, kOtherColour,  kRestMarks,    kFestivals,       kCalendar,     kBackdrop,
    kHalo,         kObservances,  kWeekStart,    kWallpaperFormat, kLockScreen,   kWindowLeft,
    kWindowTop,    kWindowWidth,  kWindowHeight, kWindowMaximized, kLastRun,      kLastResult,
    kScreenLayout, kWindowScreen, kDesktopFit,   kPerScreen,       kAllScreens,   kCalendarScreen,
    kFitBeforeSpan,
    kWeekdayNames, kFeed,         kFeedLastCheck, kFeedLastSuccess, kFeedLastResult,
};

} // namespace settings
