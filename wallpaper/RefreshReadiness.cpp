#include "wallpaper/RefreshReadiness.h"

#include <QFileInfo>

#include "platform/FilePath.h"
#include "platform/ProgramRunner.h"
#include "platform/QtText.h"
#include "platform/desktops/DesktopFamilies.h"
#include "wallpaper/StoredWallpaper.h"

using namespace Qt::StringLiterals;

namespace {

// Whether a file can be made in folder: it is there and writable, or the
// nearest folder above it that is there is (make creates the rest).
bool CanSaveInto(const QString& folder) {
    QFileInfo info(folder);
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath()) {
            return false;
        }
        info = QFileInfo(parent);
    }
    return info.isDir() && FolderIsWritable(NativePath(info.absoluteFilePath()));
}

} // namespace

Result<> CheckRefreshCanRun(const SettingsSnapshot& stored, const SettingsLocation& location,
                            const QProcessEnvironment& session) {
    // The folder make --set saves into, decided as make decides it: the
    // chosen one, else an installed copy's wallpaper folder; a portable copy
    // that never had one chosen saves into its own.
    const QString chosen = QtText(stored.Value(settings::kSaveFolder));
    const QString target = UnattendedTarget(stored, location, u"orvanel.bmp"_s);
    if (target.isEmpty()) {
        return Result<>::Failure(
            u"保存墙纸的文件夹“%1”已不存在或是空的，每天的更新会因“没有可用的保存位置”而失败。"
            u"请先在 Orvanel 窗口中生成一次墙纸，选定保存墙纸的文件夹。"_s.arg(chosen));
    }
    const QString folder = QFileInfo(target).absolutePath();
    if (!CanSaveInto(folder)) {
        return Result<>::Failure(
            u"不能在文件夹“%1”中保存墙纸（没有写入权限）。"
            u"请先在 Orvanel 窗口中生成一次墙纸，选定一个可以写入的文件夹。"_s.arg(folder));
    }
    if (DetectDesktopFamily(session) == DesktopFamily::Unknown) {
        const QString named = session.value(u"XDG_CURRENT_DESKTOP"_s);
        return Result<>::Failure(
            u"不认识当前的桌面（XDG_CURRENT_DESKTOP：%1），也没有图形显示（WAYLAND_DISPLAY、"
            u"DISPLAY），每天的更新不知道怎样设置墙纸。请在桌面会话中开启。"_s.arg(
                named.isEmpty() ? u"未设置"_s : u"“"_s + named + u"”"_s));
    }
    QProcessRunner programs(session);
    if (const QString problem = DesktopToolProblem(session, programs); !problem.isEmpty()) {
        return Result<>::Failure(problem + u"请先安装或启动它，再开启每天自动更新。"_s);
    }
    return Result<>::Success();
}
