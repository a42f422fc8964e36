#pragma once

#include <optional>

#include "base/WallpaperFit.h"
#include "settings/SettingsStore.h"

class DesktopWallpaper;

// The one place Orvanel changes how the desktop fits its wallpaper: a
// desktop that spans one picture over all monitors (GNOME, Cinnamon, MATE)
// is set to do so when it gets a file for each monitor. The user's own fit
// from before is kept in config.ini ("screens"/"fitbefore") and put back as
// soon as one picture for all monitors is set again (wallpapers for each
// monitor turned off, or no monitor known): a single picture spanned over
// all monitors is never what either wanted.

// After a set of one file for each monitor: when the desktop now spans the
// picture and `before` (its fit read just before the set) did not, `before`
// is recorded, unless a fit is on record already (it is the user's, from
// before the first such set).
void RememberFitBeforeSpan(const SettingsStore& settings, std::optional<WallpaperFit> before,
                           DesktopWallpaper& desktop);

// After a set of one picture for all monitors: the fit on record, if any, is
// put back where the desktop still spans the picture, and the record goes
// once the desktop no longer spans it. A failure is let go: the record
// stays for the next set.
void RestoreFitBeforeSpan(const SettingsStore& settings, DesktopWallpaper& desktop);
