#pragma once

#include "platform/desktops/DesktopTools.h"
#include "platform/desktops/FamilyWallpaper.h"

// GNOME and the desktops that draw from its settings (Budgie, Pantheon,
// Unity): gsettings set org.gnome.desktop.background picture-uri URI, and
// picture-uri-dark where the schema has that key (GNOME 42 and later show
// it under a dark style).
// The lock screen: picture-uri of org.gnome.desktop.screensaver, a key GNOME
// dropped in 3.36 (its lock screen then shows the blurred desktop
// background); only where the installed schema still has it.
class GnomeWallpaper final : public FamilyWallpaper {
public:
    explicit GnomeWallpaper(DesktopTools tools);

    // picture-options of the same schema (ReadPictureOptions); a spanned
    // picture is stretched to the monitors' bounding box (Span).
    std::optional<WallpaperFit> DesktopFit(const QString& screen) override;
    // picture-options of the same schema (WritePictureOptions).
    Result<> SetDesktopFit(WallpaperFit fit) override;
    // One picture spanning the monitors (WriteSpanningPicture), shown with
    // picture-options "spanned": each monitor then shows its own file.
    bool SetsEachScreen() override { return true; }
    bool HasLockScreenSetting() override;

private:
    Result<> Show(const QString& file) override;
    Result<> ShowEach(const std::vector<ScreenFile>& files) override;
    Result<> ShowOnLockScreen(const QString& file) override;

    DesktopTools tools_;
};

// The schema of GNOME's background settings.
inline const QString kGnomeBackgroundSchema = QStringLiteral("org.gnome.desktop.background");
inline const QString kGnomeScreensaverSchema = QStringLiteral("org.gnome.desktop.screensaver");

// Writes GNOME's picture keys for file: the recipe above, which sessions
// that name no known desktop try too.
Result<> WriteGnomeBackground(DesktopTools& tools, const QString& file);
