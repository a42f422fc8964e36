#pragma once

#include <QProcessEnvironment>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

#include "platform/DeepinDaemons.h"
#include "platform/DesktopSession.h"
#include "platform/DesktopWallpaper.h"
#include "platform/PlasmaShell.h"
#include "platform/ProgramRunner.h"

// Sets the wallpaper on the Linux desktops we know, each the way its own
// settings tools do:
//   GNOME family  gsettings set org.gnome.desktop.background picture-uri URI
//                 (and picture-uri-dark where the schema has it); Budgie,
//                 Pantheon and Unity read the same keys
//   Cinnamon      gsettings set org.cinnamon.desktop.background picture-uri URI
//   MATE          gsettings set org.mate.background picture-filename PATH
//   UKUI          the same MATE key, and org.ukui.background
//                 picture-filename where that older schema is installed
//   KDE Plasma    a shell script over D-Bus (PlasmaShell.h)
//   Deepin        SetMonitorBackground for every monitor, over D-Bus
//                 (DeepinDaemons.h)
//   COSMIC        the configuration files of cosmic-bg (CosmicBackground.h)
//   Xfce          xfconf-query, every .../last-image property of xfce4-desktop
//   LXQt, LXDE    pcmanfm-qt / pcmanfm --set-wallpaper PATH
//   sway          swaymsg output * bg PATH fill
//   Hyprland      hyprpaper through hyprctl, else swww
//   other Wayland swww, else swaybg started detached (SwaybgLauncher.h)
//   unknown       the GNOME keys where they are writable, and feh --bg-fill
//                 PATH on an X display
// The environment (for finding the desktop and the user's folders), the
// program runner, the Plasma script runner and the Deepin daemons come from
// outside, so that tests can stand in for them.
class LinuxDesktopWallpaper final : public DesktopWallpaper {
public:
    // timeLimit bounds every outside program we wait for; swaybgSettleTime is
    // how long a swaybg we start must stay up to count as started.
    LinuxDesktopWallpaper(
        QProcessEnvironment environment, std::unique_ptr<ProgramRunner> runner,
        std::unique_ptr<PlasmaScriptRunner> plasma, std::unique_ptr<DeepinDaemons> deepin,
        std::chrono::milliseconds timeLimit = std::chrono::seconds(10),
        std::chrono::milliseconds swaybgSettleTime = std::chrono::milliseconds(500));

    // path is made absolute against the current folder.
    Result<> SetDesktopWallpaper(const QString& path) override;

private:
    // "" when the program ran and exited with 0, else the reason.
    QString RunTool(const QString& program, const QStringList& arguments,
                    ProgramResult* result = nullptr);
    // Whether gsettings can write key of schema (both installed, key not
    // locked); else the reason in *reason.
    bool SettingWritable(const QString& schema, const QString& key, QString* reason);

    Result<> SetGnome(const QString& file);
    Result<> SetUkui(const QString& file);
    Result<> SetDeepin(const QString& file);
    Result<> SetCosmic(const QString& file);
    Result<> SetXfce(const QString& file);
    Result<> SetSway(const QString& file);
    Result<> SetHyprland(const QString& file);
    Result<> SetWlroots(const QString& file);
    Result<> SetUnknown(const QString& file);
    Result<> RunSingle(const QString& program, const QStringList& arguments);

    // hyprpaper through hyprctl: "" when it shows file, else the reason.
    QString ShowWithHyprpaper(const QString& file);
    // swww, when its daemon runs: nothing if the daemon does not answer
    // (*reason says why), else "" or the reason swww img failed.
    std::optional<QString> ShowWithSwww(const QString& file, QString* reason);
    QString ShowWithSwaybg(const QString& file);

    QProcessEnvironment environment_;
    std::unique_ptr<ProgramRunner> runner_;
    std::unique_ptr<PlasmaScriptRunner> plasma_;
    std::unique_ptr<DeepinDaemons> deepin_;
    std::chrono::milliseconds timeLimit_;
    std::chrono::milliseconds swaybgSettleTime_;
    DesktopKind kind_ = DesktopKind::Unknown;
};

// A file URI for the desktop settings: file:///... with every character
// outside the URI's plain set percent-encoded as UTF-8 (so spaces and
// Chinese names survive), the apostrophe included.
QString WallpaperFileUri(const QString& absolutePath);

// text as a GVariant string literal ('...' with \ and ' escaped): gsettings
// parses its value argument, and a quoted string is read as exactly itself.
QString GVariantStringLiteral(const QString& text);

// Why hyprpaper cannot be handed path without changing its meaning, or ""
// when it can. hyprctl joins its arguments into one request and picks the
// receiver by looking for "/instances" or "/--batch" anywhere in it;
// hyprpaper splits the value at commas, trims blanks at its ends, reads it
// through hyprlang (where # starts a comment and $ a variable) and reads at
// most 1024 bytes of a request.
QString HyprpaperRefusal(const QString& path);
