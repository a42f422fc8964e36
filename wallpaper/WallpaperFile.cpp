#include "wallpaper/WallpaperFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <langinfo.h>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <utility>

#include "base/ChronoParts.h"
#include "platform/DesktopWallpaper.h"
#include "platform/FilePath.h"
#include "platform/PictureFile.h"
#include "platform/QImageSurface.h"
#include "platform/QtText.h"
#include "platform/TwipMapping.h"
#include "render/DrawCalendar.h"
#include "wallpaper/CalendarSettings.h"

using namespace Qt::StringLiterals;

WallpaperFormat ReadWallpaperFormat(const SettingsSnapshot& settings) {
    std::string value = settings.Value(settings::kWallpaperFormat);
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return value == "png" ? WallpaperFormat::Png : WallpaperFormat::Bmp;
}

QString SuggestedFileName(const LocalDateTime& now, WallpaperFormat format) {
    return u"%1%2%3%4%5%6%7"_s.arg(YearOf(now.date))
        .arg(MonthOf(now.date))
        .arg(DayOf(now.date))
        .arg(now.hour)
        .arg(now.minute)
        .arg(now.second)
        .arg(format == WallpaperFormat::Png ? u".png"_s : u".bmp"_s);
}

bool IsWallpaperFileName(const QString& name) {
    constexpr qsizetype kFewestDigits = 9;  // 2024 1 1 0 0 0
    constexpr qsizetype kMostDigits = 14;   // 2024 12 31 23 59 59
    if (!name.endsWith(u".bmp"_s) && !name.endsWith(u".png"_s)) {
        return false;
    }
    const QStringView digits = QStringView(name).chopped(4);
    return digits.size() >= kFewestDigits && digits.size() <= kMostDigits &&
           std::all_of(digits.begin(), digits.end(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString OwnWallpaperFolder(const SettingsLocation& location) {
    return PathText(location.wallpaperFolder);
}

namespace {

// The folder's identity, following links; nothing when it is not there.
std::optional<std::pair<dev_t, ino_t>> FolderIdentity(const QString& folder) {
    struct stat st {};
    if (folder.isEmpty() || ::stat(NativePath(folder).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return std::nullopt;
    }
    return std::pair(st.st_dev, st.st_ino);
}

} // namespace

bool IsOwnWallpaper(const QString& path, const QString& chosenFolder,
                    const QString& wallpaperFolder) {
    const QFileInfo file(path);
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || !IsWallpaperFileName(file.fileName())) {
        return false;
    }
    // The folder as the path names it, ".." and links included: the one the
    // file really lies in.
    const auto folder = FolderIdentity(file.path());
    return folder && (folder == FolderIdentity(chosenFolder) ||
                      folder == FolderIdentity(wallpaperFolder));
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
    const std::optional<QString> folder = DecodedPath(location.wallpaperFolder.native());
    if (!folder) {
        return {};
    }
    QDir().mkpath(*folder);
    return *folder;
}

QString WallpaperFolderProblem(const SettingsLocation& location) {
    if (DecodedPath(location.wallpaperFolder.native())) {
        return {};
    }
    // The encoding Qt gives file names in: UTF-8 on every Unix system Qt 6
    // runs on, else whatever the locale names.
    const QString encoding = QFile::encodeName(u"\u00e9"_s) == "\xc3\xa9"
                                 ? u"UTF-8"_s
                                 : QString::fromLocal8Bit(::nl_langinfo(CODESET));
    return u"墙纸文件夹“%1”的名称不是系统的文件名编码（%2），程序无法在其中保存墙纸。"
           u"请把程序放到名称是 %2 编码的文件夹中。"_s.arg(
               QDir::toNativeSeparators(PathText(location.wallpaperFolder)), encoding);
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

QString MakingBusyMessage(const SettingsStore& settings) {
    return u"另一次墙纸生成一直没有结束（等了 %1 秒），请稍后再试。设置文件：%2"_s.arg(
        QString::number(SettingsStore::kMakingPatience.count() / 1000),
        QDir::toNativeSeparators(PathText(settings.path())));
}

Result<MadeWallpaper> MakeWallpaperFile(const WallpaperJob& job, const QString& target) {
    if (!BoxOverlapsPicture(job.box, job.picture.sizeInPixels())) {
        return Result<MadeWallpaper>::Failure(
            BoxOffPictureMessage(job.box, job.picture.sizeInPixels()));
    }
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
        // Days outside the lunar table draw without a caption; what can
        // still fail here is reading the user's rest-day file.
        DrawCalendar(job.picture, job.measurer, MetricsOf(job.box),
                     ReadCalendarStyle(stored, settings.path()),
                     job.now.date);
        if (const Result<> saved = SaveWallpaperPicture(job.picture.image(), target); !saved) {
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

    QString previous;
    QString onDesktop;
    QString picture;
    QString chosenFolder;
    const bool recorded = settings.Update([&](SettingsEdit& edit) {
        const std::string made = edit.Value(settings::kLastMade);
        previous = QtText(made);
        picture = QtText(edit.Value(settings::kLastPicture));
        chosenFolder = QtText(edit.Value(settings::kSaveFolder));
        edit.Set(settings::kLastMade, Utf8(target));
        if (!edit.Has(settings::kLastSet)) {
            // A config.ini from before the desktop's wallpaper was recorded:
            // the wallpaper made last may be the one it shows.
            edit.Set(settings::kLastSet, made);
        }
        onDesktop = QtText(edit.Value(settings::kLastSet));
    });
    if (recorded && IsOwnWallpaper(previous, chosenFolder, job.wallpaperFolder)) {
        DeleteWallpaperFile(previous, {target, onDesktop, picture});
    }
    return MadeWallpaper{target, job.wallpaperFolder, recorded};
}

namespace {

// With no record to go by: every file of Orvanel's name beside `made` but
// made itself and the background picture in use.
void RetireByName(const SettingsStore& settings, const MadeWallpaper& made) {
    const SettingsSnapshot stored = settings.Read();
    const QString chosenFolder = QtText(stored.Value(settings::kSaveFolder));
    if (!IsOwnWallpaper(made.path, chosenFolder, made.wallpaperFolder)) {
        return; // a folder of the user's: nothing there is Orvanel's to delete
    }
    const QString picture = QtText(stored.Value(settings::kLastPicture));
    const QDir folder = QFileInfo(made.path).dir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        const QString path = folder.filePath(name);
        if (IsOwnWallpaper(path, chosenFolder, made.wallpaperFolder)) {
            DeleteWallpaperFile(path, {made.path, picture});
        }
    }
}

} // namespace

bool RecordSetWallpaper(const SettingsStore& settings, const MadeWallpaper& made) {
    QString previous;
    QString newest;
    QString picture;
    QString chosenFolder;
    const bool recorded = settings.Update([&](SettingsEdit& edit) {
        previous = QtText(edit.Value(settings::kLastSet));
        newest = QtText(edit.Value(settings::kLastMade));
        picture = QtText(edit.Value(settings::kLastPicture));
        chosenFolder = QtText(edit.Value(settings::kSaveFolder));
        edit.Set(settings::kLastSet, Utf8(made.path));
    });
    if (!recorded) {
        RetireByName(settings, made);
        return false;
    }
    if (IsOwnWallpaper(previous, chosenFolder, made.wallpaperFolder)) {
        DeleteWallpaperFile(previous, {made.path, newest, picture});
    }
    return true;
}

Result<> SetWallpaperAndRetire(const SettingsStore& settings, const MadeWallpaper& made,
                               DesktopWallpaper& desktop, bool* recorded) {
    const auto making = settings.LockForMaking();
    if (!making) {
        return Result<>::Failure(MakingBusyMessage(settings));
    }
    if (!IsWallpaperPicture(made.path)) {
        return Result<>::Failure(
            u"墙纸文件“%1”已不在了（或已被别的文件替换），没有设置为桌面背景。"_s.arg(
                QDir::toNativeSeparators(made.path)));
    }
    Result<> set = desktop.SetDesktopWallpaper(made.path);
    if (set) {
        const bool landed = RecordSetWallpaper(settings, made);
        if (recorded != nullptr) {
            *recorded = landed;
        }
    }
    return set;
}
