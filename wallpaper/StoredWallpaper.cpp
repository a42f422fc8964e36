/*
 * Remakes the wallpaper from what config.ini stores (picture, calendar box, view and style)
 * without the dialog. RefreshLastSetWallpaper is the unattended path: it picks a target with
 * UnattendedTarget, plans the monitors, calls MakeStoredWallpaper, sets the result and the lock
 * screen, and records the outcome with RecordRefresh. WriteStoredWallpaper draws the same calendar
 * but streams a BMP instead of keeping a file.
 */
#include "wallpaper/StoredWallpaper.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

#include "base/ChronoParts.h"
#include "platform/DesktopWallpaper.h"
#include "platform/MeasuringFont.h"
#include "platform/PictureFile.h"
#include "platform/QImageSurface.h"
#include "platform/QtText.h"
#include "render/DrawCalendar.h"
#include "wallpaper/BoxPlacement.h"
#include "wallpaper/BuiltInPicture.h"
#include "wallpaper/CalendarSettings.h"
#include "wallpaper/LockScreen.h"

using namespace Qt::StringLiterals;

QString UnattendedTarget(const SettingsSnapshot& settings, const SettingsLocation& location,
                         const QString& fileName) {
    // A folder that the settings name comes first. When SaveDirTarget gives nothing, a portable
    // copy with a folder set gets an empty target rather than the copy's own folder, and the
    // caller decides.
    const QString target = SaveDirTarget(settings, fileName);
    if (!target.isEmpty()) {
        return target;
    }
    if (location.portable && !settings.Value(settings::kSaveFolder).empty()) {
        return {};
    }
    const QString folder = WallpaperFolder(location);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(fileName);
}

DesktopView UnattendedView(const SettingsSnapshot& stored, const ScreenLayout& found,
                           DesktopWallpaper* desktop) {
    DesktopView view = ReadStoredView(stored);
    // Monitors found now replace the stored layout; an empty find keeps the stored one.
    if (!found.empty()) {
        view.screens = found;
    }
    const Screen* screen = RuleScreen(view.screens, view.screen);
    if (screen == nullptr || desktop == nullptr) {
        return view;
    }
    view.screen = screen->name;
    // With no desktop or no matching monitor the stored fit stays; otherwise the desktop's fit for
    // that monitor, when it reports one, replaces it.
    if (const std::optional<WallpaperFit> fit = desktop->DesktopFit(QtText(screen->name))) {
        view.fit = *fit;
    }
    return view;
}

namespace {

// The stored box, kept inside the part of the picture `view` shows.
BoxTwips VisibleStoredBox(const SettingsSnapshot& stored, const QImageSurface& surface,
                          const DesktopView& view) {
    const BoxTwips box = ReadStoredBox(stored);
    const QSize pixels = surface.sizeInPixels();
    const std::optional<PictureRect> visible =
        VisiblePartIn({pixels.width(), pixels.height()}, CalendarView(stored, view));
    return visible ? KeptInside(box, *visible) : box;
}

} // namespace

Result<MadeWallpaper> MakeStoredWallpaper(const SettingsStore& settings,
                                          const SettingsLocation& location,
                                          const TextMeasurer& measurer, const QString& target,
                                          const LocalDateTime& now, const DesktopView& view,
                                          const ScreenPlan& plan, WallpaperNaming naming) {
    const SettingsSnapshot stored = settings.Read();
    // The picture chosen last, drawn on once; one that cannot be read stops
    // the make before anything is written or deleted.
    Result<QImage> picture = StoredPicture(stored);
    if (!picture) {
        return Result<MadeWallpaper>::Failure(picture.error());
    }
    QImageSurface surface(std::move(picture).value(), QImageSurface::CleanCopy::None);
    const BoxTwips box = VisibleStoredBox(stored, surface, view);
    const WallpaperJob job{settings,  surface, measurer, box,
                           QString(), now,     OwnWallpaperFolder(location)};
    return MakeWallpaperFile(job, target, plan, naming);
}

Result<> WriteStoredWallpaper(const SettingsStore& settings, const TextMeasurer& measurer,
                              const QString& stream, const LocalDateTime& now,
                              const DesktopView& view) {
    const SettingsSnapshot stored = settings.Read();
    Result<QImage> picture = StoredPicture(stored);
    if (!picture) {
        return Result<>::Failure(picture.error());
    }
    QImageSurface surface(std::move(picture).value(), QImageSurface::CleanCopy::None);
    const BoxTwips box = VisibleStoredBox(stored, surface, view);
    // A box wholly outside the picture is refused before any drawing.
    if (!BoxOverlapsPicture(box, surface.sizeInPixels())) {
        return Result<>::Failure(BoxOffPictureMessage(box, surface.sizeInPixels()));
    }
    // Drawing errors arrive as exceptions and become the failure text, so callers get a Result
    // instead of a throw.
    try {
        DrawCalendar(surface, measurer, MetricsOf(box), ReadCalendarStyle(stored, settings.path()),
                     now.date);
    } catch (const std::exception& e) {
        return Result<>::Failure(QString::fromStdString(e.what()));
    }
    return SaveBmp(surface.image(), stream, SpecialTarget::DeviceNames);
}

QString RefreshTimeText(const LocalDateTime& now) {
    const QChar zero = u'0';
    // Each field is zero-padded to its width; 2026-03-07 at 9:05:00 gives "2026-03-07 09:05:00".
    return u"%1-%2-%3 %4:%5:%6"_s.arg(YearOf(now.date), 4, 10, zero)
        .arg(MonthOf(now.date), 2, 10, zero)
        .arg(DayOf(now.date), 2, 10, zero)
        .arg(now.hour, 2, 10, zero)
        .arg(now.minute, 2, 10, zero)
        .arg(now.second, 2, 10, zero);
}

void RecordRefresh(const SettingsStore& settings, const LocalDateTime& now,
                   const QString& failure) {
    // One line in config.ini: the reasons some setters give span several.
    QString reason = failure;
    // \r\n is replaced first, so a Windows line break becomes one space, not two. An empty failure
    // records an empty result, which is how a refresh that fully worked is recorded.
    reason.replace(u"\r\n"_s, u" "_s).replace(u'\n', u' ').replace(u'\r', u' ');
    settings.WriteIniValues({{settings::kLastRun, Utf8(RefreshTimeText(now))},
                             {settings::kLastResult, Utf8(reason.trimmed())}});
}

void RefreshLastSetWallpaper(const SettingsStore& settings, const SettingsLocation& location,
                             DesktopWallpaper& desktop, const LocalDateTime& now) {
    const SettingsSnapshot stored = settings.Read();
    const QString lastSet = QtText(stored.Value(settings::kLastSet));
    // Nothing has been set yet, so there is nothing to refresh and nothing is recorded.
    if (lastSet.isEmpty()) {
        return;
    }
    const QString fileName = SuggestedFileName(now, ReadWallpaperFormat(stored));
    // No folder chosen (a portable copy set by make --set) gives the copy's
    // own wallpaper folder, never the folder of a file the user named.
    QString target = UnattendedTarget(stored, location, fileName);
    if (target.isEmpty()) {
        // The remembered folder went empty or away: beside the wallpaper set
        // last, when its folder is still there.
        const QDir folder = QFileInfo(lastSet).dir();
        if (!folder.exists()) {
            RecordRefresh(settings, now, u"没有可用的保存位置：保存墙纸的文件夹已不存在"_s);
            return;
        }
        target = folder.filePath(fileName);
    }

    const MeasuringFont measurer;
    const DesktopView view = ReadStoredView(stored);
    // A plan is made only when per-monitor wallpapers are chosen and the desktop can set each
    // monitor; otherwise the empty plan makes one file.
    const ScreenPlan plan =
        PerScreenChosen(stored) && desktop.SetsEachScreen() ? PlanScreens(stored, view.screens)
                                                              : ScreenPlan();
    Result<MadeWallpaper> made = MakeStoredWallpaper(settings, location, measurer, target, now,
                                                     view, plan, WallpaperNaming::Fresh);
    if (!made) {
        RecordRefresh(settings, now, u"生成失败：%1"_s.arg(made.error()));
        return;
    }
    // Each failure is recorded with its stage and stops the refresh, so a failed make never
    // touches the desktop.
    const Result<> set = SetWallpaperAndRetire(settings, *made, desktop);
    if (!set) {
        RecordRefresh(settings, now, u"未能设置为桌面背景：%1"_s.arg(set.error()));
        return;
    }
    // The lock screen would otherwise keep yesterday's file, which the
    // retirement just deleted.
    const Result<> locked = SetLockScreenAsChosen(settings, made->path, desktop);
    // A lock screen that fails still leaves the desktop set, and the recorded message says so.
    RecordRefresh(settings, now,
                  locked ? QString() : u"已设置桌面背景，但未能设为锁屏背景：%1"_s.arg(locked.error()));
}
