#include "platform/desktops/DesktopFamilies.h"

#include <QStandardPaths>
#include <algorithm>
#include <QStringList>

#include "platform/desktops/CinnamonWallpaper.h"
#include "platform/desktops/CosmicWallpaper.h"
#include "platform/desktops/DeepinWallpaper.h"
#include "platform/desktops/DesktopTools.h"
#include "platform/desktops/FallbackWallpaper.h"
#include "platform/desktops/GnomeWallpaper.h"
#include "platform/desktops/HyprlandWallpaper.h"
#include "platform/desktops/MateWallpaper.h"
#include "platform/desktops/PcmanfmWallpaper.h"
#include "platform/desktops/PlasmaWallpaper.h"
#include "platform/desktops/SwayWallpaper.h"
#include "platform/desktops/UkuiWallpaper.h"
#include "platform/desktops/WlrootsWallpaper.h"
#include "platform/desktops/XfceWallpaper.h"

using namespace Qt::StringLiterals;

namespace {

enum class Match { Whole, Prefix };

struct SessionName {
    const char* name; // lower-case
    Match match;
    DesktopFamily family;
};

// The session names, as the desktops' session files register them, that
// XDG_CURRENT_DESKTOP, XDG_SESSION_DESKTOP and DESKTOP_SESSION carry.
// Prefixes cover their variants ("gnome-xorg", "ubuntu-wayland",
// "plasmawayland", "LXDE-pi", "deepin-wayland"). Deepin 20 calls itself
// "Deepin", Deepin 23 "DDE". The first row that matches a name wins.
constexpr SessionName kSessionNames[] = {
    {"x-cinnamon", Match::Whole, DesktopFamily::Cinnamon},
    {"cinnamon", Match::Prefix, DesktopFamily::Cinnamon},
    {"gnome", Match::Prefix, DesktopFamily::Gnome},
    {"ubuntu", Match::Prefix, DesktopFamily::Gnome},
    {"unity", Match::Whole, DesktopFamily::Gnome},
    {"budgie", Match::Prefix, DesktopFamily::Gnome},
    {"pantheon", Match::Whole, DesktopFamily::Gnome},
    {"ukui", Match::Whole, DesktopFamily::Ukui},
    {"mate", Match::Whole, DesktopFamily::Mate},
    {"kde", Match::Whole, DesktopFamily::Kde},
    {"plasma", Match::Prefix, DesktopFamily::Kde},
    {"xfce", Match::Prefix, DesktopFamily::Xfce},
    {"xubuntu", Match::Whole, DesktopFamily::Xfce},
    {"lxqt", Match::Whole, DesktopFamily::Lxqt},
    {"lxde", Match::Prefix, DesktopFamily::Lxde},
    {"sway", Match::Whole, DesktopFamily::Sway},
    {"hyprland", Match::Whole, DesktopFamily::Hyprland},
    {"niri", Match::Whole, DesktopFamily::Wlroots},
    {"river", Match::Whole, DesktopFamily::Wlroots},
    {"labwc", Match::Whole, DesktopFamily::Wlroots},
    {"wayfire", Match::Whole, DesktopFamily::Wlroots},
    {"dwl", Match::Whole, DesktopFamily::Wlroots},
    {"wlroots", Match::Whole, DesktopFamily::Wlroots},
    {"deepin", Match::Prefix, DesktopFamily::Deepin},
    {"dde", Match::Whole, DesktopFamily::Deepin},
    {"cosmic", Match::Whole, DesktopFamily::Cosmic},
};

// Where the Plasma shell keeps its desktops' settings: the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config).
QString PlasmaAppletsFile(const QProcessEnvironment& environment) {
    QString folder = environment.value(u"XDG_CONFIG_HOME"_s);
    if (!folder.startsWith(u'/')) {
        folder = environment.value(u"HOME"_s) + u"/.config"_s;
    }
    return folder + u"/plasma-org.kde.plasma.desktop-appletsrc"_s;
}

bool IsSet(const QProcessEnvironment& environment, const QString& name) {
    return !environment.value(name).isEmpty();
}

bool Says(const QProcessEnvironment& environment, const QString& name, const QString& value) {
    return environment.value(name).compare(value, Qt::CaseInsensitive) == 0;
}

struct SessionSign {
    bool (*holds)(const QProcessEnvironment& environment);
    DesktopFamily family;
};

// What tells the family when no session name does, tried in this order.
const SessionSign kSessionSigns[] = {
    {[](const QProcessEnvironment& e) { return IsSet(e, u"SWAYSOCK"_s); }, DesktopFamily::Sway},
    {[](const QProcessEnvironment& e) { return IsSet(e, u"HYPRLAND_INSTANCE_SIGNATURE"_s); },
     DesktopFamily::Hyprland},
    {[](const QProcessEnvironment& e) { return Says(e, u"KDE_FULL_SESSION"_s, u"true"_s); },
     DesktopFamily::Kde},
    // A Wayland compositor we do not know by name most likely speaks the
    // layer-shell protocol that wallpaper programs such as swaybg use. A
    // plain X window manager (i3, openbox, ...) leaves the root window to
    // whoever paints it.
    {IsWaylandSession, DesktopFamily::Wlroots},
    {HasX11Desktop, DesktopFamily::BareX},
};

// name: one session name, lower-case.
DesktopFamily FamilyOfName(const QString& name) {
    for (const SessionName& row : kSessionNames) {
        const QLatin1String candidate(row.name);
        if (row.match == Match::Whole ? name == candidate : name.startsWith(candidate)) {
            return row.family;
        }
    }
    return DesktopFamily::Unknown;
}

} // namespace

DesktopFamily DetectDesktopFamily(const QProcessEnvironment& environment) {
    QStringList names = environment.value(u"XDG_CURRENT_DESKTOP"_s).split(u':', Qt::SkipEmptyParts);
    names.append(environment.value(u"XDG_SESSION_DESKTOP"_s));
    // Some display managers put the path of the session file here.
    names.append(environment.value(u"DESKTOP_SESSION"_s).section(u'/', -1));
    for (const QString& name : names) {
        const DesktopFamily family = FamilyOfName(name.trimmed().toLower());
        if (family != DesktopFamily::Unknown) {
            return family;
        }
    }
    for (const SessionSign& sign : kSessionSigns) {
        if (sign.holds(environment)) {
            return sign.family;
        }
    }
    return DesktopFamily::Unknown;
}

bool IsWaylandSession(const QProcessEnvironment& environment) {
    return IsSet(environment, u"WAYLAND_DISPLAY"_s) ||
           Says(environment, u"XDG_SESSION_TYPE"_s, u"wayland"_s);
}

bool HasX11Desktop(const QProcessEnvironment& environment) {
    return !IsWaylandSession(environment) && IsSet(environment, u"DISPLAY"_s);
}

QString DesktopFamilyName(DesktopFamily family) {
    switch (family) {
    case DesktopFamily::Gnome:
        return u"GNOME"_s;
    case DesktopFamily::Cinnamon:
        return u"Cinnamon"_s;
    case DesktopFamily::Mate:
        return u"MATE"_s;
    case DesktopFamily::Kde:
        return u"KDE Plasma"_s;
    case DesktopFamily::Xfce:
        return u"Xfce"_s;
    case DesktopFamily::Lxqt:
        return u"LXQt"_s;
    case DesktopFamily::Lxde:
        return u"LXDE"_s;
    case DesktopFamily::Sway:
        return u"sway"_s;
    case DesktopFamily::Hyprland:
        return u"Hyprland"_s;
    case DesktopFamily::Wlroots:
        return u"Wayland"_s;
    case DesktopFamily::Deepin:
        return u"Deepin"_s;
    case DesktopFamily::Ukui:
        return u"UKUI"_s;
    case DesktopFamily::Cosmic:
        return u"COSMIC"_s;
    case DesktopFamily::BareX:
        return u"X11"_s;
    case DesktopFamily::Unknown:
        break;
    }
    return u"未知桌面"_s;
}

std::unique_ptr<DesktopWallpaper> CreateFamilyWallpaper(DesktopServices services) {
    const DesktopFamily family = DetectDesktopFamily(services.environment);
    DesktopTools tools(std::move(services.programs), services.timeLimit);
    switch (family) {
    case DesktopFamily::Gnome:
        return std::make_unique<GnomeWallpaper>(std::move(tools));
    case DesktopFamily::Cinnamon:
        return std::make_unique<CinnamonWallpaper>(std::move(tools));
    case DesktopFamily::Mate:
        return std::make_unique<MateWallpaper>(std::move(tools));
    case DesktopFamily::Ukui:
        return std::make_unique<UkuiWallpaper>(std::move(tools));
    case DesktopFamily::Kde:
        return std::make_unique<PlasmaWallpaper>(std::move(services.plasma),
                                                 PlasmaAppletsFile(services.environment),
                                                 std::move(tools));
    case DesktopFamily::Deepin:
        return std::make_unique<DeepinWallpaper>(std::move(services.deepin));
    case DesktopFamily::Cosmic:
        return std::make_unique<CosmicWallpaper>(services.environment);
    case DesktopFamily::Xfce:
        return std::make_unique<XfceWallpaper>(std::move(tools));
    case DesktopFamily::Lxqt:
    case DesktopFamily::Lxde:
        return std::make_unique<PcmanfmWallpaper>(family, std::move(tools),
                                                  services.environment);
    case DesktopFamily::Sway:
        return std::make_unique<SwayWallpaper>(std::move(tools));
    case DesktopFamily::Hyprland:
        return std::make_unique<HyprlandWallpaper>(std::move(tools));
    case DesktopFamily::Wlroots:
        return std::make_unique<WlrootsWallpaper>(std::move(tools), services.environment,
                                                  services.swaybgSettleTime);
    case DesktopFamily::BareX:
    case DesktopFamily::Unknown:
        break;
    }
    return std::make_unique<FallbackWallpaper>(family, std::move(tools), services.environment);
}

namespace {

// The tools a family's setter runs; one of them is enough.
QStringList ToolsOf(DesktopFamily family) {
    switch (family) {
    case DesktopFamily::Gnome:
    case DesktopFamily::Cinnamon:
    case DesktopFamily::Mate:
    case DesktopFamily::Ukui:
        return {u"gsettings"_s};
    case DesktopFamily::Kde:
        return {u"plasmashell"_s};
    case DesktopFamily::Xfce:
        return {u"xfconf-query"_s};
    case DesktopFamily::Lxqt:
        return {u"pcmanfm-qt"_s};
    case DesktopFamily::Lxde:
        return {u"pcmanfm"_s};
    case DesktopFamily::Sway:
        return {u"swaymsg"_s};
    case DesktopFamily::Hyprland:
        return {u"hyprctl"_s, u"swww"_s};
    case DesktopFamily::Wlroots:
        return {u"swww"_s, u"swaybg"_s};
    case DesktopFamily::BareX:
        return {u"feh"_s};
    case DesktopFamily::Deepin: // its daemons, on the session bus
    case DesktopFamily::Cosmic: // its own settings files
    case DesktopFamily::Unknown:
        break;
    }
    return {};
}

} // namespace

QString DesktopToolProblem(const QProcessEnvironment& session, ProgramRunner& programs) {
    const DesktopFamily family = DetectDesktopFamily(session);
    const QStringList tools = ToolsOf(family);
    if (tools.isEmpty()) {
        return {};
    }
    const QStringList path = session.value(u"PATH"_s).split(u':', Qt::SkipEmptyParts);
    const bool found = std::any_of(tools.begin(), tools.end(), [&](const QString& tool) {
        return !QStandardPaths::findExecutable(tool, path).isEmpty();
    });
    if (!found) {
        return u"%1 桌面的墙纸要用 %2 设置，但找不到它。"_s.arg(DesktopFamilyName(family),
                                                             tools.join(u"、"_s));
    }
    if (family == DesktopFamily::Sway) {
        // swaymsg is there but must also reach the compositor.
        const ProgramResult answer =
            programs.Run(u"swaymsg"_s, {u"-t"_s, u"get_version"_s}, std::chrono::seconds(10));
        if (!answer.succeeded()) {
            return u"swaymsg 无法连接 sway（%1），无法设置墙纸。"_s.arg(
                QString::fromLocal8Bit(answer.standardError).trimmed());
        }
    }
    return {};
}
