#pragma once

#include <QImage>

#include "settings/SettingsStore.h"

// The 1680 x 1050 background picture the program carries, shown until the
// user picks one of their own.
QImage BuiltInPicture();

// The picture a wallpaper is made on at start: the one chosen last
// ("pos"/"lastPic") when it still loads, else the built-in one. Exactly one
// picture is decoded.
QImage StartPicture(const SettingsSnapshot& settings);
