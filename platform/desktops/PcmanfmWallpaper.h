#pragma once

#include "platform/desktops/DesktopTools.h"
#include "platform/desktops/FamilyWallpaper.h"

// LXQt and LXDE, whose desktops are drawn by their file managers:
// pcmanfm-qt --set-wallpaper PATH on LXQt, pcmanfm --set-wallpaper PATH on
// LXDE.
class PcmanfmWallpaper final : public FamilyWallpaper {
public:
    // family: DesktopFamily::Lxqt or DesktopFamily::Lxde.
    PcmanfmWallpaper(DesktopFamily family, DesktopTools tools);

private:
    Result<> Show(const QString& file) override;

    QString program_;
    DesktopTools tools_;
};
