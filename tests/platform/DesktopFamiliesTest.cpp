#include "platform/desktops/DesktopFamilies.h"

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

TEST(DetectDesktopFamily, FromTheSessionVariables) {
    struct Row {
        Vars vars;
        DesktopFamily family;
    };
    // Values as the desktops' session files and display managers set them.
    const Row rows[] = {
        {{{"XDG_CURRENT_DESKTOP", "GNOME"}}, DesktopFamily::Gnome},
        {{{"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}}, DesktopFamily::Gnome},
        {{{"XDG_CURRENT_DESKTOP", "GNOME-Flashback:GNOME"}}, DesktopFamily::Gnome},
        {{{"XDG_CURRENT_DESKTOP", "Budgie:GNOME"}}, DesktopFamily::Gnome},
        {{{"XDG_CURRENT_DESKTOP", "Pantheon"}}, DesktopFamily::Gnome},
        {{{"XDG_CURRENT_DESKTOP", "Unity"}}, DesktopFamily::Gnome},
        {{{"XDG_CURRENT_DESKTOP", "X-Cinnamon"}}, DesktopFamily::Cinnamon},
        {{{"XDG_CURRENT_DESKTOP", "MATE"}}, DesktopFamily::Mate},
        {{{"XDG_CURRENT_DESKTOP", "KDE"}}, DesktopFamily::Kde},
        {{{"XDG_CURRENT_DESKTOP", "XFCE"}}, DesktopFamily::Xfce},
        {{{"XDG_CURRENT_DESKTOP", "LXQt"}}, DesktopFamily::Lxqt},
        {{{"XDG_CURRENT_DESKTOP", "LXDE"}}, DesktopFamily::Lxde},
        {{{"XDG_CURRENT_DESKTOP", "sway"}}, DesktopFamily::Sway},
        {{{"XDG_CURRENT_DESKTOP", "Hyprland"}}, DesktopFamily::Hyprland},
        {{{"XDG_CURRENT_DESKTOP", "niri"}}, DesktopFamily::Wlroots},
        {{{"XDG_CURRENT_DESKTOP", "river"}}, DesktopFamily::Wlroots},
        {{{"XDG_CURRENT_DESKTOP", "labwc:wlroots"}}, DesktopFamily::Wlroots},
        {{{"XDG_CURRENT_DESKTOP", "Wayfire"}}, DesktopFamily::Wlroots},
        {{{"XDG_CURRENT_DESKTOP", "Deepin"}}, DesktopFamily::Deepin},
        {{{"XDG_CURRENT_DESKTOP", "DDE"}}, DesktopFamily::Deepin},
        {{{"XDG_CURRENT_DESKTOP", "UKUI"}}, DesktopFamily::Ukui},
        {{{"XDG_CURRENT_DESKTOP", "UKUI:MATE"}}, DesktopFamily::Ukui},
        {{{"XDG_CURRENT_DESKTOP", "COSMIC"}}, DesktopFamily::Cosmic},
        // The old Pop!_OS desktop is a GNOME one.
        {{{"XDG_CURRENT_DESKTOP", "pop:GNOME"}}, DesktopFamily::Gnome},
        // The first name that we know wins.
        {{{"XDG_CURRENT_DESKTOP", "X-Generic:X-Cinnamon:GNOME"}}, DesktopFamily::Cinnamon},
        {{{"XDG_CURRENT_DESKTOP", "Hyprland:GNOME"}}, DesktopFamily::Hyprland},
        // Without XDG_CURRENT_DESKTOP: the session's own names.
        {{{"XDG_SESSION_DESKTOP", "plasmawayland"}}, DesktopFamily::Kde},
        {{{"DESKTOP_SESSION", "/usr/share/xsessions/xfce"}}, DesktopFamily::Xfce},
        {{{"DESKTOP_SESSION", "gnome-xorg"}}, DesktopFamily::Gnome},
        {{{"DESKTOP_SESSION", "LXDE-pi"}}, DesktopFamily::Lxde},
        {{{"XDG_SESSION_DESKTOP", "budgie-desktop"}}, DesktopFamily::Gnome},
        {{{"DESKTOP_SESSION", "pantheon"}}, DesktopFamily::Gnome},
        {{{"DESKTOP_SESSION", "deepin"}}, DesktopFamily::Deepin},
        {{{"DESKTOP_SESSION", "cinnamon"}}, DesktopFamily::Cinnamon},
        {{{"XDG_SESSION_DESKTOP", "cinnamon-wayland"}}, DesktopFamily::Cinnamon},
        {{{"XDG_SESSION_DESKTOP", "ubuntu-wayland"}}, DesktopFamily::Gnome},
        {{{"DESKTOP_SESSION", "xubuntu"}}, DesktopFamily::Xfce},
        {{{"DESKTOP_SESSION", "mate"}}, DesktopFamily::Mate},
        {{{"DESKTOP_SESSION", "deepin-wayland"}}, DesktopFamily::Deepin},
        {{{"XDG_CURRENT_DESKTOP", "dwl"}}, DesktopFamily::Wlroots},
        {{{"XDG_CURRENT_DESKTOP", "wlroots"}}, DesktopFamily::Wlroots},
        {{{"SWAYSOCK", "/run/user/1000/sway-ipc.sock"}}, DesktopFamily::Sway},
        {{{"HYPRLAND_INSTANCE_SIGNATURE", "v0.45_1730000000_1234"},
          {"WAYLAND_DISPLAY", "wayland-1"}},
         DesktopFamily::Hyprland},
        {{{"KDE_FULL_SESSION", "true"}}, DesktopFamily::Kde},
        // X without a desktop we know: a window manager, feh paints the root.
        {{{"DISPLAY", ":0"}}, DesktopFamily::BareX},
        {{{"DISPLAY", ":0"}, {"DESKTOP_SESSION", "i3"}}, DesktopFamily::BareX},
        // ... but not under a Wayland compositor, whose X display is XWayland:
        // one we do not know by name is served like the wlroots ones.
        {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-1"}}, DesktopFamily::Wlroots},
        {{{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "wayland"}}, DesktopFamily::Wlroots},
        {{{"XDG_CURRENT_DESKTOP", "SomeNewShell"}, {"WAYLAND_DISPLAY", "wayland-0"}},
         DesktopFamily::Wlroots},
        {{}, DesktopFamily::Unknown},
        {{{"XDG_CURRENT_DESKTOP", ""}, {"KDE_FULL_SESSION", "false"}}, DesktopFamily::Unknown},
    };
    for (const Row& row : rows) {
        const QProcessEnvironment environment = Environment(row.vars);
        EXPECT_EQ(DetectDesktopFamily(environment), row.family)
            << environment.toStringList().join(u' ').toStdString();
    }
}

// Where several variables name a family, names come before the other signs,
// XDG_CURRENT_DESKTOP before XDG_SESSION_DESKTOP before DESKTOP_SESSION, and
// the signs count in a fixed order.
TEST(DetectDesktopFamily, WhenVariablesDisagreeTheOrderDecides) {
    struct Row {
        Vars vars;
        DesktopFamily family;
    };
    const Row rows[] = {
        {{{"XDG_CURRENT_DESKTOP", "GNOME"}, {"XDG_SESSION_DESKTOP", "xfce"}}, DesktopFamily::Gnome},
        {{{"XDG_CURRENT_DESKTOP", "SomeNewShell"}, {"XDG_SESSION_DESKTOP", "xfce"}},
         DesktopFamily::Xfce},
        {{{"XDG_SESSION_DESKTOP", "xfce"}, {"DESKTOP_SESSION", "gnome"}}, DesktopFamily::Xfce},
        {{{"DESKTOP_SESSION", "mate"}, {"SWAYSOCK", "/run/user/1000/sway-ipc.sock"}},
         DesktopFamily::Mate},
        {{{"SWAYSOCK", "/run/user/1000/sway-ipc.sock"}, {"HYPRLAND_INSTANCE_SIGNATURE", "v0"}},
         DesktopFamily::Sway},
        {{{"HYPRLAND_INSTANCE_SIGNATURE", "v0"}, {"KDE_FULL_SESSION", "true"}},
         DesktopFamily::Hyprland},
        {{{"KDE_FULL_SESSION", "TRUE"}, {"WAYLAND_DISPLAY", "wayland-0"}}, DesktopFamily::Kde},
        {{{"XDG_SESSION_TYPE", "Wayland"}, {"DISPLAY", ":0"}}, DesktopFamily::Wlroots},
        // A variable that is there but empty says nothing.
        {{{"SWAYSOCK", ""}, {"DISPLAY", ":0"}}, DesktopFamily::BareX},
    };
    for (const Row& row : rows) {
        const QProcessEnvironment environment = Environment(row.vars);
        EXPECT_EQ(DetectDesktopFamily(environment), row.family)
            << environment.toStringList().join(u' ').toStdString();
    }
}

} // namespace
