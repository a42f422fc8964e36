#include "platform/DesktopSession.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using Vars = std::vector<std::pair<const char*, const char*>>;

QProcessEnvironment Environment(const Vars& vars) {
    QProcessEnvironment environment;
    for (const auto& [name, value] : vars) {
        environment.insert(QString::fromUtf8(name), QString::fromUtf8(value));
    }
    return environment;
}

TEST(DetectDesktop, FromTheSessionVariables) {
    struct Row {
        Vars vars;
        DesktopKind kind;
    };
    // Values as the desktops' session files and display managers set them.
    const Row rows[] = {
        {{{"XDG_CURRENT_DESKTOP", "GNOME"}}, DesktopKind::Gnome},
        {{{"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}}, DesktopKind::Gnome},
        {{{"XDG_CURRENT_DESKTOP", "GNOME-Flashback:GNOME"}}, DesktopKind::Gnome},
        {{{"XDG_CURRENT_DESKTOP", "Budgie:GNOME"}}, DesktopKind::Gnome},
        {{{"XDG_CURRENT_DESKTOP", "Pantheon"}}, DesktopKind::Gnome},
        {{{"XDG_CURRENT_DESKTOP", "Unity"}}, DesktopKind::Gnome},
        {{{"XDG_CURRENT_DESKTOP", "X-Cinnamon"}}, DesktopKind::Cinnamon},
        {{{"XDG_CURRENT_DESKTOP", "MATE"}}, DesktopKind::Mate},
        {{{"XDG_CURRENT_DESKTOP", "KDE"}}, DesktopKind::Kde},
        {{{"XDG_CURRENT_DESKTOP", "XFCE"}}, DesktopKind::Xfce},
        {{{"XDG_CURRENT_DESKTOP", "LXQt"}}, DesktopKind::Lxqt},
        {{{"XDG_CURRENT_DESKTOP", "LXDE"}}, DesktopKind::Lxde},
        {{{"XDG_CURRENT_DESKTOP", "sway"}}, DesktopKind::Sway},
        {{{"XDG_CURRENT_DESKTOP", "Hyprland"}}, DesktopKind::Hyprland},
        {{{"XDG_CURRENT_DESKTOP", "niri"}}, DesktopKind::Wlroots},
        {{{"XDG_CURRENT_DESKTOP", "river"}}, DesktopKind::Wlroots},
        {{{"XDG_CURRENT_DESKTOP", "labwc:wlroots"}}, DesktopKind::Wlroots},
        {{{"XDG_CURRENT_DESKTOP", "Wayfire"}}, DesktopKind::Wlroots},
        {{{"XDG_CURRENT_DESKTOP", "Deepin"}}, DesktopKind::Deepin},
        {{{"XDG_CURRENT_DESKTOP", "DDE"}}, DesktopKind::Deepin},
        {{{"XDG_CURRENT_DESKTOP", "UKUI"}}, DesktopKind::Ukui},
        {{{"XDG_CURRENT_DESKTOP", "UKUI:MATE"}}, DesktopKind::Ukui},
        {{{"XDG_CURRENT_DESKTOP", "COSMIC"}}, DesktopKind::Cosmic},
        // The old Pop!_OS desktop is a GNOME one.
        {{{"XDG_CURRENT_DESKTOP", "pop:GNOME"}}, DesktopKind::Gnome},
        // The first name that we know wins.
        {{{"XDG_CURRENT_DESKTOP", "X-Generic:X-Cinnamon:GNOME"}}, DesktopKind::Cinnamon},
        {{{"XDG_CURRENT_DESKTOP", "Hyprland:GNOME"}}, DesktopKind::Hyprland},
        // Without XDG_CURRENT_DESKTOP: the session's own names.
        {{{"XDG_SESSION_DESKTOP", "plasmawayland"}}, DesktopKind::Kde},
        {{{"DESKTOP_SESSION", "/usr/share/xsessions/xfce"}}, DesktopKind::Xfce},
        {{{"DESKTOP_SESSION", "gnome-xorg"}}, DesktopKind::Gnome},
        {{{"DESKTOP_SESSION", "LXDE-pi"}}, DesktopKind::Lxde},
        {{{"XDG_SESSION_DESKTOP", "budgie-desktop"}}, DesktopKind::Gnome},
        {{{"DESKTOP_SESSION", "pantheon"}}, DesktopKind::Gnome},
        {{{"DESKTOP_SESSION", "deepin"}}, DesktopKind::Deepin},
        {{{"SWAYSOCK", "/run/user/1000/sway-ipc.sock"}}, DesktopKind::Sway},
        {{{"HYPRLAND_INSTANCE_SIGNATURE", "v0.45_1730000000_1234"},
          {"WAYLAND_DISPLAY", "wayland-1"}},
         DesktopKind::Hyprland},
        {{{"KDE_FULL_SESSION", "true"}}, DesktopKind::Kde},
        // X without a desktop we know: a window manager, feh paints the root.
        {{{"DISPLAY", ":0"}}, DesktopKind::BareX},
        {{{"DISPLAY", ":0"}, {"DESKTOP_SESSION", "i3"}}, DesktopKind::BareX},
        // ... but not under a Wayland compositor, whose X display is XWayland:
        // one we do not know by name is served like the wlroots ones.
        {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-1"}}, DesktopKind::Wlroots},
        {{{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "wayland"}}, DesktopKind::Wlroots},
        {{{"XDG_CURRENT_DESKTOP", "SomeNewShell"}, {"WAYLAND_DISPLAY", "wayland-0"}},
         DesktopKind::Wlroots},
        {{}, DesktopKind::Unknown},
        {{{"XDG_CURRENT_DESKTOP", ""}, {"KDE_FULL_SESSION", "false"}}, DesktopKind::Unknown},
    };
    for (const Row& row : rows) {
        const QProcessEnvironment environment = Environment(row.vars);
        EXPECT_EQ(DetectDesktop(environment), row.kind)
            << environment.toStringList().join(u' ').toStdString();
    }
}

} // namespace
