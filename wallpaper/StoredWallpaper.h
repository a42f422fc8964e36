#pragma once

#include <QString>

#include "settings/SettingsLocation.h"
#include "settings/SettingsStore.h"
#include "engine/DateServices.h"
#include "platform/Result.h"
#include "wallpaper/DesktopView.h"
#include "wallpaper/WallpaperFile.h"

class DesktopWallpaper;
class TextMeasurer;

// Making the wallpaper from config.ini alone, with no window and nobody to
// ask: the stored box, the picture used last, the fonts and colours. This is
// `orvanel-cli make` and the daily refresh, in the window and from the timer.

// Where such a run saves: the remembered folder ("basic"/"saveDir") with
// fileName, else the wallpaper folder of the location (a portable copy's
// "wp", where the window's file dialog first opens). "" when a portable
// copy's chosen folder went away or empty (the user is to pick one again),
// or the wallpaper folder cannot be named (WallpaperFolderProblem).
QString UnattendedTarget(const SettingsSnapshot& settings, const SettingsLocation& location,
                         const QString& fileName);

// What the desktop shows, as a run without the window sees it: the monitors
// `found` on the display, or when none was reachable those the window
// recorded; the calendar kept on the one the window was on (else the
// primary); and the fit `desktop` reads for that monitor, or when it cannot
// tell (or is not given) the one recorded. The desktop is asked only when
// there is a monitor to ask about.
DesktopView UnattendedView(const SettingsSnapshot& stored, const ScreenLayout& found,
                           DesktopWallpaper* desktop);

// Makes the wallpaper for `now` at target from the stored settings; the
// location's wallpaper folder is one of Orvanel's own (WallpaperJob). The
// stored box is first kept inside the part of the picture `view` shows
// (KeptInside), so the calendar is where the desktop shows it; that place
// is what gets recorded. A box already inside is drawn exactly as stored.
// With per-monitor wallpapers chosen, the view is the chosen monitor's
// (CalendarView), and a plan that is not empty makes a file for each of its
// monitors (MakeWallpaperFile).
Result<MadeWallpaper> MakeStoredWallpaper(const SettingsStore& settings,
                                          const SettingsLocation& location,
                                          const TextMeasurer& measurer, const QString& target,
                                          const LocalDateTime& now, const DesktopView& view,
                                          const ScreenPlan& plan = {},
                                          WallpaperNaming naming = WallpaperNaming::AsGiven);

// Draws the wallpaper for `now` from the stored settings into a stream the
// user named (standard output, a device: see IsDeviceName). Such an output
// is no wallpaper file: nothing is recorded in config.ini and no wallpaper
// is deleted. The box is kept inside what `view` shows, as for a file.
Result<> WriteStoredWallpaper(const SettingsStore& settings, const TextMeasurer& measurer,
                              const QString& stream, const LocalDateTime& now,
                              const DesktopView& view);

// Records when a refresh ran and how it went ("" for success, else why it
// failed), for `orvanel-cli auto-update status`.
void RecordRefresh(const SettingsStore& settings, const LocalDateTime& now, const QString& failure);

// The text "pos"/"lastrun" holds for `now`: "2024-02-10 00:00:05".
QString RefreshTimeText(const LocalDateTime& now);

// The refresh of the open window: when Orvanel has set a wallpaper before
// ("pos"/"lastsetpic"), makes it again for `now`, sets it and records the
// outcome. Nothing at all happens when it never set one. Silent: a failure
// is recorded, never shown. The monitors and the fit are those the window
// recorded; with per-monitor wallpapers chosen and a desktop that takes
// them, each monitor gets its own file.
void RefreshLastSetWallpaper(const SettingsStore& settings, const SettingsLocation& location,
                             DesktopWallpaper& desktop, const LocalDateTime& now);
