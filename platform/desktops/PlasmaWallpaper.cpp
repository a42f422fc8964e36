#include "platform/desktops/PlasmaWallpaper.h"

#include "platform/desktops/DesktopTools.h"

PlasmaWallpaper::PlasmaWallpaper(std::unique_ptr<PlasmaScriptRunner> shell)
    : FamilyWallpaper(DesktopFamily::Kde), shell_(std::move(shell)) {}

Result<> PlasmaWallpaper::Show(const QString& file) {
    // A desktop the script could not set makes the whole step a failure, so
    // that the wallpaper set before is kept.
    const Result<PlasmaScriptOutput> output =
        shell_->EvaluateScript(PlasmaWallpaperScript(WallpaperFileUri(file)));
    if (!output) {
        return Result<>::Failure(output.error());
    }
    return ReadPlasmaWallpaperReport(output->printed);
}
