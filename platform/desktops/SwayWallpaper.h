#pragma once

#include "platform/desktops/DesktopTools.h"
#include "platform/desktops/FamilyWallpaper.h"

// sway: swaymsg output * bg PATH fill (sway-output(5)), the path quoted for
// sway's own command syntax.
class SwayWallpaper final : public FamilyWallpaper {
public:
    explicit SwayWallpaper(DesktopTools tools);

private:
    Result<> Show(const QString& file) override;

    DesktopTools tools_;
};
