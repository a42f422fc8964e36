#pragma once

#include <QProcessEnvironment>
#include <QStringList>
#include <chrono>
#include <memory>

#include "platform/DesktopSession.h"
#include "platform/DesktopWallpaper.h"
#include "platform/PlasmaShell.h"
#include "platform/ProgramRunner.h"

// Sets the wallpaper on the Linux desktops we know, each the way its own
// settings tools do:
//   GNOME family  gsettings set org.gnome.desktop.background picture-uri URI
//                 (and picture-uri-dark where the schema has it)
//   Cinnamon      gsettings set org.cinnamon.desktop.background picture-uri URI
//   MATE          gsettings set org.mate.background picture-filename PATH
//   KDE Plasma    a shell script over D-Bus (PlasmaShell.h)
//   Xfce          xfconf-query, every .../last-image property of xfce4-desktop
//   LXQt, LXDE    pcmanfm-qt / pcmanfm --set-wallpaper PATH
//   sway          swaymsg output * bg PATH fill
//   bare X        feh --bg-fill PATH
// The environment (for finding the desktop), the program runner and the
// Plasma script runner come from outside, so that tests can stand in for
// them.
class LinuxDesktopWallpaper final : public DesktopWallpaper {
public:
    LinuxDesktopWallpaper(QProcessEnvironment environment, std::unique_ptr<ProgramRunner> runner,
                          std::unique_ptr<PlasmaScriptRunner> plasma,
                          std::chrono::milliseconds timeLimit = std::chrono::seconds(10));

    // path is made absolute against the current folder.
    WallpaperResult SetDesktopWallpaper(const QString& path) override;

private:
    // "" when the program ran and exited with 0, else the reason.
    QString RunTool(const QString& program, const QStringList& arguments,
                    ProgramResult* result = nullptr);

    WallpaperResult SetGnome(const QString& file);
    WallpaperResult SetXfce(const QString& file);
    WallpaperResult SetSway(const QString& file);
    WallpaperResult RunSingle(const QString& program, const QStringList& arguments);

    QProcessEnvironment environment_;
    std::unique_ptr<ProgramRunner> runner_;
    std::unique_ptr<PlasmaScriptRunner> plasma_;
    std::chrono::milliseconds timeLimit_;
    DesktopKind kind_ = DesktopKind::Unknown;
};

// A file URI for the desktop settings: file:///... with every character
// outside the URI's plain set percent-encoded as UTF-8 (so spaces and
// Chinese names survive), the apostrophe included.
QString WallpaperFileUri(const QString& absolutePath);

// text as a GVariant string literal ('...' with \ and ' escaped): gsettings
// parses its value argument, and a quoted string is read as exactly itself.
QString GVariantStringLiteral(const QString& text);
