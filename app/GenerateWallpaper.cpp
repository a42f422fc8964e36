#include "app/GenerateWallpaper.h"

#include <QDir>
#include <QFileInfo>

#include "app/Prompter.h"
#include "app/file_dialog/OpenFile.h"
#include "platform/DesktopWallpaper.h"
#include "platform/QImageSurface.h"
#include "platform/QtText.h"
#include "wallpaper/LockScreen.h"

using namespace Qt::StringLiterals;

namespace {

// The file dialog's answer: the target the user picked, or "" on cancel. It
// opens in the folder wallpapers went to before when that still exists, else
// in the wallpaper folder of the settings' location.
QString AskForTarget(const WallpaperJob& job, const SettingsLocation& location,
                     const QString& fileName, OpenFile& dialog) {
    const QString saveDir = QtText(job.settings.Read().Value(settings::kSaveFolder));
    dialog.DialogMode = OpenFile::Mode::Save;
    dialog.DialogTitle = u"保存生成的墙纸"_s;
    dialog.DialogInitDir = !saveDir.isEmpty() && QDir(saveDir).exists()
                               ? QDir(saveDir).absolutePath()
                               : WallpaperFolder(location);
    // The kind the suggested name has; the name the user gives decides.
    const QString pattern = u"*."_s + QFileInfo(fileName).suffix();
    dialog.DialogFilter = {{pattern, pattern}};
    dialog.DialogFileName = fileName;
    dialog.ShowOpenFileDialog();
    return dialog.DialogFileName;
}

// GenerateWallpaper up to the file made, with what is needed to set it; no
// path when the user cancelled or the making failed (and was reported).
std::optional<MadeWallpaper> GenerateWallpaperFile(const WallpaperJob& job,
                                                   const SettingsLocation& location,
                                                   OpenFile& dialog, Prompter& prompter,
                                                   const ScreenPlan& plan) {
    // A box that lies wholly off the picture would give a wallpaper without
    // a calendar: the user hears so before being asked for a file.
    if (!BoxOverlapsPicture(job.box, job.picture.sizeInPixels())) {
        prompter.Warn(BoxOffPictureMessage(job.box, job.picture.sizeInPixels()) + u'\n' +
                      u"请把日历框拖回图片上，或在右键菜单中选择“重置日历位置”。"_s);
        return std::nullopt;
    }
    const QString fileName = SuggestedFileName(job.now, ReadWallpaperFormat(job.settings.Read()));
    QString target = SaveDirTarget(job.settings.Read(), fileName);
    // A name made from the time never takes an existing file's; one the
    // user typed in the dialog replaces the file the dialog asked about.
    WallpaperNaming naming = WallpaperNaming::Fresh;
    if (target.isEmpty()) {
        naming = WallpaperNaming::AsGiven;
        target = AskForTarget(job, location, fileName, dialog);
        if (target.isEmpty()) {
            return std::nullopt;
        }
        const QString folder = target.left(target.lastIndexOf(u'/') + 1);
        job.settings.WriteIniValues({{settings::kSaveFolder, Utf8(folder)}});
    }

    Result<MadeWallpaper> made = MakeWallpaperFile(job, target, plan, naming);
    if (!made) {
        prompter.Fail(u"生成失败！原因是："_s + u'\n' + made.error());
        return std::nullopt;
    }
    return std::move(made).value();
}

// The plan, when the desktop takes a picture for each monitor; else none,
// and `note` says why there is one file.
ScreenPlan PlanForDesktop(const ScreenPlan& plan, DesktopWallpaper& desktop, QString& note) {
    if (plan.empty() || desktop.SetsEachScreen()) {
        return plan;
    }
    note = NoScreenWallpapersMessage() + u"已生成一个适用于所有显示器的墙纸。"_s;
    return {};
}

// What the user is told, with a note (on per-monitor wallpapers, on files
// that could not be recorded) if any.
QString WithNote(const QString& text, const QString& note) {
    return note.isEmpty() ? text : text.isEmpty() ? note : text + u"\n\n"_s + note;
}

} // namespace

QString GenerateWallpaper(bool silent, const WallpaperJob& job, const SettingsLocation& location,
                          OpenFile& dialog, Prompter& prompter, DesktopWallpaper& desktop,
                          const ScreenPlan& plan) {
    QString note;
    std::optional<MadeWallpaper> made = GenerateWallpaperFile(
        job, location, dialog, prompter, PlanForDesktop(plan, desktop, note));
    if (!made || silent) {
        return made ? made->path : QString();
    }
    const QString unowned = made->unowned;
    QString files = made->path;
    if (!made->screens.empty()) {
        files.clear();
        for (const ScreenFile& file : made->screens) {
            files += (files.isEmpty() ? u""_s : u"\r\n"_s) + file.screen + u"："_s + file.path;
        }
    }
    const QString question =
        WithNote(u"墙纸已生成在此目录下："_s + u"\r\n"_s + files + u"\r\n\r\n"_s +
                     u"是否现在就设置其为桌面背景？"_s,
                 WithNote(note, unowned));
    if (prompter.AskYesNo(question)) {
        const Result<> set = SetWallpaperAndRetire(job.settings, *made, desktop);
        if (!set) {
            prompter.Warn(WallpaperNotSetMessage(made->path, set.error()));
        } else if (const Result<> locked = SetLockScreenAsChosen(job.settings, made->path, desktop);
                   !locked) {
            prompter.Warn(LockScreenNotSetMessage(locked.error()));
        } else if (unowned.isEmpty() && !made->unowned.isEmpty()) {
            prompter.Warn(made->unowned);
        }
    }
    return made->path;
}

void GenerateAndSetWallpaper(const WallpaperJob& job, const SettingsLocation& location,
                             OpenFile& dialog, Prompter& prompter, DesktopWallpaper& desktop,
                             const ScreenPlan& plan) {
    QString note;
    std::optional<MadeWallpaper> made = GenerateWallpaperFile(
        job, location, dialog, prompter, PlanForDesktop(plan, desktop, note));
    if (!made) {
        prompter.Warn(u"生成墙纸失败。"_s);
        return;
    }
    const Result<> set = SetWallpaperAndRetire(job.settings, *made, desktop);
    if (set) {
        // The wallpaper stays on the desktop whatever the lock screen says.
        const Result<> locked = SetLockScreenAsChosen(job.settings, made->path, desktop);
        if (locked) {
            prompter.Inform(
                WithNote(u"恭喜，已生成墙纸并设置完成！"_s, WithNote(note, made->unowned)));
        } else {
            prompter.Warn(LockScreenNotSetMessage(locked.error()));
        }
    } else {
        prompter.Warn(WallpaperNotSetMessage(made->path, set.error()));
    }
}

QString WallpaperNotSetMessage(const QString& path, const QString& reason) {
    return u"墙纸文件已生成："_s + u'\n' + path + u"\n\n"_s +
           u"但未能将其设置为桌面背景，原因是："_s + u'\n' + reason;
}
