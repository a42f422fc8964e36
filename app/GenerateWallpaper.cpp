#include "app/GenerateWallpaper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "app/Prompter.h"
#include "app/file_dialog/OpenFile.h"
#include "app/settings_store/SettingsStore.h"
#include "platform/DesktopWallpaper.h"
#include "platform/PictureFile.h"
#include "platform/QImageSurface.h"
#include "render/DrawCalendar.h"

namespace {

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// Whether every day of the month has a lunar date: the tables run from
// 1900-01-31 to 2050-01-22, so January 1900 and January 2050 fall short.
bool MonthHasLunarDates(std::chrono::year_month_day day) {
    using namespace std::chrono;
    const year_month month = day.year() / day.month();
    return sys_days{month / 1} >= sys_days{1900y / January / 31d} &&
           sys_days{month / last} <= sys_days{2050y / January / 22d};
}

BoxMetrics MetricsOf(const BoxTwips& box) {
    return BoxMetrics{
        box.left, box.top, box.width, box.height, InnerTwips(box.width), InnerTwips(box.height)};
}

// The file dialog's answer: the target the user picked, or "" on cancel.
QString AskForTarget(const QString& programFolder, const QString& fileName, OpenFile& dialog) {
    const QString folder = QDir(programFolder).filePath(QStringLiteral("wp"));
    QDir().mkpath(folder); // a folder we cannot make just means the dialog opens elsewhere
    dialog.DialogTitle = QStringLiteral("保存生成的墙纸");
    dialog.DialogInitDir = folder;
    dialog.DialogFilter = {{QStringLiteral("*.bmp"), QStringLiteral("*.bmp")}};
    dialog.DialogFileName = fileName;
    dialog.ShowOpenFileDialog();
    return dialog.DialogFileName;
}

} // namespace

QString SuggestedFileName(const LocalDateTime& now) {
    return QStringLiteral("%1%2%3%4%5%6.bmp")
        .arg(int(now.date.year()))
        .arg(unsigned(now.date.month()))
        .arg(unsigned(now.date.day()))
        .arg(now.hour)
        .arg(now.minute)
        .arg(now.second);
}

void DeleteFileSilently(const QString& path) {
    if (!path.isEmpty()) {
        QFile::remove(path);
    }
}

QString SaveDirTarget(const SettingsStore& settings, const QString& fileName) {
    const QString saveDir = QString::fromStdString(settings.ReadIniValue("basic", "saveDir"));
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

MadeWallpaper MakeWallpaperFile(const WallpaperJob& job, const QString& target) {
    const SettingsStore& settings = job.settings;
    settings.WriteIniValue("pos", "x", NumberText(job.box.left));
    settings.WriteIniValue("pos", "y", NumberText(job.box.top));
    settings.WriteIniValue("pos", "width", NumberText(job.box.width));
    settings.WriteIniValue("pos", "height", NumberText(job.box.height));
    if (!job.chosenPicturePath.isEmpty()) {
        settings.WriteIniValue("pos", "lastPic", Utf8(job.chosenPicturePath));
    }

    QString error;
    try {
        DrawCalendar(job.picture, job.measurer, MetricsOf(job.box), settings, job.now.date);
        error = SaveBmp(job.picture.image(), target);
    } catch (const std::exception& e) {
        error = MonthHasLunarDates(job.now.date)
                    ? QString::fromStdString(e.what())
                    : QStringLiteral("本月有日期超出了农历的计算范围"
                                     "（1900年1月31日至2050年1月22日）。");
    }
    // The drawing never stays on the picture, also when saving failed: the
    // window shows the picture's kept image.
    job.picture.Cls();
    if (!error.isEmpty()) {
        return {QString(), error, QString()};
    }

    const QString previous = QString::fromStdString(settings.ReadIniValue("pos", "lastsavedpic"));
    settings.WriteIniValue("pos", "lastsavedpic", Utf8(target));
    return {target, QString(), previous};
}

void RetirePreviousWallpaper(const SettingsStore& settings, const MadeWallpaper& made) {
    const QString previous = QFileInfo(made.previous).canonicalFilePath();
    if (previous.isEmpty()) {
        return; // gone already, or never made
    }
    // Never the file just written (the same name within one second, or the
    // user picked the previous file), and never the picture the wallpaper is
    // drawn on (the user may have chosen an earlier wallpaper as background).
    const QString picture = QString::fromStdString(settings.ReadIniValue("pos", "lastPic"));
    if (previous == QFileInfo(made.path).canonicalFilePath() ||
        previous == QFileInfo(picture).canonicalFilePath()) {
        return;
    }
    DeleteFileSilently(made.previous);
}

namespace {

// Sets the new wallpaper on the desktop. Only once the desktop shows it may
// the previous one go: desktops here read the file itself, not a copy, and
// one that still shows the old file would lose its background.
WallpaperResult SetAndRetire(const SettingsStore& settings, const MadeWallpaper& made,
                             DesktopWallpaper& desktop) {
    const WallpaperResult set = desktop.SetDesktopWallpaper(made.path);
    if (set.ok) {
        RetirePreviousWallpaper(settings, made);
    }
    return set;
}

// GenerateWallpaper up to the file made, with what is needed to set it.
MadeWallpaper GenerateWallpaperFile(const WallpaperJob& job, const QString& programFolder,
                                    OpenFile& dialog, Prompter& prompter) {
    const QString fileName = SuggestedFileName(job.now);
    QString target = SaveDirTarget(job.settings, fileName);
    if (target.isEmpty()) {
        target = AskForTarget(programFolder, fileName, dialog);
        if (target.isEmpty()) {
            return {};
        }
        const QString folder = target.left(target.lastIndexOf(u'/') + 1);
        job.settings.WriteIniValue("basic", "saveDir", Utf8(folder));
    }

    MadeWallpaper made = MakeWallpaperFile(job, target);
    if (made.path.isEmpty()) {
        prompter.Fail(QStringLiteral("生成失败！原因是：") + u'\n' + made.error);
    }
    return made;
}

} // namespace

QString GenerateWallpaper(bool silent, const WallpaperJob& job, const QString& programFolder,
                          OpenFile& dialog, Prompter& prompter, DesktopWallpaper& desktop) {
    const MadeWallpaper made = GenerateWallpaperFile(job, programFolder, dialog, prompter);
    if (made.path.isEmpty() || silent) {
        return made.path;
    }
    const QString question = QStringLiteral("墙纸已生成在此目录下：") + QStringLiteral("\r\n") +
                             made.path + QStringLiteral("\r\n\r\n") +
                             QStringLiteral("是否现在就设置其为桌面背景？");
    if (prompter.AskYesNo(question)) {
        const WallpaperResult set = SetAndRetire(job.settings, made, desktop);
        if (!set.ok) {
            prompter.Warn(WallpaperNotSetMessage(made.path, set.reason));
        }
    }
    return made.path;
}

void GenerateAndSetWallpaper(const WallpaperJob& job, const QString& programFolder,
                             OpenFile& dialog, Prompter& prompter, DesktopWallpaper& desktop) {
    const MadeWallpaper made = GenerateWallpaperFile(job, programFolder, dialog, prompter);
    if (made.path.isEmpty()) {
        prompter.Warn(QStringLiteral("生成墙纸失败。"));
        return;
    }
    const WallpaperResult set = SetAndRetire(job.settings, made, desktop);
    if (set.ok) {
        prompter.Inform(QStringLiteral("恭喜，已生成墙纸并设置完成！"));
    } else {
        prompter.Warn(WallpaperNotSetMessage(made.path, set.reason));
    }
}

QString WallpaperNotSetMessage(const QString& path, const QString& reason) {
    return QStringLiteral("墙纸文件已生成：") + u'\n' + path + QStringLiteral("\n\n") +
           QStringLiteral("但未能将其设置为桌面背景，原因是：") + u'\n' + reason;
}
