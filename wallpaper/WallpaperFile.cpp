#include "wallpaper/WallpaperFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cctype>
#include <langinfo.h>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <utility>

#include "base/ChronoParts.h"
#include "platform/DesktopWallpaper.h"
#include "platform/FilePath.h"
#include "platform/ImageDpi.h"
#include "platform/PictureFile.h"
#include "platform/QImageSurface.h"
#include "platform/QtText.h"
#include "platform/TwipMapping.h"
#include "render/DrawCalendar.h"
#include "render/ScaledSurface.h"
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

QString ScreenFileName(const QString& fileName, const std::string& tag) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const qsizetype end = dot < 0 ? fileName.size() : dot;
    return fileName.left(end) + u'-' + QString::fromLatin1(tag) + fileName.mid(end);
}

namespace {

// How many digits open the name of a wallpaper file, or 0 when name is
// none: 9 to 14 digits, then "." or "-" and a tag, then ".bmp" or ".png".
qsizetype StampLength(const QString& name) {
    constexpr qsizetype kFewestDigits = 9;  // 2024 1 1 0 0 0
    constexpr qsizetype kMostDigits = 14;   // 2024 12 31 23 59 59
    constexpr qsizetype kLongestTag = 40;   // ScreenFileTag's 32 and a "_N" to tell twins apart
    if (!name.endsWith(u".bmp"_s) && !name.endsWith(u".png"_s)) {
        return 0;
    }
    const QStringView stem = QStringView(name).chopped(4);
    qsizetype digits = 0;
    while (digits < stem.size() && stem[digits] >= u'0' && stem[digits] <= u'9') {
        ++digits;
    }
    if (digits < kFewestDigits || digits > kMostDigits) {
        return 0;
    }
    if (digits == stem.size()) {
        return digits;
    }
    const QStringView tag = stem.mid(digits + 1);
    const bool tagged = stem[digits] == u'-' && !tag.isEmpty() && tag.size() <= kLongestTag &&
                        std::all_of(tag.begin(), tag.end(), [](QChar c) {
                            return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                                   (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
                        });
    return tagged ? digits : 0;
}

} // namespace

bool IsWallpaperFileName(const QString& name) {
    return StampLength(name) > 0;
}

QStringList FilesOfSameMake(const QString& path) {
    QStringList files{path};
    const QFileInfo info(path);
    const qsizetype stamp = StampLength(info.fileName());
    if (path.isEmpty() || stamp == 0) {
        return files;
    }
    const QString digits = info.fileName().left(stamp);
    const QDir folder = info.dir();
    const QStringList names = folder.entryList({digits + u".*"_s, digits + u"-*"_s},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name != info.fileName() && StampLength(name) == stamp) {
            files.append(folder.filePath(name));
        }
    }
    return files;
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

namespace {

// Deletes the make `previous` belongs to (FilesOfSameMake), of it only the
// files that are Orvanel's own (IsOwnWallpaper); never a file of the makes
// in `keepMakes`, nor `picture`.
void RetireMake(const QString& previous, const QStringList& keepMakes, const QString& picture,
                const QString& chosenFolder, const QString& wallpaperFolder) {
    if (!IsOwnWallpaper(previous, chosenFolder, wallpaperFolder)) {
        return;
    }
    QStringList keep{picture};
    for (const QString& make : keepMakes) {
        if (!make.isEmpty()) {
            keep += FilesOfSameMake(make);
        }
    }
    for (const QString& file : FilesOfSameMake(previous)) {
        if (IsOwnWallpaper(file, chosenFolder, wallpaperFolder)) {
            DeleteWallpaperFile(file, keep);
        }
    }
}

// The picture as a monitor of `screen` device pixels shows it under the
// cover fit: scaled to cover it, the overflow cut off evenly.
QImage CoverImage(const QImage& picture, PixelSize screen, const CoverPlacement& placement) {
    if (picture.width() == screen.width && picture.height() == screen.height) {
        return picture;
    }
    // Rounded, the scaled side that fills the monitor may come out a pixel
    // short of it.
    const auto scaledLength = [&](int length, int least) {
        return std::max<int>(least, static_cast<int>(std::lround(length * placement.scale)));
    };
    const QSize scaled(scaledLength(picture.width(), screen.width),
                       scaledLength(picture.height(), screen.height));
    QImage image = picture.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .copy((scaled.width() - screen.width) / 2,
                             (scaled.height() - screen.height) / 2, screen.width, screen.height);
    Set96Dpi(image);
    return image;
}

// The box the calendar is drawn for on a monitor's file: kept inside the
// part of the picture that monitor shows.
BoxTwips BoxFor(const BoxTwips& box, PixelSize picture, const Screen& screen) {
    const PixelSize size{screen.physicalWidth, screen.physicalHeight};
    return KeptInside(box, VisiblePart(picture, size, WallpaperFit::Cover));
}

// Draws and saves every monitor's file of the plan; what the files are, or
// why one could not be made.
Result<std::vector<ScreenFile>> MakeScreenFiles(const WallpaperJob& job, const QString& target,
                                                const ScreenPlan& plan,
                                                const SettingsSnapshot& stored) {
    const QImage& picture = job.picture.image();
    const PixelSize pictureSize{picture.width(), picture.height()};
    const QFileInfo targetInfo(target);
    const std::vector<std::string> tags = ScreenFileTags(plan.screens);
    const CalendarStyle style = ReadCalendarStyle(stored, job.settings.path());
    std::vector<ScreenFile> files;
    // Monitors of one size share the scaled picture (until one is drawn on).
    PixelSize scaledSize;
    QImage scaled;
    for (std::size_t i = 0; i < plan.screens.size(); ++i) {
        const Screen& screen = plan.screens[i];
        const PixelSize size{screen.physicalWidth, screen.physicalHeight};
        const CoverPlacement placement = CoverPlacementOf(pictureSize, size);
        if (scaled.isNull() || !(scaledSize == size)) {
            scaled = CoverImage(picture, size, placement);
            scaledSize = size;
        }
        QImageSurface surface(scaled, QImageSurface::CleanCopy::None);
        if (plan.DrawsCalendarOn(screen)) {
            ScaledSurface onScreen(surface, placement.scale, TwipsFromPixels(placement.offsetX),
                                   TwipsFromPixels(placement.offsetY));
            DrawCalendar(onScreen, job.measurer, MetricsOf(BoxFor(job.box, pictureSize, screen)),
                         style, job.now.date);
        }
        const QString path =
            targetInfo.dir().filePath(ScreenFileName(targetInfo.fileName(), tags[i]));
        if (const Result<> saved = SaveWallpaperPicture(surface.image(), path); !saved) {
            return Result<std::vector<ScreenFile>>::Failure(saved.error());
        }
        files.push_back(
            {QtText(screen.name), path, screen.x, screen.y, screen.width, screen.height});
    }
    return files;
}

} // namespace

Result<MadeWallpaper> MakeWallpaperFile(const WallpaperJob& job, const QString& target,
                                        const ScreenPlan& plan) {
    if (!BoxOverlapsPicture(job.box, job.picture.sizeInPixels())) {
        return Result<MadeWallpaper>::Failure(
            BoxOffPictureMessage(job.box, job.picture.sizeInPixels()));
    }
    const SettingsStore& settings = job.settings;
    const auto making = settings.LockForMaking();
    if (!making) {
        return Result<MadeWallpaper>::Failure(MakingBusyMessage(settings));
    }
    // With a file for each monitor, the place recorded is the one the
    // calendar has on the chosen monitor's file.
    BoxTwips box = job.box;
    const QSize pictureSize = job.picture.sizeInPixels();
    for (const Screen& screen : plan.screens) {
        if (screen.name == plan.calendarScreen) {
            box = BoxFor(job.box, {pictureSize.width(), pictureSize.height()}, screen);
        }
    }
    SettingsSnapshot stored;
    if (!StoreBox(settings, box, Utf8(job.chosenPicturePath), &stored)) {
        // The place could not be recorded; the wallpaper is still made from
        // the settings as they are.
        stored = settings.Read();
    }

    QString error;
    QString made = target;
    std::vector<ScreenFile> screenFiles;
    try {
        if (!plan.empty()) {
            Result<std::vector<ScreenFile>> files = MakeScreenFiles(job, target, plan, stored);
            if (!files) {
                error = files.error();
            } else {
                screenFiles = std::move(files).value();
                for (std::size_t i = 0; i < plan.screens.size(); ++i) {
                    if (plan.screens[i].name == plan.calendarScreen) {
                        made = screenFiles[i].path;
                    }
                }
            }
        } else {
            // Days outside the lunar table draw without a caption; what can
            // still fail here is reading the user's rest-day file.
            DrawCalendar(job.picture, job.measurer, MetricsOf(job.box),
                         ReadCalendarStyle(stored, settings.path()), job.now.date);
            if (const Result<> saved = SaveWallpaperPicture(job.picture.image(), target); !saved) {
                error = saved.error();
            }
        }
    } catch (const std::exception& e) {
        error = QString::fromStdString(e.what());
    }
    // The drawing never stays on the picture, also when saving failed: the
    // window shows the picture's kept image.
    if (plan.empty()) {
        job.picture.Cls();
    }
    if (!error.isEmpty()) {
        return Result<MadeWallpaper>::Failure(error);
    }

    QString previous;
    QString onDesktop;
    QString picture;
    QString chosenFolder;
    const bool recorded = settings.Update([&](SettingsEdit& edit) {
        const std::string last = edit.Value(settings::kLastMade);
        previous = QtText(last);
        picture = QtText(edit.Value(settings::kLastPicture));
        chosenFolder = QtText(edit.Value(settings::kSaveFolder));
        edit.Set(settings::kLastMade, Utf8(made));
        if (!edit.Has(settings::kLastSet)) {
            // A config.ini from before the desktop's wallpaper was recorded:
            // the wallpaper made last may be the one it shows.
            edit.Set(settings::kLastSet, last);
        }
        onDesktop = QtText(edit.Value(settings::kLastSet));
    });
    if (recorded) {
        RetireMake(previous, {made, onDesktop}, picture, chosenFolder, job.wallpaperFolder);
    }
    return MadeWallpaper{made, job.wallpaperFolder, recorded, std::move(screenFiles)};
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
            DeleteWallpaperFile(path, FilesOfSameMake(made.path) << picture);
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
    RetireMake(previous, {made.path, newest}, picture, chosenFolder, made.wallpaperFolder);
    return true;
}

Result<> SetWallpaperAndRetire(const SettingsStore& settings, const MadeWallpaper& made,
                               DesktopWallpaper& desktop, bool* recorded) {
    const auto making = settings.LockForMaking();
    if (!making) {
        return Result<>::Failure(MakingBusyMessage(settings));
    }
    QStringList files{made.path};
    for (const ScreenFile& file : made.screens) {
        files.append(file.path);
    }
    for (const QString& file : files) {
        if (!IsWallpaperPicture(file)) {
            return Result<>::Failure(
                u"墙纸文件“%1”已不在了（或已被别的文件替换），没有设置为桌面背景。"_s.arg(
                    QDir::toNativeSeparators(file)));
        }
    }
    Result<> set = made.screens.empty() ? desktop.SetDesktopWallpaper(made.path)
                                        : desktop.SetScreenWallpapers(made.screens);
    if (set) {
        const bool landed = RecordSetWallpaper(settings, made);
        if (recorded != nullptr) {
            *recorded = landed;
        }
    }
    return set;
}
