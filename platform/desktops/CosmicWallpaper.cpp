#include "platform/desktops/CosmicWallpaper.h"

#include <QDir>

#include "platform/desktops/CosmicBackground.h"

using namespace Qt::StringLiterals;

CosmicWallpaper::CosmicWallpaper(QProcessEnvironment environment)
    : FamilyWallpaper(DesktopFamily::Cosmic), environment_(std::move(environment)) {}

Result<> CosmicWallpaper::Show(const QString& file) {
    // Where cosmic-config looks: $XDG_CONFIG_HOME when it is an absolute
    // path, else ~/.config (the dirs crate's config_dir).
    QString configHome = environment_.value(u"XDG_CONFIG_HOME"_s);
    if (!QDir::isAbsolutePath(configHome)) {
        const QString home = environment_.value(u"HOME"_s);
        if (!QDir::isAbsolutePath(home)) {
            return Result<>::Failure(u"未设置 HOME，找不到 COSMIC 的配置文件夹"_s);
        }
        configHome = QDir(home).filePath(u".config"_s);
    }
    return WriteCosmicBackground(configHome, file);
}
