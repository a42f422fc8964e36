#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

#include "settings/SettingsLocation.h"
#include "settings/SettingsStore.h"
#include "engine/DateServices.h"
#include "platform/Result.h"
#include "wallpaper/BoxPlacement.h"
#include "wallpaper/ScreenWallpaper.h"

#include "platform/DesktopWallpaper.h"
class QImageSurface;
class TextMeasurer;

// The steps of making a wallpaper file that the window and orvanel-cli share.

// What a wallpaper is made from: the background picture (whose kept image
// receives the calendar), the box's place and size, the picture chosen in
// this run (or ""), and the moment, which names the file and picks the month.
// wallpaperFolder is the location's folder for wallpapers (unmade, as it is
// named): with the chosen folder ("basic"/"saveDir") one of the two folders
// whose wallpapers are Orvanel's own to delete (IsOwnWallpaper).
struct WallpaperJob {
    const SettingsStore& settings;
    QImageSurface& picture;
    const TextMeasurer& measurer;
    BoxTwips box;
    QString chosenPicturePath;
    LocalDateTime now;
    QString wallpaperFolder;
};

// The kind of file new wallpapers are ("basic"/"format").
enum class WallpaperFormat { Bmp, Png };
WallpaperFormat ReadWallpaperFormat(const SettingsSnapshot& settings);

// The file name a wallpaper made at `now` gets: year, month, day, hour,
// minute and second without leading zeros, then ".bmp" or ".png"
// (201265214736.bmp). The name decides what is written (SaveWallpaperPicture).
QString SuggestedFileName(const LocalDateTime& now, WallpaperFormat format = WallpaperFormat::Bmp);

// The name of one monitor's file of a make: the make's file name with "-"
// and the monitor's tag (ScreenFileTag) before the extension
// (201265214736-HDMI-1.bmp).
QString ScreenFileName(const QString& fileName, const std::string& tag);

// Whether name is one SuggestedFileName or ScreenFileName gives: 9 to 14
// digits, "_" and a number where that name was taken (FreeMakeFileName),
// optionally "-" and a tag of ASCII letters, digits, "-" and "_" (at most
// 40), then ".bmp" or ".png".
bool IsWallpaperFileName(const QString& name);

// The location's wallpaper folder as WallpaperJob::wallpaperFolder holds
// it: named, not made.
QString OwnWallpaperFolder(const SettingsLocation& location);

// Whether path is where Orvanel keeps its own wallpapers, so that a file it
// makes there goes on its record of files to delete once they are no longer
// needed (WallpaperOwnership): an absolute path whose folder is the chosen
// folder or the location's wallpaper folder (compared as folders, so another
// spelling of the same one counts, a folder inside them does not) and whose
// name is one SuggestedFileName gives. A file the user named (make --out
// elsewhere, an export for printing), any other folder, ".." leading out, or
// a relative path never is.
bool IsOwnWallpaper(const QString& path, const QString& chosenFolder,
                    const QString& wallpaperFolder);

// The target in the remembered folder "basic"/"saveDir", or "" when that
// folder is not usable: not set, missing, or holding no ordinary visible file.
QString SaveDirTarget(const SettingsSnapshot& settings, const QString& fileName);

// The folder for new wallpapers: "wp" beside a portable program, else
// Orvanel's folder under $XDG_DATA_HOME. The file dialog opens there, and
// unattended runs of an installed copy save there until the user picks a
// folder. Made when missing (a folder that cannot be made just means the
// dialog opens elsewhere). "" when its name is not in the file-name
// encoding (WallpaperFolderProblem says so).
QString WallpaperFolder(const SettingsLocation& location);

// Why the wallpaper folder of location cannot be used, in Chinese: its name
// is not in the file-name encoding (a portable copy unpacked into a folder
// named in GBK on a UTF-8 system), so Qt would name another folder. "" when
// it can be used.
QString WallpaperFolderProblem(const SettingsLocation& location);

// Whether any part of the box lies on a picture of the given size in pixels.
// A box wholly off the picture would make a wallpaper without a calendar.
bool BoxOverlapsPicture(const BoxTwips& box, QSize picturePixels);

// Says that the box lies wholly off the picture, and where both are.
QString BoxOffPictureMessage(const BoxTwips& box, QSize picturePixels);

struct MadeWallpaper {
    // The file made; with one for each monitor, the file of the monitor
    // with the calendar.
    QString path;
    // The job's wallpaper folder, for deciding what may go once the file is
    // on the desktop.
    QString wallpaperFolder;
    // Whether config.ini took the record of it (SettingsStore::WriteProblem
    // tells why not).
    bool recorded = true;
    // With one file for each monitor: every monitor's name and file.
    std::vector<ScreenFile> screens;
    // Why no wallpaper could be deleted after this make (its record beside
    // config.ini could not be kept), in Chinese; "" when all went as usual.
    QString unowned;
};

// Whether a make's files take the name given (replacing a file there: a name
// the user chose) or names of their own (FreeMakeFileName: a name the
// program made from the time, which must never take an existing file's).
enum class WallpaperNaming { AsGiven, Fresh };

// Makes the wallpaper file at `target`: records the box's place (and the
// chosen picture), draws the month onto the picture, saves it as the BMP or
// PNG its name says (SaveWallpaperPicture), records it as the wallpaper made
// last ("pos"/"lastsavedpic") and clears the drawing again. The file is
// written under a staging name and renamed into place (WallpaperStaging);
// when it is one of Orvanel's own (IsOwnWallpaper), it goes on the record
// of files Orvanel may delete first (WallpaperOwnership). Then the makes on
// record that were never handed to the desktop go, except the new one and
// the background picture in use. The whole make holds the making lock of
// config.ini, so two makes at once take turns. A box that lies wholly off
// the picture, and monitors beyond the picture limits, are refused before
// anything is written.
//
// With a plan (PlanScreens) that is not empty, one file is made for each of
// its monitors instead, named ScreenFileName(target's name, tag) beside
// target: the picture scaled to cover the monitor's device pixels and
// centred, and on the monitors the plan gives the calendar, the box kept
// inside the part of the picture that monitor shows, drawn at its pixels.
// The calendar monitor's box is what gets recorded, its file the one made
// last. The files come into being together or not at all.
Result<MadeWallpaper> MakeWallpaperFile(const WallpaperJob& job, const QString& target,
                                        const ScreenPlan& plan = {},
                                        WallpaperNaming naming = WallpaperNaming::AsGiven);

// Sets the new wallpaper on the desktop, each monitor's file on its monitor
// when it was made for each, and records it ("pos"/"lastsetpic"). Only once
// the desktop took it may the ones before go: desktops here read the file
// itself, not a copy, and one that still shows a file before would lose its
// background. A make handed to the desktop stays until a later set succeeds,
// even when the desktop refused it (it may show it on some monitors). Fails
// without asking the desktop when the file is no longer there (another make
// may have run while the user was deciding). made.recorded and made.unowned
// say afterwards whether config.ini and the record of Orvanel's files took
// what happened.
Result<> SetWallpaperAndRetire(const SettingsStore& settings, MadeWallpaper& made,
                               DesktopWallpaper& desktop);

// The message when another make held the making lock for all of
// SettingsStore::kMakingPatience.
QString MakingBusyMessage(const SettingsStore& settings);
