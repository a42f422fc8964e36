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
    } catch (const std::out_of_range&) {
        error = QStringLiteral("今天的日期超出了农历的计算范围（1900年1月31日至2050年1月22日）。");
    } catch (const std::exception& e) {
        error = QString::fromStdString(e.what());
    }
    // The drawing never stays on the picture, also when saving failed: the
    // window shows the picture's kept image.
    job.picture.Cls();
    if (!error.isEmpty()) {
        return {QString(), error};
    }

    const QString previous = QString::fromStdString(settings.ReadIniValue("pos", "lastsavedpic"));
    const QString previousCanonical = QFileInfo(previous).canonicalFilePath();
    if (previousCanonical.isEmpty() || previousCanonical != QFileInfo(target).canonicalFilePath()) {
        DeleteFileSilently(previous);
    }
    settings.WriteIniValue("pos", "lastsavedpic", Utf8(target));
    return {target, QString()};
}

QString GenerateWallpaper(bool silent, const WallpaperJob& job, const QString& programFolder,
                          OpenFile& dialog, Prompter& prompter, DesktopWallpaper& desktop) {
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

    const MadeWallpaper made = MakeWallpaperFile(job, target);
    if (made.path.isEmpty()) {
        prompter.Fail(QStringLiteral("生成失败！原因是：") + u'\n' + made.error);
        return {};
    }
    if (!silent) {
        const QString question = QStringLiteral("墙纸已生成在此目录下：") + QStringLiteral("\r\n") +
                                 made.path + QStringLiteral("\r\n\r\n") +
                                 QStringLiteral("是否现在就设置其为桌面背景？");
        if (prompter.AskYesNo(question)) {
            const WallpaperResult set = desktop.SetDesktopWallpaper(made.path);
            if (!set.ok) {
                prompter.Warn(WallpaperNotSetMessage(made.path, set.reason));
            }
        }
    }
    return made.path;
}

void GenerateAndSetWallpaper(const WallpaperJob& job, const QString& programFolder,
                             OpenFile& dialog, Prompter& prompter, DesktopWallpaper& desktop) {
    const QString path = GenerateWallpaper(true, job, programFolder, dialog, prompter, desktop);
    if (path.isEmpty()) {
        prompter.Warn(QStringLiteral("生成墙纸失败。"));
        return;
    }
    const WallpaperResult set = desktop.SetDesktopWallpaper(path);
    if (set.ok) {
        prompter.Inform(QStringLiteral("恭喜，已生成墙纸并设置完成！"));
    } else {
        prompter.Warn(WallpaperNotSetMessage(path, set.reason));
    }
}

QString WallpaperNotSetMessage(const QString& path, const QString& reason) {
    return QStringLiteral("墙纸文件已生成：") + u'\n' + path + QStringLiteral("\n\n") +
           QStringLiteral("但未能将其设置为桌面背景，原因是：") + u'\n' + reason;
}
