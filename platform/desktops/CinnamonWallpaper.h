#pragma once

#include "platform/desktops/DesktopTools.h"
#include "platform/desktops/FamilyWallpaper.h"

// Cinnamon keeps its own copy of GNOME's background settings: gsettings set
// org.cinnamon.desktop.background picture-uri URI.
class CinnamonWallpaper final : public FamilyWallpaper {
public:
    explicit CinnamonWallpaper(DesktopTools tools);

    // picture-options of the same schema (ReadPictureOptions); a spanned
    // picture is stretched to the monitors' bounding box (Span).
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
