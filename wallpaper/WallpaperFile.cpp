#include "wallpaper/WallpaperFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "base/ChronoParts.h"
#include "engine/SupportedRange.h"
#include "platform/DesktopWallpaper.h"
#include "platform/FilePath.h"
#include "platform/PictureFile.h"
#include "platform/QImageSurface.h"
#include "platform/QtText.h"
#include "render/DrawCalendar.h"
#include "wallpaper/CalendarSettings.h"

using namespace Qt::StringLiterals;

QString SuggestedFileName(const LocalDateTime& now) {
    return u"%1%2%3%4%5%6.bmp"_s.arg(YearOf(now.date))
        .arg(MonthOf(now.date))
        .arg(DayOf(now.date))
        .arg(now.hour)
        .arg(now.minute)
        .arg(now.second);
}

QString SaveDirTarget(const SettingsSnapshot& settings, const QString& fileName) {
    const QString saveDir = QtText(settings.Value(settings::kSaveFolder));
    if (saveDir.isEmpty()) {
        return {};
    }
    // Only a folder that already holds a visible ordinary file counts: an
    // empty folder is treated like a missing one, so the user is asked again.
    const QDir dir(saveDir);
    if (!dir.exists() || dir.entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty()) {
        return {};
    }
    // The program writes the folder with a trailing separator; a value edited
    // by hand may lack it, and must still name a file inside the folder.
    return saveDir.endsWith(u'/') ? saveDir + fileName : dir.filePath(fileName);
}

QString WallpaperFolder(const QString& programFolder) {
    const QString folder = QDir(programFolder).filePath(u"wp"_s);
    QDir().mkpath(folder);
    return folder;
}

QString MakingBusyMessage(const SettingsStore& settings) {
    return u"另一次墙纸生成一直没有结束（等了 %1 秒），请稍后再试。设置文件：%2"_s.arg(
        QString::number(SettingsStore::kMakingPatience.count() / 1000),
        QDir::toNativeSeparators(PathText(settings.path())));
}

Result<MadeWallpaper> MakeWallpaperFile(const WallpaperJob& job, const QString& target) {
    const SettingsStore& settings = job.settings;
    const auto making = settings.LockForMaking();
    if (!making) {
        return Result<MadeWallpaper>::Failure(MakingBusyMessage(settings));
    }
    SettingsSnapshot stored;
    if (!StoreBox(settings, job.box, Utf8(job.chosenPicturePath), &stored)) {
        // The place could not be recorded; the wallpaper is still made from
        // the settings as they are.
        stored = settings.Read();
    }

    QString error;
    try {
        DrawCalendar(job.picture, job.measurer, MetricsOf(job.box), ReadCalendarStyle(stored),
                     job.now.date);
        if (const Result<> saved = SaveBmp(job.picture.image(), target); !saved) {
            error = saved.error();
        }
    } catch (const std::exception& e) {
        const std::chrono::year_month month{job.now.date.year(), job.now.date.month()};
        error = lunar::IsSupportedMonth(month) ? QString::fromStdString(e.what())
                                               : u"本月有日期超出了农历的计算范围（%1）。"_s.arg(
                                                     QtText(lunar::SupportedRangeText()));
    }
    // The drawing never stays on the picture, also when saving failed: the
    // window shows the picture's kept image.
    job.picture.Cls();
    if (!error.isEmpty()) {
        return Result<MadeWallpaper>::Failure(error);
    }

    QString previous;
    QString onDesktop;
    QString picture;
    const bool recorded = settings.Update([&](SettingsEdit& edit) {
        const std::string made = edit.Value(settings::kLastMade);
        previous = QtText(made);
        picture = QtText(edit.Value(settings::kLastPicture));
        edit.Set(settings::kLastMade, Utf8(target));
        if (!edit.Has(settings::kLastSet)) {
            // A config.ini from before the desktop's wallpaper was recorded:
            // the wallpaper made last may be the one it shows.
            edit.Set(settings::kLastSet, made);
        }
        onDesktop = QtText(edit.Value(settings::kLastSet));
    });
    if (recorded) {
        DeleteWallpaperFile(previous, {target, onDesktop, picture});
    }
    return MadeWallpaper{target};
}

void RecordSetWallpaper(const SettingsStore& settings, const MadeWallpaper& made) {
    QString previous;
    QString newest;
    QString picture;
    const bool recorded = settings.Update([&](SettingsEdit& edit) {
        previous = QtText(edit.Value(settings::kLastSet));
        newest = QtText(edit.Value(settings::kLastMade));
        picture = QtText(edit.Value(settings::kLastPicture));
        edit.Set(settings::kLastSet, Utf8(made.path));
    });
    if (recorded) {
        DeleteWallpaperFile(previous, {made.path, newest, picture});
    }
}

Result<> SetWallpaperAndRetire(const SettingsStore& settings, const MadeWallpaper& made,
                               DesktopWallpaper& desktop) {
    const auto making = settings.LockForMaking();
    if (!making) {
        return Result<>::Failure(MakingBusyMessage(settings));
    }
    if (!IsBmpFile(made.path)) {
        return Result<>::Failure(
            u"墙纸文件“%1”已不在了（或已被别的文件替换），没有设置为桌面背景。"_s.arg(
                QDir::toNativeSeparators(made.path)));
    }
    Result<> set = desktop.SetDesktopWallpaper(made.path);
    if (set) {
        RecordSetWallpaper(settings, made);
    }
    return set;
}
