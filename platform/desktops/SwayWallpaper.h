#pragma once

#include "platform/desktops/DesktopTools.h"
#include "platform/desktops/FamilyWallpaper.h"

// sway: swaymsg output * bg PATH fill (sway-output(5)), the path quoted for
// sway's own command syntax; a picture for each monitor with output NAME bg,
// after output * bg with the primary monitor's picture for outputs that come
// later.
class SwayWallpaper final : public FamilyWallpaper {
public:
    explicit SwayWallpaper(DesktopTools tools);

    bool SetsEachScreen() override { return true; }

private:
    Result<> Show(const QString& file) override;
    Result<> ShowEach(const std::vector<ScreenFile>& files) override;
    Result<> ShowOn(const QString& output, const QString& file);

    DesktopTools tools_;
};
