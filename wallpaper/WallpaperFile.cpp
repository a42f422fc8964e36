#include "wallpaper/WallpaperFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "base/ChronoParts.h"
#include "engine/SupportedRange.h"
#include "platform/DesktopWallpaper.h"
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

void DeleteFileSilently(const QString& path) {
    if (!path.isEmpty()) {
        QFile::remove(path);
    }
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

QString WallpaperFolder(const SettingsLocation& location) {
    const QString folder = QString::fromStdString(location.wallpaperFolder.string());
    QDir().mkpath(folder);
    return folder;
}

Result<MadeWallpaper> MakeWallpaperFile(const WallpaperJob& job, const QString& target) {
    const SettingsStore& settings = job.settings;
    StoreBox(settings, job.box, Utf8(job.chosenPicturePath));

    QString error;
    try {
        DrawCalendar(job.picture, job.measurer, MetricsOf(job.box),
                     ReadCalendarStyle(settings.Read()), job.now.date);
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

    const QString previous = QtText(settings.Read().Value(settings::kLastMade));
    settings.WriteIniValues({{settings::kLastMade, Utf8(target)}});
    return MadeWallpaper{target, previous};
}

void RetireWallpaper(const SettingsStore& settings, const QString& old, const QString& made) {
    const QString canonical = QFileInfo(old).canonicalFilePath();
    if (canonical.isEmpty()) {
        return; // gone already, or never made
    }
    // Never the file just written (the same name within one second, or the
    // user picked the previous file), and never the picture the wallpaper is
    // drawn on (the user may have chosen an earlier wallpaper as background).
    const QString picture = QtText(settings.Read().Value(settings::kLastPicture));
    if (canonical == QFileInfo(made).canonicalFilePath() ||
        canonical == QFileInfo(picture).canonicalFilePath()) {
        return;
    }
    DeleteFileSilently(old);
}

void RetirePreviousWallpaper(const SettingsStore& settings, const MadeWallpaper& made) {
    RetireWallpaper(settings, made.previous, made.path);
}

Result<> SetWallpaperAndRetire(const SettingsStore& settings, const MadeWallpaper& made,
                               DesktopWallpaper& desktop) {
    const QString setBefore = QtText(settings.Read().Value(settings::kLastSet));
    Result<> set = desktop.SetDesktopWallpaper(made.path);
    if (set) {
        settings.WriteIniValues({{settings::kLastSet, Utf8(made.path)}});
        RetirePreviousWallpaper(settings, made);
        // After a refresh that the desktop refused, the file made last is not
        // the one that was on the desktop; that one is no longer shown now.
        if (setBefore != made.previous) {
            RetireWallpaper(settings, setBefore, made.path);
        }
    }
    return set;
}
