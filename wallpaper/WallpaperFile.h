#pragma once

#include <QString>

#include "app/settings_store/SettingsLocation.h"
#include "app/settings_store/SettingsStore.h"
#include "engine/DateServices.h"
#include "platform/Result.h"
#include "wallpaper/BoxPlacement.h"

class DesktopWallpaper;
class QImageSurface;
class TextMeasurer;

// The steps of making a wallpaper file that the window and orvanel-cli share.

// What a wallpaper is made from: the background picture (whose kept image
// receives the calendar), the box's place and size, the picture chosen in
// this run (or ""), and the moment, which names the file and picks the month.
struct WallpaperJob {
    const SettingsStore& settings;
    QImageSurface& picture;
    const TextMeasurer& measurer;
    BoxTwips box;
    QString chosenPicturePath;
    LocalDateTime now;
};

// The file name a wallpaper made at `now` gets: year, month, day, hour,
// minute and second without leading zeros, then ".bmp" (201265214736.bmp).
QString SuggestedFileName(const LocalDateTime& now);

// Deletes a file; a missing file, an empty path or any other error is ignored.
void DeleteFileSilently(const QString& path);

// The target in the remembered folder "basic"/"saveDir", or "" when that
// folder is not usable: not set, missing, or holding no ordinary visible file.
QString SaveDirTarget(const SettingsSnapshot& settings, const QString& fileName);

// The folder for new wallpapers: "wp" beside a portable program, else
// Orvanel's folder under $XDG_DATA_HOME. The file dialog opens there, and
// unattended runs of an installed copy save there until the user picks a
// folder. Made when missing (a folder that cannot be made just means the
// dialog opens elsewhere).
QString WallpaperFolder(const SettingsLocation& location);

struct MadeWallpaper {
    QString path;     // the file made
    QString previous; // the wallpaper made before ("pos"/"lastsavedpic"), still there
};

// Makes the wallpaper file at `target`: records the box's place (and the
// chosen picture), draws the month onto the picture, saves it as a BMP,
// records it as the wallpaper made last and clears the drawing again. The
// wallpaper made before is left alone: the desktop may still be showing it.
Result<MadeWallpaper> MakeWallpaperFile(const WallpaperJob& job, const QString& target);

// Deletes the wallpaper made before `made`, once `made` is on the desktop;
// never the file just made, and never the background picture in use.
void RetirePreviousWallpaper(const SettingsStore& settings, const MadeWallpaper& made);

// Deletes `old`, a wallpaper Orvanel made, unless it is the file `made` or
// the background picture in use; a missing file or an empty path is no error.
void RetireWallpaper(const SettingsStore& settings, const QString& old, const QString& made);

// Sets the new wallpaper on the desktop. Only once the desktop shows it may
// the previous one go: desktops here read the file itself, not a copy, and
// one that still shows the file before would lose its background. The file
// is then recorded as the one last set ("pos"/"lastsetpic"), and the one
// set before it goes too, when it is another file Orvanel made.
Result<> SetWallpaperAndRetire(const SettingsStore& settings, const MadeWallpaper& made,
                               DesktopWallpaper& desktop);
