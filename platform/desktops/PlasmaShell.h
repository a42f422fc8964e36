#pragma once

#include <QString>

#include <vector>

#include "platform/DesktopWallpaper.h"
#include "platform/Result.h"

// The Plasma desktop takes its wallpaper from a script run by the shell
// itself, over D-Bus (org.kde.plasmashell /PlasmaShell
// org.kde.PlasmaShell.evaluateScript), which answers with what the script
// printed.
struct PlasmaScriptOutput {
    QString printed;
};

class PlasmaScriptRunner {
public:
    virtual ~PlasmaScriptRunner() = default;
    // Runs script in the Plasma shell.
    virtual Result<PlasmaScriptOutput> EvaluateScript(const QString& script) = 0;
};

// The real one, on the session bus, waiting at most timeoutMs for the answer.
class DBusPlasmaScriptRunner final : public PlasmaScriptRunner {
public:
    explicit DBusPlasmaScriptRunner(int timeoutMs = 10000) : timeoutMs_(timeoutMs) {}
    Result<PlasmaScriptOutput> EvaluateScript(const QString& script) override;

private:
    int timeoutMs_;
};

// The script that shows the picture at fileUri on every desktop, and prints
// for each whether it shows it now. A desktop showing a slideshow or a plain
// colour is switched to the picture plugin ("org.kde.image") first, as
// Plasma's own "set as wallpaper" does. The URI is embedded as a JSON string
// literal, so no character of a file name can break out of it.
QString PlasmaWallpaperScript(const QString& fileUri);

// The script that shows each monitor its own file: every desktop takes the
// file whose monitor has the place and size that screenGeometry() gives for
// the desktop's screen number (Plasma's scripts know monitors by number, not
// by name). A desktop on no monitor of `files` is left as it is and reported
// "noscreen". Switching to the picture plugin and the report are as above.
QString PlasmaScreenWallpapersScript(const std::vector<ScreenFile>& files);

// What the script printed, read: success when it reached its end and every
// desktop shows the picture; else a failure that names the desktops it could
// not set, or says that it reported nothing.
Result<> ReadPlasmaWallpaperReport(const QString& printed);
