#pragma once

#include <QProcessEnvironment>
#include <QString>

// The desktops whose wallpaper we know how to set.
enum class DesktopKind {
    Unknown,
    Gnome, // GNOME and its relatives that keep GNOME's background settings
    Cinnamon,
    Mate,
    Kde,
    Xfce,
    Lxqt,
    Lxde,
    Sway,
    BareX, // an X session without a desktop we know: feh paints the root window
};

// Which desktop the session runs, from the variables the session sets:
// XDG_CURRENT_DESKTOP (a ":"-separated list, most specific first), then
// XDG_SESSION_DESKTOP and DESKTOP_SESSION (sometimes a path to the session
// file), then SWAYSOCK and KDE_FULL_SESSION. An X display with none of these
// known, and no Wayland session, counts as a bare X session. Names are
// compared without regard to case.
DesktopKind DetectDesktop(const QProcessEnvironment& environment);

// The desktop's name as users know it, for messages.
QString DesktopName(DesktopKind kind);
