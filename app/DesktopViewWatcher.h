#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "base/Screen.h"
#include "base/WallpaperFit.h"
#include "settings/SettingsStore.h"
#include "wallpaper/DesktopView.h"

class DesktopWallpaper;
class QThread;
class QTimer;
class QWidget;

// The monitors the window sees, and the name of the one it is on.
struct SeenScreens {
    ScreenLayout layout;
    std::string current;
};

// What the desktop shows, as the main window keeps track of it: the
// monitors Qt has (no child process at start; none on the offscreen
// platform, which then leaves those config.ini records), the one the window
// is on, and the desktop's fit: as recorded until the desktop answers, which
// it is asked a moment after the window shows, on a thread of its own (it
// may run the desktop's tools), and again on every other monitor. Changes
// are taken once per burst, recorded in config.ini and announced. It must
// go before the window and the desktop it was given.
class DesktopViewWatcher : public QObject {
    Q_OBJECT
public:
    // screens: the monitors; empty: Qt's own, for `window`.
    DesktopViewWatcher(QWidget& window, const SettingsStore& settings, DesktopWallpaper& desktop,
                       std::function<SeenScreens()> screens, const SettingsSnapshot& stored);
    ~DesktopViewWatcher() override;

    const DesktopView& View() const { return view_; }

    // The window is up: record the view and ask the desktop for its fit.
    void WindowShown();
    // The window went to another monitor, or one changed: look again soon.
    void ScreensMayHaveChanged();

signals:
    void changed();

private:
    SeenScreens SeeScreens() const;
    void TakeScreens();
    // Writes the view to config.ini where it changed. A config.ini that
    // cannot be written only means that runs without a display know less.
    void Record();
    void ReadDesktopFit();
    void TakeDesktopFit(const std::string& screen, std::optional<WallpaperFit> fit);

    QWidget& window_;
    const SettingsStore& settings_;
    DesktopWallpaper& desktop_;
    std::function<SeenScreens()> screens_;
    DesktopView view_;
    QTimer* screensTimer_ = nullptr;
    QThread* fitReader_ = nullptr;
    bool fitAgain_ = false; // another read was asked for while one ran
};
