#pragma once

#include <QProcessEnvironment>
#include <chrono>

#include "platform/desktops/DesktopTools.h"
#include "platform/desktops/FamilyWallpaper.h"

// niri, river, labwc and the other Wayland compositors that leave the
// background to a layer-shell program: swww when its daemon runs (Swww.h),
// else swaybg -i PATH -m fill (swaybg(1)), started detached and replaced by
// the next picture (SwaybgLauncher.h). A picture for each monitor: swww img
// -o NAME, or one swaybg with -o NAME for each.
class WlrootsWallpaper final : public FamilyWallpaper {
public:
    // environment: for the runtime folder and the Wayland display, which
    // name the record of the swaybg we started. swaybgSettleTime: how long a
    // swaybg we start must stay up to count as started.
    WlrootsWallpaper(DesktopTools tools, QProcessEnvironment environment,
                     std::chrono::milliseconds swaybgSettleTime);

    bool SetsEachScreen() override { return true; }

private:
    Result<> Show(const QString& file) override;
    Result<> ShowEach(const std::vector<ScreenFile>& files) override;
    Result<> ShowWithSwaybg(const std::vector<ScreenFile>& files);

    DesktopTools tools_;
    QProcessEnvironment environment_;
    std::chrono::milliseconds swaybgSettleTime_;
};
