#pragma once

#include "platform/desktops/DesktopTools.h"
#include "platform/desktops/FamilyWallpaper.h"

// Xfce: xfconf-query -c xfce4-desktop -p PROPERTY -s PATH for every
// .../last-image property that xfconf-query -c xfce4-desktop -l lists. Xfce
// keeps one wallpaper per monitor and workspace, as properties like
// /backdrop/screen0/monitorHDMI-1/workspace0/last-image; setting all of them
// is what changing the wallpaper means to the user. A picture for each
// monitor goes to that monitor's properties, every workspace of it.
class XfceWallpaper final : public FamilyWallpaper {
public:
    explicit XfceWallpaper(DesktopTools tools);

    // The image-style of the monitor's first workspace (the property
    // .../monitorSCREEN/workspace0/image-style, or the first image-style
    // listed when the monitor has none): 0 none, 1 centred, 2 tiled,
    // 3 stretched, 4 scaled, 5 zoomed (Cover).
    std::optional<WallpaperFit> DesktopFit(const QString& screen) override;
    bool SetsEachScreen() override { return true; }

private:
    // The properties xfconf-query lists for the desktop.
    Result<QStringList> Properties();

    Result<> Show(const QString& file) override;
    Result<> ShowEach(const std::vector<ScreenFile>& files) override;

    DesktopTools tools_;
};
