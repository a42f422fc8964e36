/*
 * Sets LXQt and LXDE wallpapers by running the desktop's file manager with --set-wallpaper. On
 * LXQt, Show first finds the lxqt profile's settings.conf in the XDG search folders and parses its
 * [Desktop] WallpaperMode. When that reads as None, Show adds --wallpaper-mode stretch so that the
 * picture shows. On LXDE, pcmanfm is called with the path alone.
 */
#include "platform/desktops/PcmanfmWallpaper.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// The LXQt session runs its desktop with this profile.
const QString kProfile = u"lxqt"_s;

// Pairs a WallpaperMode word with the fit it means. "none" has no entry, so it falls through to
// None.
struct ModeWord {
    QLatin1String word;
    WallpaperFit fit;
};
constexpr ModeWord kModes[] = {
    {QLatin1String("stretch"), WallpaperFit::Stretch}, {QLatin1String("fit"), WallpaperFit::Contain},
    {QLatin1String("center"), WallpaperFit::Center},   {QLatin1String("tile"), WallpaperFit::Tile},
    {QLatin1String("zoom"), WallpaperFit::Cover},
};

// The profile's settings.conf: the user's, else the one the desktop ships
// (XDG_CONFIG_DIRS, then XDG_DATA_DIRS, as pcmanfm-qt looks for it).
QString LxqtSettingsText(const QProcessEnvironment& environment) {
    QString home = environment.value(u"XDG_CONFIG_HOME"_s);
    // An unset or relative XDG_CONFIG_HOME is not used, and HOME/.config takes its place.
    if (!home.startsWith(u'/')) {
        home = environment.value(u"HOME"_s) + u"/.config"_s;
    }
    QStringList folders{home};
    for (const QString& variable : {u"XDG_CONFIG_DIRS"_s, u"XDG_DATA_DIRS"_s}) {
        const QString value = environment.value(variable);
        // An empty variable takes its default: /etc/xdg for config, and /usr/local/share then
        // /usr/share for data.
        folders += value.isEmpty() ? (variable == u"XDG_CONFIG_DIRS"_s
                                          ? QStringList{u"/etc/xdg"_s}
                                          : QStringList{u"/usr/local/share"_s, u"/usr/share"_s})
                                   : value.split(u':', Qt::SkipEmptyParts);
    }
    // The first folder whose file opens wins, so the user's copy hides the shipped ones. At most 1
    // MiB is read, and when no file opens the text is empty.
    for (const QString& folder : folders) {
        QFile file(folder + u"/pcmanfm-qt/"_s + kProfile + u"/settings.conf"_s);
        if (file.open(QIODevice::ReadOnly)) {
            return QString::fromUtf8(file.read(1024 * 1024));
        }
    }
    return {};
}

} // namespace

WallpaperFit LxqtWallpaperMode(const QString& text) {
    bool desktop = false;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        // Every group header resets the flag, so only keys inside [Desktop] count, and a later
        // group ends that section.
        if (line.startsWith(u'[')) {
            desktop = line == u"[Desktop]"_s;
        } else if (desktop && line.startsWith(u"WallpaperMode"_s)) {
            // The value is everything after the first '=', trimmed. For example, "WallpaperMode =
            // zoom" gives zoom and so Cover. An unknown word lets the scan go on to later lines.
            const QString value = line.section(u'=', 1).trimmed();
            for (const ModeWord& mode : kModes) {
                if (value == mode.word) {
                    return mode.fit;
                }
            }
        }
    }
    // This is also what an empty text gives, so a missing settings file counts as None and gets
    // stretch added.
    return WallpaperFit::None;
}

PcmanfmWallpaper::PcmanfmWallpaper(DesktopFamily family, DesktopTools tools,
                                   QProcessEnvironment environment)
    : FamilyWallpaper(family),
      program_(family == DesktopFamily::Lxqt ? u"pcmanfm-qt"_s : u"pcmanfm"_s),
      tools_(std::move(tools)), environment_(std::move(environment)) {}

Result<> PcmanfmWallpaper::Show(const QString& file) {
    QStringList arguments{u"--set-wallpaper"_s, file};
    // pcmanfm-qt takes the mode for the running desktop but does not save
    // it: the profile says "none" again at the next set, which gives it
    // again.
    if (program_ == u"pcmanfm-qt"_s &&
        LxqtWallpaperMode(LxqtSettingsText(environment_)) == WallpaperFit::None) {
        // The profile is read again on every call, so the user's later choice of mode is seen the
        // next time.
        arguments << u"--wallpaper-mode"_s << u"stretch"_s;
    }
    return tools_.Run(program_, arguments);
}
