#pragma once

#include <memory>

#include "platform/desktops/FamilyWallpaper.h"
#include "platform/desktops/PlasmaShell.h"

// KDE Plasma: a script run by the Plasma shell over D-Bus
// (org.kde.PlasmaShell.evaluateScript, PlasmaShell.h) switches every desktop
// to the picture plugin and writes the picture's file URI into its Image
// key; it succeeds when the script reports every desktop set.
class PlasmaWallpaper final : public FamilyWallpaper {
public:
    explicit PlasmaWallpaper(std::unique_ptr<PlasmaScriptRunner> shell);

private:
    Result<> Show(const QString& file) override;

    std::unique_ptr<PlasmaScriptRunner> shell_;
};
