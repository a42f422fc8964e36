#include "platform/desktops/PcmanfmWallpaper.h"

using namespace Qt::StringLiterals;

PcmanfmWallpaper::PcmanfmWallpaper(DesktopFamily family, DesktopTools tools)
    : FamilyWallpaper(family),
      program_(family == DesktopFamily::Lxqt ? u"pcmanfm-qt"_s : u"pcmanfm"_s),
      tools_(std::move(tools)) {}

Result<> PcmanfmWallpaper::Show(const QString& file) {
    return tools_.Run(program_, {u"--set-wallpaper"_s, file});
}
