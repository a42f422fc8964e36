#pragma once

#include <QObject>

// Tells when the machine wakes from suspend or hibernation. The clock has
// moved on meanwhile, while timers based on the running time have not.
class ResumeNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void resumed();
};

// Listens on the system bus for logind's PrepareForSleep(false), which it
// sends once the machine is awake again. Without a system bus or logind it
// never says anything; nothing else depends on it.
class LogindResumeNotifier final : public ResumeNotifier {
    Q_OBJECT
public:
    explicit LogindResumeNotifier(QObject* parent = nullptr);

private slots:
    void OnPrepareForSleep(bool goingToSleep);
};
