#include "platform/desktops/FamilyWallpaper.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

Result<> FamilyWallpaper::SetDesktopWallpaper(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        return Result<>::Failure(u"墙纸文件“%1”不存在。"_s.arg(path));
    }
    const Result<> shown = Show(info.absoluteFilePath());
    if (shown) {
        return shown;
    }
    if (family_ == DesktopFamily::Unknown) {
        return Result<>::Failure(
            u"无法识别当前的桌面环境，未能设置墙纸。已尝试：%1"_s.arg(shown.error()));
    }
    return Result<>::Failure(
        u"在 %1 桌面上设置墙纸失败：%2"_s.arg(DesktopFamilyName(family_), shown.error()));
}
