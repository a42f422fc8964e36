#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "base/WallpaperFit.h"
#include "platform/Result.h"

// One monitor's own wallpaper: the monitor's name as the desktop knows it
// and the file made for it; where the layout is known, the monitor's place
// and size in the desktop's logical units (desktops that number their
// monitors instead of naming them are matched by it), all 0 where not; and
// whether it is the primary monitor.
struct ScreenFile {
    QString screen;
    QString path;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool primary = false;
    friend bool operator==(const ScreenFile&, const ScreenFile&) = default;
};

// Hands a picture file to the desktop as its wallpaper: the program's
// SetDesktopWallpaper. A failure says, in Chinese, which desktop or tool and
// what happened; the caller decides whether it is shown.
class DesktopWallpaper {
public:
    virtual ~DesktopWallpaper() = default;
    virtual Result<> SetDesktopWallpaper(const QString& path) = 0;

    // How the desktop fits its wallpaper to the monitor named `screen`,
    // where the desktop lets that be read; nothing where it does not (the
    // caller then assumes kAssumedFit). It may run the desktop's tools, so
    // the window asks from a thread of its own: it must not touch what
    // SetDesktopWallpaper changes.
    virtual std::optional<WallpaperFit> DesktopFit(const QString& screen) {
        (void)screen;
        return std::nullopt;
    }

    // Sets how the desktop fits its wallpaper, where it keeps one fit for
    // every monitor that may be set (GNOME, Cinnamon, MATE); elsewhere a
    // failure that says so, and nothing changes.
    virtual Result<> SetDesktopFit(WallpaperFit fit);

    // Whether the desktop takes a picture for each monitor
    // (SetScreenWallpapers); where it does not, a single file is made and
    // set. It may run the desktop's tools.
    virtual bool SetsEachScreen() { return false; }

    // Shows each file on its monitor. A monitor the list does not name keeps
    // what it shows. Where the desktop cannot, a failure that says so.
    virtual Result<> SetScreenWallpapers(const std::vector<ScreenFile>& files);

    // Whether the desktop keeps a picture for its lock screen that we know
    // how to set. It may run the desktop's tools.
    virtual bool HasLockScreenSetting() { return false; }

    // Shows the picture at path on the lock screen too. Where the desktop
    // has no such setting, a failure that says so, and nothing is written.
    virtual Result<> SetLockScreen(const QString& path);
};

// What SetLockScreen answers on a desktop without a lock-screen picture.
QString NoLockScreenSettingMessage();

// What SetScreenWallpapers answers on a desktop that takes one picture for
// all monitors.
QString NoScreenWallpapersMessage();

// The setter for this session: the desktop found in the process environment,
// outside programs run from its PATH, Plasma and Deepin's daemons reached on
// the session bus.
std::unique_ptr<DesktopWallpaper> CreateDesktopWallpaper();
