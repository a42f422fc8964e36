#include "wallpaper/RefreshScheduler.h"

#include <algorithm>

#include "platform/ResumeNotifier.h"
#include "wallpaper/WallClock.h"

using namespace std::chrono;

namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

// A little past midnight, so that the reading is on the new date even with a
// timer that rings to the millisecond.
constexpr milliseconds kPastMidnight{200};

} // namespace

RefreshScheduler::RefreshScheduler(WallClock& clock, ResumeNotifier* resume, Refresh refresh,
                                   QObject* parent)
    : QObject(parent), clock_(clock), refresh_(std::move(refresh)) {
    connect(&clock_, &WallClock::alarm, this, &RefreshScheduler::Look);
    if (resume != nullptr) {
        connect(resume, &ResumeNotifier::resumed, this, &RefreshScheduler::Look);
    }
}

void RefreshScheduler::Start() {
    const LocalDateTime now = clock_.Now();
    day_ = now.date;
    started_ = true;
    SetAlarm(now);
}

void RefreshScheduler::Look() {
    if (!started_) {
        return;
    }
    const LocalDateTime now = clock_.Now();
    if (now.date != day_) {
        day_ = now.date;
        refresh_(now);
        emit dayChanged();
    }
    SetAlarm(now);
}

void RefreshScheduler::SetAlarm(const LocalDateTime& now) {
    const int secondsToday = now.hour * 3600 + now.minute * 60 + now.second; // [0, 86400]
    const milliseconds toMidnight = seconds(std::max(1, kSecondsPerDay - secondsToday));
    clock_.SetAlarm(std::min<milliseconds>(toMidnight + kPastMidnight, kLookInterval));
}
