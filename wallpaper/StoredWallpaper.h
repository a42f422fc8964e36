#pragma once

#include <QString>

#include "settings/SettingsLocation.h"
#include "settings/SettingsStore.h"
#include "engine/DateServices.h"
#include "platform/Result.h"
#include "wallpaper/WallpaperFile.h"

class DesktopWallpaper;
class TextMeasurer;

// Making the wallpaper from config.ini alone, with no window and nobody to
// ask: the stored box, the picture used last, the fonts and colours. This is
// `orvanel-cli make` and the daily refresh, in the window and from the timer.

// Where such a run saves: the remembered folder ("basic"/"saveDir") with
// fileName, else, for an installed copy, the wallpaper folder of the
// location; "" when there is neither (a portable copy asks the user once, in
// the window) or the wallpaper folder cannot be named (WallpaperFolderProblem).
QString UnattendedTarget(const SettingsSnapshot& settings, const SettingsLocation& location,
                         const QString& fileName);

// Makes the wallpaper for `now` at target from the stored settings; the
// location's wallpaper folder is one of Orvanel's own (WallpaperJob).
Result<MadeWallpaper> MakeStoredWallpaper(const SettingsStore& settings,
                                          const SettingsLocation& location,
                                          const TextMeasurer& measurer, const QString& target,
                                          const LocalDateTime& now);

// Draws the wallpaper for `now` from the stored settings into a stream the
// user named (standard output, a device: see IsDeviceName). Such an output
// is no wallpaper file: nothing is recorded in config.ini and no wallpaper
// is deleted.
Result<> WriteStoredWallpaper(const SettingsStore& settings, const TextMeasurer& measurer,
                              const QString& stream, const LocalDateTime& now);

// Records when a refresh ran and how it went ("" for success, else why it
// failed), for `orvanel-cli auto-update status`.
void RecordRefresh(const SettingsStore& settings, const LocalDateTime& now, const QString& failure);

// The text "pos"/"lastrun" holds for `now`: "2024-02-10 00:00:05".
QString RefreshTimeText(const LocalDateTime& now);

// The refresh of the open window: when Orvanel has set a wallpaper before
// ("pos"/"lastsetpic"), makes it again for `now`, sets it and records the
// outcome. Nothing at all happens when it never set one. Silent: a failure
// is recorded, never shown.
void RefreshLastSetWallpaper(const SettingsStore& settings, const SettingsLocation& location,
                             DesktopWallpaper& desktop, const LocalDateTime& now);
