#pragma once

#include <QString>
#include <chrono>
#include <optional>

#include "platform/DesktopWallpaper.h"
#include "platform/ProgramRunner.h"
#include "platform/Result.h"

// A process as the kernel knows it: its id and its start time (clock ticks
// after boot, /proc/PID/stat field 22). A process id alone may be handed to
// another process once the first has ended; the pair names one process for
// good.
struct ProcessStamp {
    qint64 pid = 0;
    quint64 startTime = 0;
};

// pid as a running (not defunct) process of the current user whose name, as
// /proc gives it, is name; nothing otherwise.
std::optional<ProcessStamp> RunningProcessNamed(qint64 pid, const QString& name);

// swaybg draws the background for as long as it runs, so it is started
// detached and left running (orvanel-cli may exit right after). The swaybg we
// started last is remembered in a record file (in $XDG_RUNTIME_DIR, which the
// session empties at logout), and the next picture replaces it instead of
// piling one more swaybg on top. Before it is ended, the recorded process is
// checked to be ours, still called swaybg and started at the recorded time,
// so a reused process id never makes us end some other program.
class SwaybgLauncher {
public:
    // settleTime: how long a fresh swaybg must stay up before it counts as
    // started (one that cannot open the picture or the display quits at once).
    SwaybgLauncher(ProgramRunner& runner, QString recordFile,
                   std::chrono::milliseconds settleTime = std::chrono::milliseconds(500));

    // Starts swaybg showing file on every output, then ends the swaybg the
    // record names and records the new one. On failure the previous swaybg
    // keeps running.
    Result<> Show(const QString& file);
    // One swaybg showing each file on its own output (-o NAME -i PATH -m
    // fill for each), replacing the recorded one the same way.
    Result<> ShowEach(const std::vector<ScreenFile>& files);

private:
    Result<> Start(const QStringList& arguments);
    std::optional<ProcessStamp> ReadRecord() const;

    ProgramRunner& runner_;
    QString recordFile_;
    std::chrono::milliseconds settleTime_;
};
