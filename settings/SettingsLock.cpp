#include "settings/SettingsLock.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <thread>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr auto kRetryEvery = std::chrono::milliseconds(20);

// Making locks this process holds, by lock file: the descriptor that holds
// the lock and how many holders there are.
struct Held {
    int fd = -1;
    int count = 0;
};
std::map<fs::path, Held>& MakingHeld() {
    static std::map<fs::path, Held> held;
    return held;
}

// Takes the write lock on one byte; 0, or errno (EAGAIN while another holds it).
int TryLock(int fd, off_t byte) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 0 : errno;
}

// The descriptor to lock: the lock file, or config.ini itself where the
// lock file cannot be made; -1 when neither can be opened.
int OpenLockFile(const fs::path& iniPath, const fs::path& lockPath) {
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) {
        return fd;
    }
    return ::open(iniPath.c_str(), O_RDWR | O_CLOEXEC);
}

} // namespace

fs::path SettingsLock::LockPathFor(const fs::path& iniPath) {
    std::string name(1, '.');
    name += iniPath.filename().string();
    name += ".lock";
    return iniPath.parent_path() / name;
}

std::optional<SettingsLock> SettingsLock::Acquire(const fs::path& iniPath, Purpose purpose,
                                                  std::chrono::milliseconds patience) {
    const fs::path lockPath = LockPathFor(iniPath);
    if (purpose == Purpose::Making) {
        if (auto held = MakingHeld().find(lockPath); held != MakingHeld().end()) {
            ++held->second.count;
            return SettingsLock(-1, lockPath);
        }
    }
    const int fd = OpenLockFile(iniPath, lockPath);
    if (fd < 0) {
        // No lock file and no config.ini that we could write: a write is
        // bound to fail anyway; a make goes ahead alone.
        return SettingsLock(-1, purpose == Purpose::Making ? lockPath : fs::path());
    }
    const off_t byte = purpose == Purpose::Write ? 0 : 1;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (true) {
        const int error = TryLock(fd, byte);
        if (error == 0) {
            break;
        }
        if (error != EAGAIN && error != EACCES && error != EINTR) {
            // Locks are not supported here (some network file systems).
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return std::nullopt;
        }
        std::this_thread::sleep_for(kRetryEvery);
    }
    if (purpose == Purpose::Making) {
        MakingHeld()[lockPath] = Held{fd, 1};
        return SettingsLock(-1, lockPath);
    }
    return SettingsLock(fd, {});
}

SettingsLock::SettingsLock(SettingsLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), key_(std::move(other.key_)) {
    other.key_.clear();
}

SettingsLock& SettingsLock::operator=(SettingsLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        key_ = std::move(other.key_);
        other.key_.clear();
    }
    return *this;
}

SettingsLock::~SettingsLock() {
    Release();
}

void SettingsLock::Release() noexcept {
    if (fd_ >= 0) {
        ::close(fd_); // closing the description lets go of its lock
        fd_ = -1;
    }
    if (!key_.empty()) {
        auto held = MakingHeld().find(key_);
        if (held != MakingHeld().end() && --held->second.count == 0) {
            if (held->second.fd >= 0) {
                ::close(held->second.fd);
            }
            MakingHeld().erase(held);
        }
        key_.clear();
    }
}
