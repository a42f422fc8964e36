#pragma once

#include <QDBusConnection>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/DesktopWallpaper.h"

// The desktop portal's wallpaper interface (org.freedesktop.portal.Wallpaper
// of the service org.freedesktop.portal.Desktop on the session bus), the one
// way out of a sandbox and the last way where no recipe of the desktop
// works. SetWallpaperFile takes the picture as an open file descriptor and
// answers with a Request object whose Response signal carries the outcome:
// 0 set, 1 cancelled by the user, 2 refused or failed otherwise.
class DesktopPortal {
public:
    DesktopPortal(QDBusConnection bus, std::chrono::milliseconds timeLimit);

    // Whether a portal with the wallpaper interface answers on the bus.
    bool Answers();

    // Hands file to the portal for the desktop ("background") or the lock
    // screen ("lockscreen"), without the portal's preview, and waits at most
    // the time limit for its answer.
    Result<> SetWallpaperFile(const QString& file, const QString& setOn);

private:
    QDBusConnection bus_;
    std::chrono::milliseconds timeLimit_;
};

// The desktop family's setter with the portal as a route: inside a sandbox
// (sandboxSign, /.flatpak-info, exists) only the portal; elsewhere the
// family's recipe, and the portal when that failed and a portal answers. A
// failure of both gives both reasons.
class PortalRoute final : public DesktopWallpaper {
public:
    PortalRoute(std::unique_ptr<DesktopWallpaper> family, std::unique_ptr<DesktopPortal> portal,
                QString sandboxSign);
    // The portal made only when a route needs it: a desktop whose own recipe
    // works never connects to the session bus.
    using PortalMaker = std::function<std::unique_ptr<DesktopPortal>()>;
    PortalRoute(std::unique_ptr<DesktopWallpaper> family, PortalMaker makePortal,
                QString sandboxSign);

    Result<> SetDesktopWallpaper(const QString& path) override;
    std::optional<WallpaperFit> DesktopFit(const QString& screen) override;
    Result<> SetDesktopFit(WallpaperFit fit) override;
    bool HasLockScreenSetting() override;
    Result<> SetLockScreen(const QString& path) override;
    // The portal takes one picture for all monitors: inside a sandbox none
    // is set for each; outside, the desktop's own recipe decides.
    bool SetsEachScreen() override;
    Result<> SetScreenWallpapers(const std::vector<ScreenFile>& files) override;

private:
    bool Sandboxed() const;
    DesktopPortal& Portal();
    // The picture through the portal, or why not.
    Result<> ThroughPortal(const QString& path, const QString& setOn);
    Result<> Route(const QString& path, const QString& setOn,
                   Result<> (DesktopWallpaper::*recipe)(const QString&));

    std::unique_ptr<DesktopWallpaper> family_;
    std::unique_ptr<DesktopPortal> portal_;
    PortalMaker makePortal_;
    QString sandboxSign_;
};
