#include "wallpaper/WallpaperRefresh.h"

#include <QTimer>

#include "platform/ResumeNotifier.h"
#include "wallpaper/RefreshScheduler.h"
#include "wallpaper/RestDaysFeed.h"
#include "wallpaper/StoredWallpaper.h"
#include "wallpaper/WallClock.h"

namespace {

constexpr std::chrono::seconds kStartDelay{2};

} // namespace

WallpaperRefresh::WallpaperRefresh(SettingsStore settings, SettingsLocation location,
                                   DesktopWallpaper& desktop, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), location_(std::move(location)),
      desktop_(desktop) {
    QTimer::singleShot(kStartDelay, this, &WallpaperRefresh::Start);
}

WallpaperRefresh::~WallpaperRefresh() = default;

void WallpaperRefresh::Start() {
    clock_ = new SystemWallClock(this);
    auto* resume = new LogindResumeNotifier(this);
    scheduler_ = new RefreshScheduler(
        *clock_, resume,
        [this](const LocalDateTime& now) {
            // The holiday feed first, when one is subscribed and due: a
            // schedule announced since goes into the new day's drawing. Its
            // outcome is recorded, never shown.
            (void)UpdateRestDaysFeedIfDue(settings_, now);
            RefreshLastSetWallpaper(settings_, location_, desktop_, now);
        },
        this);
    connect(scheduler_, &RefreshScheduler::dayChanged, this, &WallpaperRefresh::dayChanged);
    scheduler_->Start();
}
