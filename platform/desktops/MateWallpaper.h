#pragma once

#include "platform/desktops/DesktopTools.h"
#include "platform/desktops/FamilyWallpaper.h"

// MATE takes a plain path, not a URI: gsettings set org.mate.background
// picture-filename PATH.
class MateWallpaper final : public FamilyWallpaper {
public:
    explicit MateWallpaper(DesktopTools tools);

    // picture-options of the same schema (ReadPictureOptions); MATE fits a
    // spanned picture inside the monitors' bounding box (SpanContain).
    std::optional<WallpaperFit> DesktopFit(const QString& screen) override;
    // picture-options of the same schema (WritePictureOptions).
    Result<> SetDesktopFit(WallpaperFit fit) override;
    // One picture spanning the monitors (WriteSpanningPicture), shown with
    // picture-options "spanned": each monitor then shows its own file.
    bool SetsEachScreen() override { return true; }

private:
    Result<> Show(const QString& file) override;
    Result<> ShowEach(const std::vector<ScreenFile>& files) override;

    DesktopTools tools_;
};
