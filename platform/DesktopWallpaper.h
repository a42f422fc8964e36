#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "base/WallpaperFit.h"
#include "platform/Result.h"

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
};

// The setter for this session: the desktop found in the process environment,
// outside programs run from its PATH, Plasma and Deepin's daemons reached on
// the session bus.
std::unique_ptr<DesktopWallpaper> CreateDesktopWallpaper();
