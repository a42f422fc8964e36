#pragma once

#include <QString>
#include <memory>

struct WallpaperResult {
    bool ok = false;
    QString reason; // in Chinese, when not ok: which desktop or tool, and what happened
};

// Hands a picture file to the desktop as its wallpaper: the program's
// SetDesktopWallpaper. The caller decides whether a failure is shown.
class DesktopWallpaper {
public:
    virtual ~DesktopWallpaper() = default;
    virtual WallpaperResult SetDesktopWallpaper(const QString& path) = 0;
};

// The setter for this session: the desktop found in the process environment,
// outside programs run from its PATH, Plasma and Deepin's daemons reached on
// the session bus.
std::unique_ptr<DesktopWallpaper> CreateDesktopWallpaper();
