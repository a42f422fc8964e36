#pragma once

#include "platform/desktops/DesktopTools.h"
#include "platform/desktops/FamilyWallpaper.h"

// MATE takes a plain path, not a URI: gsettings set org.mate.background
// picture-filename PATH.
class MateWallpaper final : public FamilyWallpaper {
public:
    explicit MateWallpaper(DesktopTools tools);

    // picture-options of the same schema (ReadPictureOptions).
    std::optional<WallpaperFit> DesktopFit(const QString& screen) override;

private:
    Result<> Show(const QString& file) override;

    DesktopTools tools_;
};
