#include "platform/DesktopWallpaper.h"

#include <QDBusConnection>

#include "platform/desktops/DesktopFamilies.h"
#include "platform/desktops/DesktopPortal.h"

using namespace Qt::StringLiterals;

QString NoLockScreenSettingMessage() {
    return u"当前桌面没有可由本程序设置的锁屏背景。"_s;
}

Result<> DesktopWallpaper::SetLockScreen(const QString& path) {
    (void)path;
    return Result<>::Failure(NoLockScreenSettingMessage());
}

Result<> DesktopWallpaper::SetDesktopFit(WallpaperFit fit) {
    (void)fit;
    return Result<>::Failure(u"当前桌面的墙纸缩放方式不能由本程序设置。"_s);
}

QString NoScreenWallpapersMessage() {
    return u"当前桌面不能为每个显示器分别设置墙纸。"_s;
}

Result<> DesktopWallpaper::SetScreenWallpapers(const std::vector<ScreenFile>& files) {
    (void)files;
    return Result<>::Failure(NoScreenWallpapersMessage());
}

std::unique_ptr<DesktopWallpaper> CreateDesktopWallpaper() {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    DesktopServices services;
    services.environment = environment;
    services.programs = std::make_unique<QProcessRunner>(environment);
    services.plasma = std::make_unique<DBusPlasmaScriptRunner>();
    services.deepin = std::make_unique<DBusDeepinDaemons>();
    const std::chrono::milliseconds timeLimit = services.timeLimit;
    return std::make_unique<PortalRoute>(
        CreateFamilyWallpaper(std::move(services)),
        [timeLimit] {
            return std::make_unique<DesktopPortal>(QDBusConnection::sessionBus(), timeLimit);
        },
        u"/.flatpak-info"_s);
}
