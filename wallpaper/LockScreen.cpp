#include "wallpaper/LockScreen.h"

using namespace Qt::StringLiterals;

bool LockScreenChosen(const SettingsSnapshot& stored) {
    return stored.Value(settings::kLockScreen) == "1";
}

Result<> SetLockScreenAsChosen(const SettingsStore& settings, const QString& path,
                               DesktopWallpaper& desktop) {
    // A desktop without a lock-screen picture gets nothing written; the
    // settings dialog says so beside the choice.
    if (!LockScreenChosen(settings.Read()) || !desktop.HasLockScreenSetting()) {
        return Result<>::Success();
    }
    return desktop.SetLockScreen(path);
}

QString LockScreenNotSetMessage(const QString& reason) {
    return u"墙纸已设置为桌面背景，但未能同时设为锁屏背景，原因是："_s + u'\n' + reason;
}
