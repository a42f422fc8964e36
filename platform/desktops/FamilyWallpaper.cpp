/*
 * Carries out the checks that every family's setter shares. Each public setter first rejects what
 * the family says it cannot do. It then checks that each path names an existing file, makes the
 * path absolute and hands it to the family's virtual Show, ShowOnLockScreen or ShowEach. A success
 * passes through unchanged, and a failure is wrapped with the desktop's name. The base
 * ShowOnLockScreen and ShowEach only fail, so those setters succeed only in a family that
 * overrides them.
 */
#include "platform/desktops/FamilyWallpaper.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// An empty path fails before QFileInfo is consulted. A missing path or a directory fails too, with
// the path quoted in the message.
Result<> ExistingFile(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return Result<>::Failure(u"墙纸文件“%1”不存在。"_s.arg(path));
    }
    return Result<>::Success();
}

} // namespace

Result<> FamilyWallpaper::SetDesktopWallpaper(const QString& path) {
    if (Result<> exists = ExistingFile(path); !exists) {
        return exists;
    }
    const QFileInfo info(path);
    // Show gets the path resolved against the current folder, so a relative name such as
    // pics/a.png reaches the desktop as a full path.
    const Result<> shown = Show(info.absoluteFilePath());
    if (shown) {
        return shown;
    }
    // An Unknown family has no name to put in front, so Show's error is given on its own as what
    // was tried.
    if (family_ == DesktopFamily::Unknown) {
        return Result<>::Failure(
            u"无法识别当前的桌面环境，未能设置墙纸。已尝试：%1"_s.arg(shown.error()));
    }
    return Result<>::Failure(
        u"在 %1 桌面上设置墙纸失败：%2"_s.arg(DesktopFamilyName(family_), shown.error()));
}

Result<> FamilyWallpaper::SetLockScreen(const QString& path) {
    // The capability check comes before the file check, so a family without a lock-screen picture
    // fails even for a missing file.
    if (!HasLockScreenSetting()) {
        return Result<>::Failure(u"%1 桌面没有可由本程序设置的锁屏背景。"_s.arg(
            DesktopFamilyName(family_)));
    }
    if (Result<> exists = ExistingFile(path); !exists) {
        return exists;
    }
    const Result<> shown = ShowOnLockScreen(QFileInfo(path).absoluteFilePath());
    if (shown) {
        return shown;
    }
    return Result<>::Failure(
        u"在 %1 桌面上设置锁屏背景失败：%2"_s.arg(DesktopFamilyName(family_), shown.error()));
}

Result<> FamilyWallpaper::SetScreenWallpapers(const std::vector<ScreenFile>& files) {
    if (!SetsEachScreen()) {
        return Result<>::Failure(u"%1 桌面不能为每个显示器分别设置墙纸。"_s.arg(
            DesktopFamilyName(family_)));
    }
    std::vector<ScreenFile> absolute;
    // The first missing file stops the whole call before anything is shown. An empty list goes
    // straight to ShowEach.
    for (const ScreenFile& file : files) {
        if (Result<> exists = ExistingFile(file.path); !exists) {
            return exists;
        }
        ScreenFile made = file;
        made.path = QFileInfo(file.path).absoluteFilePath();
        absolute.push_back(made);
    }
    const Result<> shown = ShowEach(absolute);
    if (shown) {
        return shown;
    }
    return Result<>::Failure(
        u"在 %1 桌面上为各个显示器设置墙纸失败：%2"_s.arg(DesktopFamilyName(family_), shown.error()));
}

// Fails with the shared message. It is reached only when a family reports SetsEachScreen without
// overriding this.
Result<> FamilyWallpaper::ShowEach(const std::vector<ScreenFile>& files) {
    (void)files;
    return Result<>::Failure(NoScreenWallpapersMessage());
}

Result<> FamilyWallpaper::ShowOnLockScreen(const QString& file) {
    (void)file;
    return Result<>::Failure(NoLockScreenSettingMessage());
}
