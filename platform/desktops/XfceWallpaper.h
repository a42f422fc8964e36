#pragma once

#include "platform/desktops/DesktopTools.h"
#include "platform/desktops/FamilyWallpaper.h"

// Xfce: xfconf-query -c xfce4-desktop -p PROPERTY -s PATH for every
// .../last-image property that xfconf-query -c xfce4-desktop -l lists. Xfce
// keeps one wallpaper per monitor and workspace, as properties like
// /backdrop/screen0/monitorHDMI-1/workspace0/last-image; setting all of them
// is what changing the wallpaper means to the user.
class XfceWallpaper final : public FamilyWallpaper {
public:
    explicit XfceWallpaper(DesktopTools tools);

private:
    Result<> Show(const QString& file) override;

    DesktopTools tools_;
};
