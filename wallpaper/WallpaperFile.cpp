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
#include "platform/desktops/SpanningPicture.h"
#include "wallpaper/CalendarSettings.h"
#include "wallpaper/SpannedFit.h"
#include "wallpaper/WallpaperOwnership.h"
#include "wallpaper/WallpaperStaging.h"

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

// Whether name is one a make gives its files: 9 to 14 digits, then "_"
// and a number of at most three digits when that name was taken, then "-"
// and a tag or nothing, then ".bmp" or ".png".
bool HasWallpaperName(const QString& name) {
    constexpr qsizetype kFewestDigits = 9;  // 2024 1 1 0 0 0
    constexpr qsizetype kMostDigits = 14;   // 2024 12 31 23 59 59
    constexpr qsizetype kLongestTag = 40;   // ScreenFileTag's 32 and a "_N" to tell twins apart
    constexpr qsizetype kLongestVariant = 3; // FreeMakeFileName tries a hundred
    if (!name.endsWith(u".bmp"_s) && !name.endsWith(u".png"_s)) {
        return false;
    }
    QStringView stem = QStringView(name).chopped(4);
    const auto digitsAt = [&](qsizetype from) {
        qsizetype end = from;
        while (end < stem.size() && stem[end] >= u'0' && stem[end] <= u'9') {
            ++end;
        }
        return end - from;
    };
    const qsizetype digits = digitsAt(0);
    if (digits < kFewestDigits || digits > kMostDigits) {
        return false;
    }
    stem = stem.mid(digits);
    if (stem.startsWith(u'_')) {
        const qsizetype variant = digitsAt(1);
        if (variant == 0 || variant > kLongestVariant) {
            return false;
        }
        stem = stem.mid(1 + variant);
    }
    if (stem.isEmpty()) {
        return true;
    }
    const QStringView tag = stem.mid(1);
    return stem[0] == u'-' && !tag.isEmpty() && tag.size() <= kLongestTag &&
           std::all_of(tag.begin(), tag.end(), [](QChar c) {
               return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                      (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
           });
}

} // namespace

bool IsWallpaperFileName(const QString& name) {
    return HasWallpaperName(name);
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

// Draws and stages every monitor's file of the plan, named after target;
// what the files are, or why one could not be made.
Result<std::vector<ScreenFile>> StageScreenFiles(const WallpaperJob& job, const QString& target,
                                                 const ScreenPlan& plan,
                                                 const SettingsSnapshot& stored,
                                                 StagedMake& staged) {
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
        if (const Result<> saved = staged.Stage(surface.image(), path); !saved) {
            return Result<std::vector<ScreenFile>>::Failure(saved.error());
        }
        files.push_back({QtText(screen.name), path, screen.x, screen.y, screen.width,
                         screen.height, screen.primary});
    }
    return files;
}

// A file's path, as an operation's result (Result holds its failures as
// text).
struct FilePath {
    QString path;
};

// Draws the make onto the picture (or each monitor's copy of it) and stages
// its files. The file with the calendar, or why the make failed.
Result<FilePath> StageMake(const WallpaperJob& job, const QString& target, const ScreenPlan& plan,
                          const SettingsSnapshot& stored, StagedMake& staged,
                          std::vector<ScreenFile>& screenFiles) {
    QString error;
    QString made = target;
    try {
        if (!plan.empty()) {
            Result<std::vector<ScreenFile>> files =
                StageScreenFiles(job, target, plan, stored, staged);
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
                         ReadCalendarStyle(stored, job.settings.path()), job.now.date);
            if (const Result<> saved = staged.Stage(job.picture.image(), target); !saved) {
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
    return error.isEmpty() ? Result<FilePath>(FilePath{made}) : Result<FilePath>::Failure(error);
}

// The target a make writes: as given, or with a name of which no file of
// the make takes an existing one.
Result<FilePath> MakeTarget(const QString& target, const ScreenPlan& plan,
                            WallpaperNaming naming) {
    if (naming == WallpaperNaming::AsGiven) {
        return FilePath{target};
    }
    const QFileInfo info(target);
    const std::vector<std::string> tags =
        plan.empty() ? std::vector<std::string>() : ScreenFileTags(plan.screens);
    const QString name = FreeMakeFileName(info.dir(), info.fileName(), tags);
    if (name.isEmpty()) {
        return Result<FilePath>::Failure(
            u"文件夹“%1”中与“%2”同名的文件太多，找不到可用的文件名。"_s.arg(
                QDir::toNativeSeparators(info.path()), info.fileName()));
    }
    return FilePath{info.dir().filePath(name)};
}

// Records the staged make as Orvanel's own before its files take their
// names: "" when it is recorded or is no file of Orvanel's (a file the user
// named elsewhere), else why nothing will be deleted.
QString RecordOwnMake(const WallpaperJob& job, const SettingsSnapshot& stored, const QString& made,
                      const StagedMake& staged) {
    if (!IsOwnWallpaper(made, QtText(stored.Value(settings::kSaveFolder)), job.wallpaperFolder)) {
        return {};
    }
    RecordedMake make;
    make.files.push_back({});
    std::vector<ScreenFile> screens;
    for (const StagedFile& file : staged.files()) {
        const RecordedFile recorded{NativePath(file.path), file.identity};
        if (file.path == made) {
            make.files.front() = recorded;
        } else {
            make.files.push_back(recorded);
        }
        screens.push_back({{}, file.path});
    }
    if (screens.size() > 1) {
        // Written when a desktop that spans one picture takes the make; its
        // identity is learnt then.
        make.files.push_back({NativePath(SpanningPicturePath(screens)), std::nullopt});
    }
    const Result<> recorded = RecordMake(job.settings, stored, job.wallpaperFolder, make);
    return recorded ? QString() : recorded.error();
}

} // namespace

Result<MadeWallpaper> MakeWallpaperFile(const WallpaperJob& job, const QString& target,
                                        const ScreenPlan& plan, WallpaperNaming naming) {
    if (!BoxOverlapsPicture(job.box, job.picture.sizeInPixels())) {
        return Result<MadeWallpaper>::Failure(
            BoxOffPictureMessage(job.box, job.picture.sizeInPixels()));
    }
    if (const std::string problem = ScreenLimitProblem(plan.screens); !problem.empty()) {
        return Result<MadeWallpaper>::Failure(QtText(problem));
    }
    const SettingsStore& settings = job.settings;
    const auto making = settings.LockForMaking();
    if (!making) {
        return Result<MadeWallpaper>::Failure(MakingBusyMessage(settings));
    }
    const Result<FilePath> named = MakeTarget(target, plan, naming);
    if (!named) {
        return Result<MadeWallpaper>::Failure(named.error());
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

    StagedMake staged(naming == WallpaperNaming::AsGiven);
    std::vector<ScreenFile> screenFiles;
    const Result<FilePath> staging = StageMake(job, named->path, plan, stored, staged, screenFiles);
    if (!staging) {
        return Result<MadeWallpaper>::Failure(staging.error());
    }
    const QString& made = staging->path;
    // On record before the files take their names: a make killed in between
    // leaves nothing that is not either on record or swept away later.
    const QString unrecorded = RecordOwnMake(job, stored, made, staged);
    if (const Result<> committed = staged.Commit(); !committed) {
        return Result<MadeWallpaper>::Failure(committed.error());
    }

    QString picture;
    const bool recorded = settings.Update([&](SettingsEdit& edit) {
        const std::string last = edit.Value(settings::kLastMade);
        picture = QtText(edit.Value(settings::kLastPicture));
        edit.Set(settings::kLastMade, Utf8(made));
        if (!edit.Has(settings::kLastSet)) {
            // A config.ini from before the desktop's wallpaper was recorded:
            // the wallpaper made last may be the one it shows.
            edit.Set(settings::kLastSet, last);
        }
    });
    MadeWallpaper result{made, job.wallpaperFolder, recorded, std::move(screenFiles), unrecorded};
    if (unrecorded.isEmpty()) {
        if (!recorded) {
            picture = QtText(stored.Value(settings::kLastPicture));
        }
        if (const Result<> retired = RetireAfterMake(settings, made, {picture}); !retired) {
            result.unowned = retired.error();
        }
    }
    return result;
}

Result<> SetWallpaperAndRetire(const SettingsStore& settings, MadeWallpaper& made,
                               DesktopWallpaper& desktop) {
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
    // From here on the desktop may show it, whatever it answers: only a
    // later set that succeeds lets it go.
    MarkOffered(settings, made.path);
    const std::optional<WallpaperFit> fitBefore =
        made.screens.empty() ? std::nullopt : desktop.DesktopFit(QString());
    Result<> set = made.screens.empty() ? desktop.SetDesktopWallpaper(made.path)
                                        : desktop.SetScreenWallpapers(made.screens);
    if (!set) {
        return set;
    }
    if (made.screens.empty()) {
        RestoreFitBeforeSpan(settings, desktop);
    } else {
        RememberFitBeforeSpan(settings, fitBefore, desktop);
    }
    QString picture;
    made.recorded = settings.Update([&](SettingsEdit& edit) {
        picture = QtText(edit.Value(settings::kLastPicture));
        edit.Set(settings::kLastSet, Utf8(made.path));
    }) && made.recorded;
    if (picture.isEmpty()) {
        picture = QtText(settings.Read().Value(settings::kLastPicture));
    }
    if (made.unowned.isEmpty()) {
        if (const Result<> retired = RetireAfterSet(settings, made.path, {picture}); !retired) {
            made.unowned = retired.error();
        }
    }
    return set;
}
