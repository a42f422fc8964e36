#include "platform/DesktopWallpaper.h"

#include "platform/LinuxDesktopWallpaper.h"

std::unique_ptr<DesktopWallpaper> CreateDesktopWallpaper() {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    return std::make_unique<LinuxDesktopWallpaper>(
        environment, std::make_unique<QProcessRunner>(environment),
        std::make_unique<DBusPlasmaScriptRunner>(), std::make_unique<DBusDeepinDaemons>());
}
