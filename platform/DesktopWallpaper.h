#pragma once

#include <QString>
#include <memory>

#include "platform/Result.h"

// Hands a picture file to the desktop as its wallpaper: the program's
// SetDesktopWallpaper. A failure says, in Chinese, which desktop or tool and
// what happened; the caller decides whether it is shown.
class DesktopWallpaper {
public:
    virtual ~DesktopWallpaper() = default;
    virtual Result<> SetDesktopWallpaper(const QString& path) = 0;
};

// The setter for this session: the desktop found in the process environment,
// outside programs run from its PATH, Plasma and Deepin's daemons reached on
// the session bus.
std::unique_ptr<DesktopWallpaper> CreateDesktopWallpaper();
