#include "platform/DesktopSession.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// One session name, lower-case, as found in the variables above. The names
// are those the desktops' session files register; prefixes cover their
// variants ("gnome-xorg", "ubuntu-wayland", "plasmawayland", "LXDE-pi").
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
    if (environment.value(u"KDE_FULL_SESSION"_s).compare(u"true"_s, Qt::CaseInsensitive) == 0) {
        return DesktopKind::Kde;
    }
    // A plain X window manager (i3, openbox, ...) leaves the root window to
    // whoever paints it. Under a Wayland compositor the X display is only
    // XWayland's, and a painted root window would never be seen.
    const bool wayland =
        !environment.value(u"WAYLAND_DISPLAY"_s).isEmpty() ||
        environment.value(u"XDG_SESSION_TYPE"_s).compare(u"wayland"_s, Qt::CaseInsensitive) == 0;
    if (!wayland && !environment.value(u"DISPLAY"_s).isEmpty()) {
        return DesktopKind::BareX;
    }
    return DesktopKind::Unknown;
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
    case DesktopKind::BareX:
        return u"X11"_s;
    case DesktopKind::Unknown:
        break;
    }
    return u"未知桌面"_s;
}
