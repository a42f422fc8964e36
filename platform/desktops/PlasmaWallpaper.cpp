/*
 * Sets the KDE Plasma wallpaper by having the shell evaluate a generated script and reading back
 * what it printed. It writes the lock screen's picture with a kwriteconfig tool, and reads the
 * desktops' current fit from the text of the applets file. Show and ShowEach differ only in the
 * script they send. Both return a D-Bus failure as the step's failure, and otherwise leave the
 * verdict to ReadPlasmaWallpaperReport. DesktopFit ignores the screen it is given, because the
 * whole file is read by PlasmaFillMode.
 */
#include "platform/desktops/PlasmaWallpaper.h"

#include <QFile>
#include <QList>
#include <QMap>
#include <limits>

#include "platform/desktops/DesktopTools.h"

using namespace Qt::StringLiterals;

namespace {

// The applets file of a long-used desktop is some tens of kilobytes.
constexpr qint64 kMaxAppletsFile = 4 * 1024 * 1024;

// One desktop, gathered from its [Containments][N] groups. screen starts at the largest int, so a
// desktop with no usable lastScreen sorts after every desktop that has one.
struct Containment {
    QByteArray plugin;
    int screen = std::numeric_limits<int>::max();
    std::optional<int> fillMode;
};

// A KConfig group header "[Containments][7][Wallpaper]..." as its names.
QList<QByteArray> GroupNames(const QByteArray& header) {
    // Each leading "[...]" piece becomes one name, and parsing stops at the first piece that is
    // not opened by '[' or never closed. For example, "[Containments][7][Wallpaper" gives
    // Containments and 7 only.
    QList<QByteArray> names;
    QByteArray rest = header;
    while (rest.startsWith('[')) {
        const qsizetype end = rest.indexOf(']');
        if (end < 0) {
            break;
        }
        names.append(rest.mid(1, end - 1));
        rest = rest.mid(end + 1);
    }
    return names;
}

} // namespace

PlasmaWallpaper::PlasmaWallpaper(std::unique_ptr<PlasmaScriptRunner> shell, QString appletsFile,
                                 DesktopTools tools)
    : FamilyWallpaper(DesktopFamily::Kde), shell_(std::move(shell)),
      appletsFile_(std::move(appletsFile)), tools_(std::move(tools)) {}

// kwriteconfig6 is tried first, then kwriteconfig5, with the same arguments. The first success is
// returned; if both fail, both reasons are joined.
Result<> PlasmaWallpaper::ShowOnLockScreen(const QString& file) {
    const QStringList arguments = {
        u"--file"_s,  u"kscreenlockerrc"_s, u"--group"_s, u"Greeter"_s,
        u"--group"_s, u"Wallpaper"_s,       u"--group"_s, u"org.kde.image"_s,
        u"--group"_s, u"General"_s,         u"--key"_s,   u"Image"_s,
        WallpaperFileUri(file)};
    QStringList reasons;
    for (const QString& tool : {u"kwriteconfig6"_s, u"kwriteconfig5"_s}) {
        const Result<> written = tools_.Run(tool, arguments);
        if (written) {
            return written;
        }
        reasons << written.error();
    }
    return Result<>::Failure(reasons.join(u"；"_s));
}

std::optional<WallpaperFit> PlasmaWallpaper::DesktopFit(const QString&) {
    QFile file(appletsFile_);
    // A file over the limit is refused before it is opened. The read below is capped too, in case
    // the file grew between the size check and the read.
    if (file.size() > kMaxAppletsFile || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return PlasmaFillMode(file.read(kMaxAppletsFile));
}

Result<> PlasmaWallpaper::Show(const QString& file) {
    // A desktop the script could not set makes the whole step a failure, so
    // that the wallpaper set before is kept.
    const Result<PlasmaScriptOutput> output =
        shell_->EvaluateScript(PlasmaWallpaperScript(WallpaperFileUri(file)));
    if (!output) {
        return Result<>::Failure(output.error());
    }
    return ReadPlasmaWallpaperReport(output->printed);
}

Result<> PlasmaWallpaper::ShowEach(const std::vector<ScreenFile>& files) {
    const Result<PlasmaScriptOutput> output =
        shell_->EvaluateScript(PlasmaScreenWallpapersScript(files));
    if (!output) {
        return Result<>::Failure(output.error());
    }
    return ReadPlasmaWallpaperReport(output->printed);
}

// Works in one pass: a header line replaces the current group, and a key line is kept only under a
// group whose first name is Containments and that has a second name, the desktop's id. Comment
// lines and lines without '=' are skipped.
std::optional<WallpaperFit> PlasmaFillMode(const QByteArray& appletsText) {
    QMap<QByteArray, Containment> containments;
    QList<QByteArray> group;
    for (const QByteArray& raw : appletsText.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            group = GroupNames(line);
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (line.startsWith('#') || equals < 0 || group.size() < 2 || group[0] != "Containments") {
            continue;
        }
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        // This creates an entry for any key of such a group, even one not used below. Such an
        // entry keeps an empty plugin and so is never chosen.
        Containment& containment = containments[group[1]];
        bool number = false;
        if (group.size() == 2 && key == "wallpaperplugin") {
            containment.plugin = value;
        } else if (group.size() == 2 && key == "lastScreen") {
            const int screen = value.toInt(&number);
            // A negative or non-numeric lastScreen leaves the screen at the largest int.
            if (number && screen >= 0) {
                containment.screen = screen;
            }
        } else if (group.size() == 5 && group[2] == "Wallpaper" && group[3] == "org.kde.image" &&
                   group[4] == "General" && key == "FillMode") {
            const int mode = value.toInt(&number);
            if (number) {
                containment.fillMode = mode;
            }
        }
    }
    // The lowest screen wins, and the strict '<' keeps the earlier desktop on a tie. The QMap
    // orders desktops by the bytes of their id, so "10" comes before "7". For example, desktop 1
    // on screen 1 and desktop 7 on screen 0 give desktop 7.
    const Containment* first = nullptr;
    for (const Containment& containment : containments) {
        if (containment.plugin == "org.kde.image" &&
            (first == nullptr || containment.screen < first->screen)) {
            first = &containment;
        }
    }
    if (first == nullptr) {
        return std::nullopt;
    }
    // A desktop without FillMode counts as 2, Cover. FillMode=6 gives Center, and FillMode=4 gives
    // nothing.
    switch (first->fillMode.value_or(2)) {
    case 0:
        return WallpaperFit::Stretch;
    case 1:
        return WallpaperFit::Contain;
    case 2:
        return WallpaperFit::Cover;
    case 3:
    case 6:
        return WallpaperFit::Center;
    default:
        return std::nullopt;
    }
}
