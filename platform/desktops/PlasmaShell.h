#pragma once

#include <QString>

#include "platform/Result.h"

// The Plasma desktop takes its wallpaper from a script run by the shell
// itself, over D-Bus (org.kde.plasmashell /PlasmaShell
// org.kde.PlasmaShell.evaluateScript).
class PlasmaScriptRunner {
public:
    virtual ~PlasmaScriptRunner() = default;
    // Runs script in the Plasma shell.
    virtual Result<> EvaluateScript(const QString& script) = 0;
};

// The real one, on the session bus, waiting at most timeoutMs for the answer.
class DBusPlasmaScriptRunner final : public PlasmaScriptRunner {
public:
    explicit DBusPlasmaScriptRunner(int timeoutMs = 10000) : timeoutMs_(timeoutMs) {}
    Result<> EvaluateScript(const QString& script) override;

private:
    int timeoutMs_;
};

// The script that shows the picture at fileUri on every desktop that shows a
// picture (wallpaper plugin "org.kde.image"); desktops showing a slideshow
// or a plain colour are left alone. The URI is embedded as a JSON string
// literal, so no character of a file name can break out of it.
QString PlasmaWallpaperScript(const QString& fileUri);
