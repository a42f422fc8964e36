#include "platform/DesktopSession.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// One session name, lower-case, as found in the variables above. The names
// are those the desktops' session files register; prefixes cover their
// variants ("gnome-xorg", "ubuntu-wayland", "plasmawayland", "LXDE-pi",
// "deepin-wayland"). Deepin 20 calls itself "Deepin", Deepin 23 "DDE".
DesktopKind KindOfName(const QString& name) {
    const auto is = [&name](const char* candidate) { return name == QLatin1String(candidate); };
    const auto startsWith = [&name](const char* prefix) {
        return name.startsWith(QLatin1String(prefix));
    };
    if (is("x-cinnamon") || startsWith("cinnamon")) {
        return DesktopKind::Cinnamon;
    }
    if (startsWith("gnome") || startsWith("ubuntu") || is("unity") || startsWith("budgie") ||
        is("pantheon")) {
        return DesktopKind::Gnome;
    }
    // Before MATE: UKUI grew out of it and may name it second.
    if (is("ukui")) {
        return DesktopKind::Ukui;
    }
    if (is("mate")) {
        return DesktopKind::Mate;
    }
    if (is("kde") || startsWith("plasma")) {
        return DesktopKind::Kde;
    }
    if (startsWith("xfce") || is("xubuntu")) {
        return DesktopKind::Xfce;
    }
    if (is("lxqt")) {
        return DesktopKind::Lxqt;
    }
    if (startsWith("lxde")) {
        return DesktopKind::Lxde;
    }
    if (is("sway")) {
        return DesktopKind::Sway;
    }
    if (is("hyprland")) {
        return DesktopKind::Hyprland;
    }
    if (is("niri") || is("river") || is("labwc") || is("wayfire") || is("dwl") || is("wlroots")) {
        return DesktopKind::Wlroots;
    }
    if (startsWith("deepin") || is("dde")) {
        return DesktopKind::Deepin;
    }
    if (is("cosmic")) {
        return DesktopKind::Cosmic;
    }
    return DesktopKind::Unknown;
}

} // namespace

DesktopKind DetectDesktop(const QProcessEnvironment& environment) {
    QStringList names = environment.value(u"XDG_CURRENT_DESKTOP"_s).split(u':', Qt::SkipEmptyParts);
    names.append(environment.value(u"XDG_SESSION_DESKTOP"_s));
    // Some display managers put the path of the session file here.
    names.append(environment.value(u"DESKTOP_SESSION"_s).section(u'/', -1));
    for (const QString& name : names) {
        const DesktopKind kind = KindOfName(name.trimmed().toLower());
        if (kind != DesktopKind::Unknown) {
            return kind;
        }
    }
    if (!environment.value(u"SWAYSOCK"_s).isEmpty()) {
        return DesktopKind::Sway;
    }
    if (!environment.value(u"HYPRLAND_INSTANCE_SIGNATURE"_s).isEmpty()) {
        return DesktopKind::Hyprland;
    }
    if (environment.value(u"KDE_FULL_SESSION"_s).compare(u"true"_s, Qt::CaseInsensitive) == 0) {
        return DesktopKind::Kde;
    }
    // A Wayland compositor we do not know by name most likely speaks the
    // layer-shell protocol that wallpaper programs such as swaybg use. A plain
    // X window manager (i3, openbox, ...) leaves the root window to whoever
    // paints it.
    if (IsWaylandSession(environment)) {
        return DesktopKind::Wlroots;
    }
    if (HasX11Desktop(environment)) {
        return DesktopKind::BareX;
    }
    return DesktopKind::Unknown;
}

bool IsWaylandSession(const QProcessEnvironment& environment) {
    return !environment.value(u"WAYLAND_DISPLAY"_s).isEmpty() ||
           environment.value(u"XDG_SESSION_TYPE"_s).compare(u"wayland"_s, Qt::CaseInsensitive) == 0;
}

bool HasX11Desktop(const QProcessEnvironment& environment) {
    return !IsWaylandSession(environment) && !environment.value(u"DISPLAY"_s).isEmpty();
}

QString DesktopName(DesktopKind kind) {
    switch (kind) {
    case DesktopKind::Gnome:
        return u"GNOME"_s;
    case DesktopKind::Cinnamon:
        return u"Cinnamon"_s;
    case DesktopKind::Mate:
        return u"MATE"_s;
    case DesktopKind::Kde:
        return u"KDE Plasma"_s;
    case DesktopKind::Xfce:
        return u"Xfce"_s;
    case DesktopKind::Lxqt:
        return u"LXQt"_s;
    case DesktopKind::Lxde:
        return u"LXDE"_s;
    case DesktopKind::Sway:
        return u"sway"_s;
    case DesktopKind::Hyprland:
        return u"Hyprland"_s;
    case DesktopKind::Wlroots:
        return u"Wayland"_s;
    case DesktopKind::Deepin:
        return u"Deepin"_s;
    case DesktopKind::Ukui:
        return u"UKUI"_s;
    case DesktopKind::Cosmic:
        return u"COSMIC"_s;
    case DesktopKind::BareX:
        return u"X11"_s;
    case DesktopKind::Unknown:
        break;
    }
    return u"未知桌面"_s;
}
