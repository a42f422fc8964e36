#include "platform/DesktopWallpaper.h"

#include "platform/desktops/DesktopFamilies.h"

std::unique_ptr<DesktopWallpaper> CreateDesktopWallpaper() {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    DesktopServices services;
    services.environment = environment;
    services.programs = std::make_unique<QProcessRunner>(environment);
    services.plasma = std::make_unique<DBusPlasmaScriptRunner>();
    services.deepin = std::make_unique<DBusDeepinDaemons>();
    return CreateFamilyWallpaper(std::move(services));
}
