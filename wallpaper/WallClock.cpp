#include "wallpaper/WallClock.h"

#include <ctime>

SystemWallClock::SystemWallClock(QObject* parent) : WallClock(parent) {
    timer_.setSingleShot(true);
    // A coarse timer may be late by 5 % of its interval: minutes at midnight.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &WallClock::alarm);
}

LocalDateTime SystemWallClock::Now() {
    // The C library reads the zone once and keeps it; tzset() has it look
    // at /etc/localtime (and TZ) again, so a changed zone counts from now on.
    ::tzset();
    return LocalNow();
}

void SystemWallClock::SetAlarm(std::chrono::milliseconds after) {
    timer_.start(after);
}
