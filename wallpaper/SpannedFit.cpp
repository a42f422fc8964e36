/*
 * Records the user's fit when a per-monitor set leaves the desktop spanning, and puts it back
 * after a single-picture set; config.ini's fitbefore entry is their only shared state.
 */
#include "wallpaper/SpannedFit.h"

#include <QString>

#include "platform/DesktopWallpaper.h"

namespace {

bool Spans(std::optional<WallpaperFit> fit) {
    return fit && IsSpanningFit(*fit);
}

} // namespace

void RememberFitBeforeSpan(const SettingsStore& settings, std::optional<WallpaperFit> before,
                           DesktopWallpaper& desktop) {
    if (!before || Spans(before) || !Spans(desktop.DesktopFit(QString()))) {
        return;
    }
    settings.Update([&](SettingsEdit& edit) {
        // Checked inside the edit, so a fit already on record is never overwritten.
        if (edit.Value(settings::kFitBeforeSpan).empty()) {
            edit.Set(settings::kFitBeforeSpan, FitName(*before));
        }
    });
}

void RestoreFitBeforeSpan(const SettingsStore& settings, DesktopWallpaper& desktop) {
    const std::optional<WallpaperFit> recorded =
        FitNamed(settings.Read().Value(settings::kFitBeforeSpan));
    if (!recorded) {
        return;
    }
    // A failed set returns with the record kept; a desktop that no longer spans clears it without
    // any set.
    if (Spans(desktop.DesktopFit(QString())) && !desktop.SetDesktopFit(*recorded)) {
        return;
    }
    settings.WriteIniValues({{settings::kFitBeforeSpan, ""}});
}
