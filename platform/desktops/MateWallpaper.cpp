/*
 * Sets MATE backgrounds with gsettings on org.mate.background. The plain path goes to
 * picture-filename, and the fit is read and written through picture-options. Pictures for each
 * monitor are combined by ShowSpanning and then shown with Show.
 */
#include "platform/desktops/MateWallpaper.h"

#include "platform/desktops/SpanningPicture.h"

using namespace Qt::StringLiterals;

MateWallpaper::MateWallpaper(DesktopTools tools)
    : FamilyWallpaper(DesktopFamily::Mate), tools_(std::move(tools)) {}

std::optional<WallpaperFit> MateWallpaper::DesktopFit(const QString&) {
    return ReadPictureOptions(tools_, u"org.mate.background"_s, WallpaperFit::SpanContain);
}

Result<> MateWallpaper::SetDesktopFit(WallpaperFit fit) {
    return WritePictureOptions(tools_, u"org.mate.background"_s, fit);
}

Result<> MateWallpaper::Show(const QString& file) {
    // The path is quoted as a GVariant string and is not turned into a URI.
    return tools_.Run(u"gsettings"_s, {u"set"_s, u"org.mate.background"_s, u"picture-filename"_s,
                                       GVariantStringLiteral(file)});
}

Result<> MateWallpaper::ShowEach(const std::vector<ScreenFile>& files) {
    return ShowSpanning(tools_, u"org.mate.background"_s, files,
                        [this](const QString& file) { return Show(file); });
}
