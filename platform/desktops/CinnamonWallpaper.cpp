#include "platform/desktops/CinnamonWallpaper.h"

#include "platform/desktops/SpanningPicture.h"

using namespace Qt::StringLiterals;

CinnamonWallpaper::CinnamonWallpaper(DesktopTools tools)
    : FamilyWallpaper(DesktopFamily::Cinnamon), tools_(std::move(tools)) {}

std::optional<WallpaperFit> CinnamonWallpaper::DesktopFit(const QString&) {
    return ReadPictureOptions(tools_, u"org.cinnamon.desktop.background"_s, WallpaperFit::Span);
}

Result<> CinnamonWallpaper::SetDesktopFit(WallpaperFit fit) {
    return WritePictureOptions(tools_, u"org.cinnamon.desktop.background"_s, fit);
}

Result<> CinnamonWallpaper::Show(const QString& file) {
    return tools_.Run(u"gsettings"_s,
                      {u"set"_s, u"org.cinnamon.desktop.background"_s, u"picture-uri"_s,
                       GVariantStringLiteral(WallpaperFileUri(file))});
}

Result<> CinnamonWallpaper::ShowEach(const std::vector<ScreenFile>& files) {
    return ShowSpanning(tools_, u"org.cinnamon.desktop.background"_s, files,
                        [this](const QString& file) { return Show(file); });
}
