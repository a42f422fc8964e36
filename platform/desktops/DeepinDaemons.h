#pragma once

#include <QString>
#include <QStringList>

#include "platform/Result.h"

// Deepin (DDE) keeps one wallpaper per monitor. Its appearance daemon sets one
// with SetMonitorBackground(monitorName, imageFile), and the display daemon
// names the connected monitors with ListOutputNames(); both sit on the
// session bus, under names that changed between major versions.
struct DeepinDaemon {
    const char* version; // for messages
    const char* displayService;
    const char* displayPath;
    const char* displayInterface;
    const char* appearanceService;
    const char* appearancePath;
    const char* appearanceInterface;
};

// Deepin 23 (dde-daemon's appearance/README.md, startdde's display1 package)
// and Deepin 20 (the dbusServiceName constants of dde-daemon's appearance and
// startdde's display packages), in the order we try them.
extern const DeepinDaemon kDeepin23;
extern const DeepinDaemon kDeepin20;

// The two calls we make, behind an interface so that tests can stand in for
// the bus. A failure gives the reason in Chinese.
class DeepinDaemons {
public:
    virtual ~DeepinDaemons() = default;
    virtual Result<QStringList> ListOutputNames(const DeepinDaemon& daemon) = 0;
    virtual Result<> SetMonitorBackground(const DeepinDaemon& daemon, const QString& monitor,
                                          const QString& imageUri) = 0;
    // The picture behind the lock screen and login box: the appearance
    // daemon's Set("greeterbackground", imageFile).
    virtual Result<> SetGreeterBackground(const DeepinDaemon& daemon, const QString& imageUri) = 0;
};

// The real one, on the session bus, waiting at most timeoutMs for each answer.
class DBusDeepinDaemons final : public DeepinDaemons {
public:
    explicit DBusDeepinDaemons(int timeoutMs = 10000) : timeoutMs_(timeoutMs) {}
    Result<QStringList> ListOutputNames(const DeepinDaemon& daemon) override;
    Result<> SetMonitorBackground(const DeepinDaemon& daemon, const QString& monitor,
                                  const QString& imageUri) override;
    Result<> SetGreeterBackground(const DeepinDaemon& daemon, const QString& imageUri) override;

private:
    int timeoutMs_;
};
