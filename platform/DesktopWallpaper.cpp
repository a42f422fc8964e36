#include "platform/DesktopWallpaper.h"

#include "platform/desktops/DesktopFamilies.h"

using namespace Qt::StringLiterals;

QString NoLockScreenSettingMessage() {
    return u"当前桌面没有可由本程序设置的锁屏背景。"_s;
}

Result<> DesktopWallpaper::SetLockScreen(const QString& path) {
    (void)path;
    return Result<>::Failure(NoLockScreenSettingMessage());
}

std::unique_ptr<DesktopWallpaper> CreateDesktopWallpaper() {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    DesktopServices services;
    services.environment = environment;
    services.programs = std::make_unique<QProcessRunner>(environment);
    services.plasma = std::make_unique<DBusPlasmaScriptRunner>();
    services.deepin = std::make_unique<DBusDeepinDaemons>();
    return CreateFamilyWallpaper(std::move(services));
}
