/*
 * Sets the wallpaper on wlroots compositors with a running swww daemon, or else by starting
 * swaybg, and reports both reasons when neither works. Show goes through ShowEach as one file with
 * no monitor name, which means every output.
 */
#include "platform/desktops/WlrootsWallpaper.h"

#include <QDir>

#include "platform/desktops/SwaybgLauncher.h"
#include "platform/desktops/Swww.h"

using namespace Qt::StringLiterals;

WlrootsWallpaper::WlrootsWallpaper(DesktopTools tools, QProcessEnvironment environment,
                                   std::chrono::milliseconds swaybgSettleTime)
    : FamilyWallpaper(DesktopFamily::Wlroots), tools_(std::move(tools)),
      environment_(std::move(environment)), swaybgSettleTime_(swaybgSettleTime) {}

Result<> WlrootsWallpaper::Show(const QString& file) {
    return ShowEach({{QString(), file}});
}

Result<> WlrootsWallpaper::ShowEach(const std::vector<ScreenFile>& files) {
    // One file without a monitor: every output.
    const bool everyOutput = files.size() == 1 && files.front().screen.isEmpty();
    const Result<> swwwDaemon = AskSwwwDaemon(tools_);
    // swww is used only when its daemon answers the query. A failure of swww after that is
    // returned as it is, without trying swaybg.
    if (swwwDaemon) {
        return everyOutput ? ShowWithSwww(tools_, files.front().path)
                           : ShowEachWithSwww(tools_, files);
    }
    const Result<> viaSwaybg = ShowWithSwaybg(files);
    if (viaSwaybg) {
        return viaSwaybg;
    }
    return Result<>::Failure(u"swww：%1；swaybg：%2"_s.arg(swwwDaemon.error(), viaSwaybg.error()));
}

Result<> WlrootsWallpaper::ShowWithSwaybg(const std::vector<ScreenFile>& files) {
    // The record of the running swaybg is kept under this directory. A relative or empty value is
    // refused, so the record never lands in the working directory.
    const QString runtimeDir = environment_.value(u"XDG_RUNTIME_DIR"_s);
    if (!QDir::isAbsolutePath(runtimeDir)) {
        return Result<>::Failure(u"未设置 XDG_RUNTIME_DIR，无法记录 swaybg 进程以便下次替换"_s);
    }
    // One record per Wayland display; the name may be a socket path.
    QString display = environment_.value(u"WAYLAND_DISPLAY"_s, u"wayland-0"_s);
    // For example, a display of "/run/x/wayland-1" gives the record name
    // swaybg-_run_x_wayland-1.pid.
    display.replace(u'/', u'_');
    // A fresh launcher is made on each call. The only state carried from one call to the next is
    // the record file.
    SwaybgLauncher launcher(tools_.programs(),
                            QDir(runtimeDir).filePath(u"orvanel/swaybg-%1.pid"_s.arg(display)),
                            swaybgSettleTime_);
    const bool everyOutput = files.size() == 1 && files.front().screen.isEmpty();
    return everyOutput ? launcher.Show(files.front().path) : launcher.ShowEach(files);
}
