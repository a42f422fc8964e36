#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

// Advisory locks that keep the program's processes (the window, orvanel-cli
// run by hand or by the daily timer) from writing config.ini over each
// other. They live in a lock file beside config.ini, ".config.ini.lock":
// config.ini itself is replaced by a rename at every write, so a lock on it
// would be a lock on a file that is about to be gone. The lock file is never
// removed (removing it would let two processes lock two different files).
// Where the folder may not be written and the lock file cannot be made,
// config.ini is rewritten in place and is itself the file that is locked.
//
// Open file description locks (F_OFD_SETLK) rather than flock: one byte of
// the one lock file for each purpose, and closing one descriptor never lets
// go of a lock held through another. Between processes only: the program
// makes and writes settings on one thread.
class SettingsLock {
public:
    enum class Purpose {
        // One read-modify-write of config.ini.
        Write,
        // A whole make of a wallpaper: its settings writes and the wallpaper
        // files it makes and deletes. Held again by the same process, it
        // counts up (the command line holds it across make and set, and each
        // step takes it again).
        Making,
    };

    // Waits up to `patience` for the lock. Nothing when it cannot be had in
    // that time; a lock that cannot even be tried (no lock file, a file
    // system without locks) is granted at once, since nobody else can be
    // using it either.
    static std::optional<SettingsLock> Acquire(const std::filesystem::path& iniPath,
                                               Purpose purpose, std::chrono::milliseconds patience);

    SettingsLock(SettingsLock&& other) noexcept;
    SettingsLock& operator=(SettingsLock&& other) noexcept;
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;
    ~SettingsLock();

    // The lock file beside config.ini.
    static std::filesystem::path LockPathFor(const std::filesystem::path& iniPath);

private:
    SettingsLock(int fd, std::filesystem::path key) : fd_(fd), key_(std::move(key)) {}
    void Release() noexcept;

    int fd_ = -1;
    std::filesystem::path key_; // for a Making lock: the lock file it counts under
};
