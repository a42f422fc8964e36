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
    Hyprland,
    Wlroots, // niri, river, labwc and other wlroots-style compositors, and any
             // Wayland session we do not know: a layer-shell wallpaper program
    Deepin,
    Ukui,
    Cosmic,
    BareX, // an X session without a desktop we know: feh paints the root window
};

// Which desktop the session runs, from the variables the session sets:
// XDG_CURRENT_DESKTOP (a ":"-separated list, most specific first), then
// XDG_SESSION_DESKTOP and DESKTOP_SESSION (sometimes a path to the session
// file), then SWAYSOCK, HYPRLAND_INSTANCE_SIGNATURE and KDE_FULL_SESSION.
// Failing these, a Wayland session counts as a wlroots-style one and an X
// display as a bare X session. Names are compared without regard to case.
DesktopKind DetectDesktop(const QProcessEnvironment& environment);

// Whether the session is a Wayland one (WAYLAND_DISPLAY, or XDG_SESSION_TYPE
// "wayland"); its X display, if any, is then only XWayland's.
bool IsWaylandSession(const QProcessEnvironment& environment);

// Whether there is an X display whose root window is what the user sees: a
// DISPLAY outside a Wayland session.
bool HasX11Desktop(const QProcessEnvironment& environment);

// The desktop's name as users know it, for messages.
QString DesktopName(DesktopKind kind);
