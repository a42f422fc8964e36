#pragma once

#include <QSize>
#include <QString>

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

// The folder the file dialog offers for new wallpapers, "wp" in the program's
// folder; made when missing (a folder that cannot be made just means the
// dialog opens elsewhere).
QString WallpaperFolder(const QString& programFolder);

// Whether any part of the box lies on a picture of the given size in pixels.
// A box wholly off the picture would make a wallpaper without a calendar.
bool BoxOverlapsPicture(const BoxTwips& box, QSize picturePixels);

// Says that the box lies wholly off the picture, and where both are.
QString BoxOffPictureMessage(const BoxTwips& box, QSize picturePixels);

struct MadeWallpaper {
    QString path;     // the file made
    QString previous; // the wallpaper made before ("pos"/"lastsavedpic"), still there
};

// Makes the wallpaper file at `target`: records the box's place (and the
// chosen picture), draws the month onto the picture, saves it as a BMP,
// records it as the wallpaper made last and clears the drawing again. The
// wallpaper made before is left alone: the desktop may still be showing it.
// A box that lies wholly off the picture is refused before anything is
// written.
Result<MadeWallpaper> MakeWallpaperFile(const WallpaperJob& job, const QString& target);

// Deletes the wallpaper made before `made`, once `made` is on the desktop;
// never the file just made, and never the background picture in use.
void RetirePreviousWallpaper(const SettingsStore& settings, const MadeWallpaper& made);

// Sets the new wallpaper on the desktop. Only once the desktop shows it may
// the previous one go: desktops here read the file itself, not a copy, and
// one that still shows the file before would lose its background.
Result<> SetWallpaperAndRetire(const SettingsStore& settings, const MadeWallpaper& made,
                               DesktopWallpaper& desktop);
