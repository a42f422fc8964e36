#pragma once

#include <QProcessEnvironment>

#include "platform/desktops/DesktopTools.h"
#include "platform/desktops/FamilyWallpaper.h"

// A session that names no desktop we know, and a bare X session: GNOME's
// keys (GnomeWallpaper.h) where gsettings may write them and keeps what it
// writes, then, on an X display, feh --bg-fill PATH (feh(1): the picture
// zoomed to fill the root window).
class FallbackWallpaper final : public FamilyWallpaper {
public:
    // family: DesktopFamily::Unknown or DesktopFamily::BareX. environment:
    // for the X display.
    FallbackWallpaper(DesktopFamily family, DesktopTools tools, QProcessEnvironment environment);

private:
    Result<> Show(const QString& file) override;

    DesktopTools tools_;
    QProcessEnvironment environment_;
};
