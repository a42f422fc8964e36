/*
 * Sets and reads the Xfce desktop wallpaper by running xfconf-query on the xfce4-desktop channel
 * through DesktopTools. Properties lists the channel's property names; ShowEach picks the
 * last-image properties of each requested monitor and sets them to its picture, and DesktopFit
 * reads one image-style property and maps its number to a WallpaperFit. Each call lists the
 * properties afresh, so nothing is cached between calls.
 */
#include "platform/desktops/XfceWallpaper.h"

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

const QString kProgram = u"xfconf-query"_s;
const QString kChannel = u"xfce4-desktop"_s;

// xfdesktop's image styles (XfceBackdropImageStyle), by their number.
constexpr WallpaperFit kImageStyles[] = {
    WallpaperFit::None,    WallpaperFit::Center,  WallpaperFit::Tile,
    WallpaperFit::Stretch, WallpaperFit::Contain, WallpaperFit::Cover,
};

} // namespace

XfceWallpaper::XfceWallpaper(DesktopTools tools)
    : FamilyWallpaper(DesktopFamily::Xfce), tools_(std::move(tools)) {}

// Runs xfconf-query -c xfce4-desktop -l and passes on the error if the run fails; each non-empty
// output line becomes one trimmed property name.
Result<QStringList> XfceWallpaper::Properties() {
    const Result<QByteArray> listing = tools_.Output(kProgram, {u"-c"_s, kChannel, u"-l"_s});
    if (!listing) {
        return Result<QStringList>::Failure(listing.error());
    }
    QStringList properties;
    const QStringList lines = QString::fromLocal8Bit(*listing).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        properties.append(line.trimmed());
    }
    return properties;
}

std::optional<WallpaperFit> XfceWallpaper::DesktopFit(const QString& screen) {
    const Result<QStringList> listed = Properties();
    if (!listed) {
        return std::nullopt;
    }
    QStringList styles;
    for (const QString& property : *listed) {
        if (property.endsWith(u"/image-style"_s)) {
            styles.append(property);
        }
    }
    if (styles.isEmpty()) {
        return std::nullopt;
    }
    // workspace0 sorts before workspace1: the first of the monitor's is
    // its first workspace's.
    std::sort(styles.begin(), styles.end());
    // The slashes on both sides keep screen HDMI-1 from matching /monitorHDMI-10/.
    const QString monitor = u"/monitor%1/"_s.arg(screen);
    const auto own = std::find_if(styles.begin(), styles.end(), [&](const QString& property) {
        return property.contains(monitor);
    });
    // A monitor with no image-style of its own falls back to the first one in sorted order.
    const QString property = own != styles.end() ? *own : styles.constFirst();
    const Result<QByteArray> value =
        tools_.Output(kProgram, {u"-c"_s, kChannel, u"-p"_s, property});
    if (!value) {
        return std::nullopt;
    }
    bool number = false;
    const int style = QString::fromLocal8Bit(*value).trimmed().toInt(&number);
    // Output that is not a number, or lies outside 0 to 5 (the table's six entries), gives no fit,
    // as a failed run does.
    if (!number || style < 0 || style >= static_cast<int>(std::size(kImageStyles))) {
        return std::nullopt;
    }
    return kImageStyles[style];
}

Result<> XfceWallpaper::Show(const QString& file) {
    // An empty screen name matches every last-image property in ShowEach, so the picture reaches
    // every monitor.
    return ShowEach({{QString(), file}});
}

Result<> XfceWallpaper::ShowEach(const std::vector<ScreenFile>& files) {
    const Result<QStringList> listed = Properties();
    if (!listed) {
        return Result<>::Failure(listed.error());
    }
    // With no monitor named, every monitor's properties; else those of
    // /backdrop/screen0/monitorNAME/workspaceN/last-image, each workspace.
    std::vector<std::pair<QString, QString>> settings; // property, file
    for (const ScreenFile& each : files) {
        const QString monitor = u"/monitor%1/"_s.arg(each.screen);
        const qsizetype before = std::ssize(settings);
        for (const QString& property : *listed) {
            if (property.endsWith(u"/last-image"_s) &&
                (each.screen.isEmpty() || property.contains(monitor))) {
                settings.emplace_back(property, each.path);
            }
        }
        // No property was added for this entry, so the whole call fails before any property is
        // set.
        if (std::ssize(settings) == before) {
            return Result<>::Failure(
                each.screen.isEmpty()
                    ? u"xfconf-query 没有列出任何墙纸属性（…/last-image）"_s
                    : u"xfconf-query 没有列出显示器 %1 的墙纸属性（…/monitor%1/…/last-image）"_s.arg(
                          each.screen));
        }
    }
    // Every property is tried; the first failure is the one reported.
    Result<> all = Result<>::Success();
    // Properties are set in the order of files, so if a screen is listed twice, its later picture
    // is the one left set.
    for (const auto& [property, file] : settings) {
        const Result<> set =
            tools_.Run(kProgram, {u"-c"_s, kChannel, u"-p"_s, property, u"-s"_s, file});
        if (all && !set) {
            all = set;
        }
    }
    return all;
}
