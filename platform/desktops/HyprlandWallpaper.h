#pragma once

#include "platform/desktops/DesktopTools.h"
#include "platform/desktops/FamilyWallpaper.h"

// Hyprland: hyprpaper, Hyprland's own wallpaper daemon, through hyprctl
// hyprpaper (Hyprland wiki, hyprpaper: IPC), in the requests that its
// generations understand; when hyprpaper is not there or cannot take the
// path, swww (Swww.h).
class HyprlandWallpaper final : public FamilyWallpaper {
public:
    explicit HyprlandWallpaper(DesktopTools tools);

private:
    Result<> Show(const QString& file) override;
    Result<> ShowWithHyprpaper(const QString& file);

    DesktopTools tools_;
};

// Whether hyprpaper can be handed path without changing its meaning, and if
// not, why. hyprctl joins its arguments into one request and picks the
// receiver by looking for "/instances" or "/--batch" anywhere in it;
// hyprpaper splits the value at commas, trims blanks at its ends, reads it
// through hyprlang (where # starts a comment and $ a variable) and reads at
// most 1024 bytes of a request.
Result<> HyprpaperCanTake(const QString& path);
