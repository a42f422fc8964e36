#pragma once

#include <QString>

#include "app/BoxPlacement.h"
#include "engine/DateServices.h"

class DesktopWallpaper;
class OpenFile;
class Prompter;
class QImageSurface;
class SettingsStore;
class TextMeasurer;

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
QString SaveDirTarget(const SettingsStore& settings, const QString& fileName);

struct MadeWallpaper {
    QString path;     // the file made, or "" when none was made
    QString error;    // why not, in words for the user; "" on success
    QString previous; // the wallpaper made before ("pos"/"lastsavedpic"), still there
};

// Makes the wallpaper file at `target`: records the box's place (and the
// chosen picture), draws the month onto the picture, saves it as a BMP,
// records it as the wallpaper made last and clears the drawing again. The
// wallpaper made before is left alone: the desktop may still be showing it.
MadeWallpaper MakeWallpaperFile(const WallpaperJob& job, const QString& target);

// Deletes the wallpaper made before `made`, once `made` is on the desktop;
// never the file just made, and never the background picture in use.
void RetirePreviousWallpaper(const SettingsStore& settings, const MadeWallpaper& made);

// The command behind "生成墙纸" (silent false) and "生成并设置为墙纸" (silent
// true): picks the target (the remembered folder, or the file dialog opened
// in the "wp" folder beside the program), makes the file and, unless silent,
// offers to set it as the desktop background; once the desktop shows it, the
// wallpaper made before is deleted. Returns the file made, or "" (cancelled,
// or failed after telling the user why).
QString GenerateWallpaper(bool silent, const WallpaperJob& job, const QString& programFolder,
                          OpenFile& dialog, Prompter& prompter, DesktopWallpaper& desktop);

// "生成并设置为墙纸": GenerateWallpaper, then the desktop background, and a
// message that says what really happened.
void GenerateAndSetWallpaper(const WallpaperJob& job, const QString& programFolder,
                             OpenFile& dialog, Prompter& prompter, DesktopWallpaper& desktop);

// Tells the user the file exists but the desktop did not take it, and why.
QString WallpaperNotSetMessage(const QString& path, const QString& reason);
