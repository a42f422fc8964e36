#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <chrono>
#include <memory>

#include "platform/DesktopWallpaper.h"
#include "platform/ProgramRunner.h"
#include "platform/desktops/DeepinDaemons.h"
#include "platform/desktops/PlasmaShell.h"

// The desktop families whose wallpaper we know how to set; a setter class in
// this folder serves each.
enum class DesktopFamily {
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

// Which family the session runs, from the variables the session sets:
// XDG_CURRENT_DESKTOP (a ":"-separated list, most specific first), then
// XDG_SESSION_DESKTOP and DESKTOP_SESSION (sometimes a path to the session
// file), then SWAYSOCK, HYPRLAND_INSTANCE_SIGNATURE and KDE_FULL_SESSION.
// Failing these, a Wayland session counts as a wlroots-style one and an X
// display as a bare X session. Names are compared without regard to case.
DesktopFamily DetectDesktopFamily(const QProcessEnvironment& environment);

// Whether the session is a Wayland one (WAYLAND_DISPLAY, or XDG_SESSION_TYPE
// "wayland"); its X display, if any, is then only XWayland's.
bool IsWaylandSession(const QProcessEnvironment& environment);

// Whether there is an X display whose root window is what the user sees: a
// DISPLAY outside a Wayland session.
bool HasX11Desktop(const QProcessEnvironment& environment);

// The desktop's name as users know it, for messages.
QString DesktopFamilyName(DesktopFamily family);

// What the setters reach the desktop through. The environment finds the
// desktop and the user's folders; the program runner runs the desktops'
// tools; Plasma and Deepin are reached on the session bus. Tests stand in
// for each of them.
struct DesktopServices {
    QProcessEnvironment environment;
    std::unique_ptr<ProgramRunner> programs;
    std::unique_ptr<PlasmaScriptRunner> plasma;
    std::unique_ptr<DeepinDaemons> deepin;
    // Bounds every outside program we wait for.
    std::chrono::milliseconds timeLimit = std::chrono::seconds(10);
    // How long a swaybg we start must stay up to count as started.
    std::chrono::milliseconds swaybgSettleTime = std::chrono::milliseconds(500);
};

// Why the desktop of the session cannot be set, as far as can be told
// without setting it: the tool its setter runs is not on the session's PATH
// (gsettings, plasmashell, xfconf-query, pcmanfm-qt, feh, ...), or, for
// sway, swaymsg does not reach the compositor. In Chinese; "" when the tool
// is there (and for desktops reached otherwise, or not known at all).
QString DesktopToolProblem(const QProcessEnvironment& session, ProgramRunner& programs);

// The setter of the family that services.environment names.
std::unique_ptr<DesktopWallpaper> CreateFamilyWallpaper(DesktopServices services);
