#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

#include "platform/desktops/DesktopTools.h"
#include "platform/desktops/FamilyWallpaper.h"
#include "platform/desktops/PlasmaShell.h"

// KDE Plasma: a script run by the Plasma shell over D-Bus
// (org.kde.PlasmaShell.evaluateScript, PlasmaShell.h) switches every desktop
// to the picture plugin and writes the picture's file URI into its Image
// key; it succeeds when the script reports every desktop set. With a file
// for each monitor, the same script gives each desktop its monitor's file.
// The lock screen: the Image key of group [Greeter][Wallpaper][org.kde.image]
// [General] in kscreenlockerrc, written with kwriteconfig6 (Plasma 6) or
// kwriteconfig5 (Plasma 5); the locker reads it each time it locks.
class PlasmaWallpaper final : public FamilyWallpaper {
public:
    // appletsFile: the shell's plasma-org.kde.plasma.desktop-appletsrc, where
    // each desktop keeps its wallpaper's settings.
    PlasmaWallpaper(std::unique_ptr<PlasmaScriptRunner> shell, QString appletsFile,
                    DesktopTools tools);

    // The FillMode the desktops' picture wallpaper keeps in the applets file
    // (PlasmaFillMode).
    std::optional<WallpaperFit> DesktopFit(const QString& screen) override;
    bool HasLockScreenSetting() override { return true; }
    bool SetsEachScreen() override { return true; }

private:
    Result<> Show(const QString& file) override;
    // One script over all desktops, each taking its monitor's file
    // (PlasmaScreenWallpapersScript).
    Result<> ShowEach(const std::vector<ScreenFile>& files) override;
    Result<> ShowOnLockScreen(const QString& file) override;

    std::unique_ptr<PlasmaScriptRunner> shell_;
    QString appletsFile_;
    DesktopTools tools_;
};

// The fit of the first desktop (the lowest lastScreen) whose wallpaper is a
// picture (wallpaperplugin=org.kde.image), from the text of the applets
// file. Its FillMode is a Qt Quick Image.fillMode: 0 Stretch, 1
// PreserveAspectFit (Contain), 2 PreserveAspectCrop (Cover, the default,
// which the file then leaves out), 3 Tile and 6 Pad (both centred at one
// picture pixel a device pixel: Center). The file does not say which monitor
// a desktop's screen number stands for, so the first desktop speaks for all.
// Nothing when no desktop shows a picture or the mode is another.
std::optional<WallpaperFit> PlasmaFillMode(const QByteArray& appletsText);
