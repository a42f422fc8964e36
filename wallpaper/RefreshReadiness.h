#pragma once

#include <QProcessEnvironment>

#include "platform/Result.h"
#include "settings/SettingsLocation.h"
#include "settings/SettingsStore.h"

// Whether the daily refresh, `orvanel-cli make --set` with these settings,
// could do its work in this session: it needs a folder to save into that it
// may write to (the folder chosen in the window, or the wallpaper folder
// while none was chosen), a desktop whose wallpaper Orvanel knows how to
// set (session: the variables of the session the refresh is turned on in)
// and the desktop's own tool for it (DesktopToolProblem).
// Turning the refresh on asks this first; a failure says, in Chinese, what
// to do first.
Result<> CheckRefreshCanRun(const SettingsSnapshot& stored, const SettingsLocation& location,
                            const QProcessEnvironment& session);
