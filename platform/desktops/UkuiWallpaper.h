#pragma once

#include "platform/desktops/DesktopTools.h"
#include "platform/desktops/FamilyWallpaper.h"

// UKUI: gsettings set org.mate.background picture-filename PATH, and the same
// key of org.ukui.background, each where its schema is installed and the key
// may be written. UKUI's Qt desktop, peony-qt-desktop, reads the picture from
// MATE's key, as ukui-control-center's wallpaper page writes it (ukui/peony
// desktop-window.cpp, ukui-control-center wallpaper.h); the MATE-derived UKUI
// drew it with UkuiBG from org.ukui.background (ukui-bg.h).
// The lock screen: background of org.ukui.screensaver, a path, which
// ukui-screensaver draws behind its login box.
class UkuiWallpaper final : public FamilyWallpaper {
public:
    explicit UkuiWallpaper(DesktopTools tools);

    bool HasLockScreenSetting() override;

private:
    Result<> Show(const QString& file) override;
    Result<> ShowOnLockScreen(const QString& file) override;

    DesktopTools tools_;
};
