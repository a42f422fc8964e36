#pragma once

#include <QProcessEnvironment>

#include "platform/desktops/DesktopTools.h"
#include "platform/desktops/FamilyWallpaper.h"

// LXQt and LXDE, whose desktops are drawn by their file managers:
// pcmanfm-qt --set-wallpaper PATH on LXQt, pcmanfm --set-wallpaper PATH on
// LXDE.
//
// LXQt's desktop shows no picture at all in its wallpaper mode "none" (a
// plain colour): there the mode is set with the picture to "stretch", the
// mode LXQt's own profile ships with, or setting it would change nothing
// the user sees. (pcmanfm-qt 1.2 shows nothing either when asked for
// "zoom" out of "none".) Any other mode is the user's and stays.
class PcmanfmWallpaper final : public FamilyWallpaper {
public:
    // family: DesktopFamily::Lxqt or DesktopFamily::Lxde. environment: for
    // the folders LXQt keeps its desktop's settings in.
    PcmanfmWallpaper(DesktopFamily family, DesktopTools tools,
                     QProcessEnvironment environment);

private:
    Result<> Show(const QString& file) override;

    QString program_;
    DesktopTools tools_;
    QProcessEnvironment environment_;
};

// The wallpaper mode of LXQt's desktop as its profile's settings.conf
// `text` holds it (the [Desktop] group's WallpaperMode: stretch, fit,
// center, tile, zoom or none), read as a fit; None also for a file that
// names none, as pcmanfm-qt then shows a plain colour.
WallpaperFit LxqtWallpaperMode(const QString& text);
