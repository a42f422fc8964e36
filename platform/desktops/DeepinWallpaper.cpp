#include "platform/desktops/DeepinWallpaper.h"

#include "platform/desktops/DesktopTools.h"

using namespace Qt::StringLiterals;

DeepinWallpaper::DeepinWallpaper(std::unique_ptr<DeepinDaemons> daemons)
    : FamilyWallpaper(DesktopFamily::Deepin), daemons_(std::move(daemons)) {}

Result<> DeepinWallpaper::Show(const QString& file) {
    return ShowEach({{QString(), file}});
}

Result<> DeepinWallpaper::ShowEach(const std::vector<ScreenFile>& files) {
    // One file without a monitor: every monitor.
    const bool everyMonitor = files.size() == 1 && files.front().screen.isEmpty();
    QStringList reasons;
    for (const DeepinDaemon* daemon : {&kDeepin23, &kDeepin20}) {
        const QString version = QString::fromLatin1(daemon->version);
        const Result<QStringList> monitors = daemons_->ListOutputNames(*daemon);
        if (!monitors) {
            reasons << u"Deepin %1：%2"_s.arg(version, monitors.error());
            continue;
        }
        if (monitors->isEmpty()) {
            reasons << u"Deepin %1：显示服务没有列出任何显示器"_s.arg(version);
            continue;
        }
        // The appearance daemon takes a path or a file URI and decodes a
        // URI (go-lib utils.DecodeURI); the fully encoded URI carries any
        // file name.
        std::vector<ScreenFile> shown;
        if (everyMonitor) {
            for (const QString& monitor : *monitors) {
                shown.push_back({monitor, files.front().path});
            }
        } else {
            shown = files;
        }
        Result<> all = Result<>::Success();
        for (const ScreenFile& each : shown) {
            const Result<> set =
                monitors->contains(each.screen)
                    ? daemons_->SetMonitorBackground(*daemon, each.screen,
                                                     WallpaperFileUri(each.path))
                    : Result<>::Failure(u"显示服务没有列出这台显示器"_s);
            if (all && !set) {
                all = Result<>::Failure(u"显示器 %1：%2"_s.arg(each.screen, set.error()));
            }
        }
        if (all) {
            return all;
        }
        reasons << u"Deepin %1：%2"_s.arg(version, all.error());
    }
    return Result<>::Failure(reasons.join(u"；"_s));
}

Result<> DeepinWallpaper::ShowOnLockScreen(const QString& file) {
    const QString uri = WallpaperFileUri(file);
    QStringList reasons;
    for (const DeepinDaemon* daemon : {&kDeepin23, &kDeepin20}) {
        const Result<> set = daemons_->SetGreeterBackground(*daemon, uri);
        if (set) {
            return set;
        }
        reasons << u"Deepin %1：%2"_s.arg(QString::fromLatin1(daemon->version), set.error());
    }
    return Result<>::Failure(reasons.join(u"；"_s));
}
