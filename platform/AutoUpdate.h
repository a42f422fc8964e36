#pragma once

#include <QString>
#include <filesystem>

#include "platform/ProgramRunner.h"
#include "platform/Result.h"

// The daily refresh without the window: `orvanel-cli make --set` run by a
// systemd user timer just after midnight and shortly after login, or, where
// the machine has no systemd, by an XDG autostart entry at login. The window's
// menu item and `orvanel-cli auto-update` both go through here.

// What the refresh runs: orvanel-cli make --set with the settings file in use.
struct RefreshCommand {
    QString program;    // orvanel-cli, an absolute path
    QString configFile; // config.ini, an absolute path
};

// The refresh command from the two paths as the file system names them.
// A name that is not UTF-8 cannot be written into a unit file or a desktop
// entry as the same bytes, and make would not take it as --config: the
// failure names the path and its first byte that is not UTF-8.
Result<RefreshCommand> RefreshCommandFor(const std::filesystem::path& program,
                                         const std::filesystem::path& configFile);

enum class AutoUpdateMode {
    Off,
    SystemdTimer, // the timer and service, enabled
    Autostart,    // the login entry of a machine without systemd
    Masked,       // the user masked the timer or its service: it never runs
};

// The machine and the user the refresh is installed for.
struct AutoUpdateSystem {
    QString configHome;              // $XDG_CONFIG_HOME, resolved
    bool systemd = false;            // the machine runs systemd
    ProgramRunner* runner = nullptr; // for systemctl --user; none: no user manager
};

// What turning the refresh on or off did, for the user.
struct AutoUpdateDone {
    QString message;
};

// Whether the machine was started by systemd (its runtime folder exists).
bool SystemdIsRunning();

inline constexpr const char* kRefreshTimer = "orvanel-auto-update.timer";
inline constexpr const char* kRefreshService = "orvanel-auto-update.service";

class AutoUpdate {
public:
    explicit AutoUpdate(AutoUpdateSystem system);

    AutoUpdateMode Mode() const;

    // Installs the refresh for command (again, when it is on: the paths may
    // have changed). On systemd the timer is enabled as `systemctl --user
    // enable` would and, when a user manager answers, loaded and started.
    // The message says when the wallpaper will be refreshed. A masked timer
    // is left masked, and a path the chosen file cannot hold is refused,
    // naming the character. A failure leaves the files as they were.
    Result<AutoUpdateDone> TurnOn(const RefreshCommand& command);

    // Stops and removes every file TurnOn made, and the folders it made that
    // are left empty. A mask is the user's and stays.
    Result<AutoUpdateDone> TurnOff();

    // The command line the installed refresh runs, as written in its file;
    // "" when it is off.
    QString InstalledCommand() const;

    QString UnitFolder() const;
    QString TimerFile() const;
    QString ServiceFile() const;
    QString WantsLink() const;
    QString AutostartFile() const;

private:
    ProgramResult Systemctl(const QStringList& arguments) const;

    AutoUpdateSystem system_;
};

// The units and the autostart entry, as written.
QString ServiceUnitText(const RefreshCommand& command);
QString TimerUnitText();
QString AutostartEntryText(const RefreshCommand& command);

// One argument of a command line (not the program), quoted so that systemd
// (ExecStart=, systemd.syntax(7)) or a desktop entry (Exec=, the rules of
// freedesktop.org desktop entries) reads it back unchanged: blanks, quotes, "%", "$",
// backslashes and control characters in paths included (a desktop entry
// holds no control character but line feed, tab and carriage return, and
// TurnOn refuses the others).
QString SystemdQuoted(const QString& argument);
QString DesktopExecQuoted(const QString& argument);
