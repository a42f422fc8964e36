#pragma once

#include <QString>

// A lock on a file that this process holds for as long as the object lives.
// The system lets go of it when the process ends in any way, a crash
// included, so a lock is never left behind; taking it writes nothing. The
// lock file must be a regular file of this user's own: a link in its place
// is never followed, and another user's file is never used.
class ProcessLock {
public:
    explicit ProcessLock(QString path);
    ~ProcessLock();
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;

    enum class Outcome {
        Taken,
        HeldElsewhere, // another process (or another lock object) holds it
        Foreign,       // a link, or not a file of this user's: left alone
        Failed,        // no such folder, no rights
    };
    // Takes the lock without waiting.
    Outcome TryLock();

private:
    QString path_;
    int fd_ = -1;
};
