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
// digits, optionally "-" and a tag of ASCII letters, digits, "-" and "_"
// (at most 40), then ".bmp" or ".png".
bool IsWallpaperFileName(const QString& name);

// The files one make wrote, by path: `path` itself and, when its name is one
// of Orvanel's, every file beside it whose name has the same digits (the
// make's other monitors). Files that are not there are not listed; `path`
// always is.
QStringList FilesOfSameMake(const QString& path);

// The location's wallpaper folder as WallpaperJob::wallpaperFolder holds
// it: named, not made.
QString OwnWallpaperFolder(const SettingsLocation& location);

// Whether path names a wallpaper Orvanel made and may delete once it is no
// longer needed: an absolute path whose folder is the chosen folder or the
// location's wallpaper folder (compared as folders, so another spelling of
// the same one counts, a folder inside them does not) and whose name is one
// SuggestedFileName gives. A file the user named (make --out elsewhere, an
// export for printing), any other folder, ".." leading out, or a relative
// path never is: only Orvanel's own files are ever retired. The file itself
// must still be the picture its name says for DeleteWallpaperFile to delete
// it.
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
};

// Makes the wallpaper file at `target`: records the box's place (and the
// chosen picture), draws the month onto the picture, saves it as the BMP or
// PNG its name says (SaveWallpaperPicture),
// records it as the wallpaper made last ("pos"/"lastsavedpic") and clears
// the drawing again. Then the wallpaper made before it goes, unless it is the
// one last set on the desktop ("pos"/"lastsetpic"), the new file itself, or
// the background picture in use: so of the files the program made, only the
// newest and the one the desktop shows remain. Only Orvanel's own
// wallpapers are deleted (IsOwnWallpaper), and only pictures of the kind
// their names say (DeleteWallpaperFile): a recorded file the user named elsewhere stays, as
// does a recorded name that has become a document, a folder or a link. The
// whole make holds the making lock of config.ini, so two makes at once take
// turns. A box that lies wholly off the picture is refused before anything
// is written.
//
// With a plan (PlanScreens) that is not empty, one file is made for each of
// its monitors instead, named ScreenFileName(target's name, tag) beside
// target: the picture scaled to cover the monitor's device pixels and
// centred, and on the monitors the plan gives the calendar, the box kept
// inside the part of the picture that monitor shows, drawn at its pixels.
// The calendar monitor's box is what gets recorded, its file the one made
// last; all files of the make are retired together.
Result<MadeWallpaper> MakeWallpaperFile(const WallpaperJob& job, const QString& target,
                                        const ScreenPlan& plan = {});

// Records `made` as the wallpaper on the desktop and deletes the one set
// there before (with the same care as above; never the newest made). When
// config.ini cannot take the record (read-only, or its folder unusable),
// there is no telling which file was set before: then every other file in
// made's folder that carries Orvanel's name goes (when made is one of its
// own wallpapers, IsOwnWallpaper), so that a folder refreshed daily does not
// fill up. Says whether the record landed.
bool RecordSetWallpaper(const SettingsStore& settings, const MadeWallpaper& made);

// Sets the new wallpaper on the desktop, each monitor's file on its monitor
// when it was made for each. Only once the desktop shows it may
// the previous one go: desktops here read the file itself, not a copy, and
// one that still shows the file before would lose its background. Fails
// without asking the desktop when the file is no longer there (another make
// may have run while the user was deciding).
// `recorded`, when given, says whether config.ini took the record.
Result<> SetWallpaperAndRetire(const SettingsStore& settings, const MadeWallpaper& made,
                               DesktopWallpaper& desktop, bool* recorded = nullptr);

// The message when another make held the making lock for all of
// SettingsStore::kMakingPatience.
QString MakingBusyMessage(const SettingsStore& settings);
