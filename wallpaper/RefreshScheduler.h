#pragma once

#include <QObject>
#include <chrono>
#include <functional>

#include "engine/DateServices.h"

class ResumeNotifier;
class WallClock;

// Notices when the local date changes while the program runs, and then has
// the wallpaper made again for the new day.
//
// The date changes at midnight, but also when the machine sleeps past
// midnight, when the clock is set or the time zone changes. Timers run on
// the machine's running time, which stands still during sleep and does not
// follow the wall clock; so the clock is looked at again every minute (and
// at the moment midnight is due, and at once after a resume), and any
// reading on another date than the one before counts as a new day, forwards
// or backwards.
class RefreshScheduler : public QObject {
    Q_OBJECT
public:
    // What a new day does, with the moment it was noticed.
    using Refresh = std::function<void(const LocalDateTime& now)>;

    static constexpr std::chrono::seconds kLookInterval{60};

    // resume may be null.
    RefreshScheduler(WallClock& clock, ResumeNotifier* resume, Refresh refresh,
                     QObject* parent = nullptr);

    // Takes the first reading (today needs nothing) and sets the alarm.
    void Start();

signals:
    // The date changed, after the refresh: previews of today redraw.
    void dayChanged();

private:
    void Look();
    void SetAlarm(const LocalDateTime& now);

    WallClock& clock_;
    Refresh refresh_;
    std::chrono::year_month_day day_{};
    bool started_ = false;
};
