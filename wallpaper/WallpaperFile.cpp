#include "wallpaper/WallpaperFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "base/ChronoParts.h"
#include "platform/DesktopWallpaper.h"
#include "platform/PictureFile.h"
#include "platform/QImageSurface.h"
#include "platform/QtText.h"
#include "platform/TwipMapping.h"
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

QString WallpaperFolder(const QString& programFolder) {
    const QString folder = QDir(programFolder).filePath(u"wp"_s);
    QDir().mkpath(folder);
    return folder;
}

bool BoxOverlapsPicture(const BoxTwips& box, QSize picturePixels) {
    const double width = picturePixels.width() * kTwipsPerPixel;
    const double height = picturePixels.height() * kTwipsPerPixel;
    return box.left < width && box.left + box.width > 0 && box.top < height &&
           box.top + box.height > 0;
}

QString BoxOffPictureMessage(const BoxTwips& box, QSize picturePixels) {
    return u"日历框（左上角在 %1, %2，大小 %3 × %4 像素）完全在背景图片（%5 × %6 像素）之外，"
           u"生成的墙纸上不会有日历。"_s.arg(PixelFromTwips(box.left))
               .arg(PixelFromTwips(box.top))
               .arg(PixelFromTwips(box.left + box.width) - PixelFromTwips(box.left))
               .arg(PixelFromTwips(box.top + box.height) - PixelFromTwips(box.top))
               .arg(picturePixels.width())
               .arg(picturePixels.height());
}

Result<MadeWallpaper> MakeWallpaperFile(const WallpaperJob& job, const QString& target) {
    if (!BoxOverlapsPicture(job.box, job.picture.sizeInPixels())) {
        return Result<MadeWallpaper>::Failure(
            BoxOffPictureMessage(job.box, job.picture.sizeInPixels()));
    }
    const SettingsStore& settings = job.settings;
    StoreBox(settings, job.box, Utf8(job.chosenPicturePath));

    QString error;
    try {
        // Days outside the lunar table draw without a caption; what can
        // still fail here is reading the user's rest-day file.
        DrawCalendar(job.picture, job.measurer, MetricsOf(job.box), ReadCalendarStyle(settings),
                     job.now.date);
        if (const Result<> saved = SaveBmp(job.picture.image(), target); !saved) {
            error = saved.error();
        }
    } catch (const std::exception& e) {
        error = QString::fromStdString(e.what());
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

void RetirePreviousWallpaper(const SettingsStore& settings, const MadeWallpaper& made) {
    const QString previous = QFileInfo(made.previous).canonicalFilePath();
    if (previous.isEmpty()) {
        return; // gone already, or never made
    }
    // Never the file just written (the same name within one second, or the
    // user picked the previous file), and never the picture the wallpaper is
    // drawn on (the user may have chosen an earlier wallpaper as background).
    const QString picture = QtText(settings.Read().Value(settings::kLastPicture));
    if (previous == QFileInfo(made.path).canonicalFilePath() ||
        previous == QFileInfo(picture).canonicalFilePath()) {
        return;
    }
    DeleteFileSilently(made.previous);
}

Result<> SetWallpaperAndRetire(const SettingsStore& settings, const MadeWallpaper& made,
                               DesktopWallpaper& desktop) {
    Result<> set = desktop.SetDesktopWallpaper(made.path);
    if (set) {
        RetirePreviousWallpaper(settings, made);
    }
    return set;
}
