#pragma once

#include <QString>

#include "platform/DesktopWallpaper.h"
#include "platform/Result.h"
#include "settings/SettingsStore.h"

// Whether the user asked for the wallpaper on the lock screen too ("basic"/
// "lockscreen").
bool LockScreenChosen(const SettingsSnapshot& stored);

// After the desktop took the wallpaper at path: shows it on the lock screen
// as well when the user asked for that and the desktop has a lock-screen
// picture, else does nothing and succeeds. A
// failure leaves the desktop's wallpaper as it is; the caller reports it as
// a warning (LockScreenNotSetMessage).
Result<> SetLockScreenAsChosen(const SettingsStore& settings, const QString& path,
                               DesktopWallpaper& desktop);

// The warning for a wallpaper that is on the desktop but not on the lock
// screen, with the reason.
QString LockScreenNotSetMessage(const QString& reason);
