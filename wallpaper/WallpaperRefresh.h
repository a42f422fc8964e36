#pragma once

#include <QObject>

#include "settings/SettingsLocation.h"
#include "settings/SettingsStore.h"

class DesktopWallpaper;
class RefreshScheduler;
class WallClock;

// Keeps the wallpaper Orvanel set last on today's date while the window
// runs: on each new day (midnight, waking from sleep, a clock or time zone
// change) it is made again from the stored settings and set, silently,
// after the holiday feed is asked when one is subscribed and it is due. The
// real clock and logind's resume signal. It starts a moment after the window
// (connecting to the system bus takes a while), so that it adds nothing to
// the window's start; the date it starts with is the day it sees then.
class WallpaperRefresh : public QObject {
    Q_OBJECT
public:
    WallpaperRefresh(SettingsStore settings, SettingsLocation location, DesktopWallpaper& desktop,
                     QObject* parent = nullptr);
    ~WallpaperRefresh() override;

signals:
    // The date changed (after the wallpaper was refreshed, if there was one).
    void dayChanged();

private:
    void Start();

    SettingsStore settings_;
    SettingsLocation location_;
    DesktopWallpaper& desktop_;
    WallClock* clock_ = nullptr;
    RefreshScheduler* scheduler_ = nullptr;
};
