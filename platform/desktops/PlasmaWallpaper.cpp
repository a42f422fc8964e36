#include "platform/desktops/PlasmaWallpaper.h"

#include "platform/desktops/DesktopTools.h"

PlasmaWallpaper::PlasmaWallpaper(std::unique_ptr<PlasmaScriptRunner> shell)
    : FamilyWallpaper(DesktopFamily::Kde), shell_(std::move(shell)) {}

Result<> PlasmaWallpaper::Show(const QString& file) {
    return shell_->EvaluateScript(PlasmaWallpaperScript(WallpaperFileUri(file)));
}
