#include "platform/DesktopSession.h"

#include <QStringList>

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
    QStringList names = environment.value(QStringLiteral("XDG_CURRENT_DESKTOP"))
                            .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    names.append(environment.value(QStringLiteral("XDG_SESSION_DESKTOP")));
    // Some display managers put the path of the session file here.
    names.append(
        environment.value(QStringLiteral("DESKTOP_SESSION")).section(QLatin1Char('/'), -1));
    for (const QString& name : names) {
        const DesktopKind kind = KindOfName(name.trimmed().toLower());
        if (kind != DesktopKind::Unknown) {
            return kind;
        }
    }
    if (!environment.value(QStringLiteral("SWAYSOCK")).isEmpty()) {
        return DesktopKind::Sway;
    }
    if (environment.value(QStringLiteral("KDE_FULL_SESSION"))
            .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        return DesktopKind::Kde;
    }
    // A plain X window manager (i3, openbox, ...) leaves the root window to
    // whoever paints it. Under a Wayland compositor the X display is only
    // XWayland's, and a painted root window would never be seen.
    const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
                         environment.value(QStringLiteral("XDG_SESSION_TYPE"))
                                 .compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
    if (!wayland && !environment.value(QStringLiteral("DISPLAY")).isEmpty()) {
        return DesktopKind::BareX;
    }
    return DesktopKind::Unknown;
}

QString DesktopName(DesktopKind kind) {
    switch (kind) {
    case DesktopKind::Gnome:
        return QStringLiteral("GNOME");
    case DesktopKind::Cinnamon:
        return QStringLiteral("Cinnamon");
    case DesktopKind::Mate:
        return QStringLiteral("MATE");
    case DesktopKind::Kde:
        return QStringLiteral("KDE Plasma");
    case DesktopKind::Xfce:
        return QStringLiteral("Xfce");
    case DesktopKind::Lxqt:
        return QStringLiteral("LXQt");
    case DesktopKind::Lxde:
        return QStringLiteral("LXDE");
    case DesktopKind::Sway:
        return QStringLiteral("sway");
    case DesktopKind::BareX:
        return QStringLiteral("X11");
    case DesktopKind::Unknown:
        break;
    }
    return QString::fromUtf8("未知桌面");
}
