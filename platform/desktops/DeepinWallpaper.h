#pragma once

#include <memory>

#include "platform/desktops/DeepinDaemons.h"
#include "platform/desktops/FamilyWallpaper.h"

// Deepin (DDE): the appearance daemon's SetMonitorBackground for every
// monitor that the display daemon's ListOutputNames names, over D-Bus
// (DeepinDaemons.h), through the Deepin 23 daemons and else the Deepin 20
// ones; a picture for each monitor the same way, each on the monitor it names.
// The lock screen: the same daemon's greeter background.
class DeepinWallpaper final : public FamilyWallpaper {
public:
    explicit DeepinWallpaper(std::unique_ptr<DeepinDaemons> daemons);

    bool HasLockScreenSetting() override { return true; }
    bool SetsEachScreen() override { return true; }

private:
    Result<> Show(const QString& file) override;
    Result<> ShowEach(const std::vector<ScreenFile>& files) override;
    Result<> ShowOnLockScreen(const QString& file) override;

    std::unique_ptr<DeepinDaemons> daemons_;
};
