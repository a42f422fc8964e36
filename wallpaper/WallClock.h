#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

#include "engine/DateServices.h"

// The clock the daily refresh goes by: the local wall time, and an alarm
// that rings after a stretch of running time. Tests put in a clock they move
// by hand.
class WallClock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The local date and time now.
    virtual LocalDateTime Now() = 0;
    // Rings (alarm()) once `after` has passed, in place of an alarm set
    // before.
    virtual void SetAlarm(std::chrono::milliseconds after) = 0;

signals:
    void alarm();
};

// The system's clock, in the time zone the system has now: a zone changed
// while the program runs (a laptop that travelled) is taken up at the next
// reading, by the whole program.
class SystemWallClock final : public WallClock {
    Q_OBJECT
public:
    explicit SystemWallClock(QObject* parent = nullptr);
    LocalDateTime Now() override;
    void SetAlarm(std::chrono::milliseconds after) override;

private:
    QTimer timer_;
};
