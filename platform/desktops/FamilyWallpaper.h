#pragma once

#include <QString>

#include "platform/DesktopWallpaper.h"
#include "platform/desktops/DesktopFamilies.h"

// What every family's setter shares: the picture must exist, the desktop is
// handed its absolute path (made absolute against the current folder), and
// a failure names the desktop. A family's class says only how its desktop
// shows a picture, and, where the desktop lets it be read, how it fits the
// picture to a monitor (DesktopFit).
class FamilyWallpaper : public DesktopWallpaper {
public:
    Result<> SetDesktopWallpaper(const QString& path) override;
    // The same checks and wording for the lock screen, where the family has
    // a lock-screen picture (HasLockScreenSetting).
    Result<> SetLockScreen(const QString& path) override;
    // The same checks and wording for a picture on each monitor, where the
    // family takes them (SetsEachScreen).
    Result<> SetScreenWallpapers(const std::vector<ScreenFile>& files) override;

protected:
    explicit FamilyWallpaper(DesktopFamily family) : family_(family) {}

    // Shows file, the absolute path of an existing picture. A failure says
    // what went wrong; the desktop's name is put in front of it.
    virtual Result<> Show(const QString& file) = 0;
    // Shows file on the lock screen; asked only where HasLockScreenSetting
    // says the desktop has one.
    virtual Result<> ShowOnLockScreen(const QString& file);
    // Shows each file (absolute paths of existing pictures) on the monitor
    // it names; asked only where SetsEachScreen says the desktop can.
    virtual Result<> ShowEach(const std::vector<ScreenFile>& files);

private:
    DesktopFamily family_;
};
