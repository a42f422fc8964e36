#pragma once

#include <QImage>
#include <QString>

#include "platform/Result.h"
#include "settings/SettingsStore.h"

// The 1680 x 1050 background picture the program carries, shown until the
// user picks one of their own.
QImage BuiltInPicture();

// The picture an unattended make draws on: the one chosen last
// ("pos"/"lastPic"), or the built-in one while none was chosen. A chosen
// picture that cannot be used (on a drive that is not mounted, deleted,
// damaged, too large) is a failure that names it: a wallpaper quietly made
// on another picture would replace the user's. Exactly one picture is
// decoded.
Result<QImage> StoredPicture(const SettingsSnapshot& settings);

// The picture the window comes up with: StoredPicture, else the built-in
// one, and `problem` (when given) says why the chosen one is not shown.
QImage StartPicture(const SettingsSnapshot& settings, QString* problem = nullptr);
