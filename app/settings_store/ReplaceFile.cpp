#include "app/settings_store/ReplaceFile.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Opens a new file beside target under a name nobody else uses
// (".config.ini.tmp-1a2b3c4d"); O_EXCL makes the choice race-free.
int CreateTemporary(const fs::path& target, fs::path& tempPath) {
    std::mt19937_64 random(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        static_cast<std::uint64_t>(::getpid()));
    constexpr char kHex[] = "0123456789abcdef";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(1, '.');
        name += target.filename().string();
        name += ".tmp-";
        std::uint64_t bits = random();
        for (int i = 0; i < 12; ++i, bits >>= 4) {
            name += kHex[bits & 0xF];
        }
        tempPath = target.parent_path() / name;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

} // namespace

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    try {
        if (!fs::is_regular_file(path)) {
            return std::nullopt;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in.bad()) {
            return std::nullopt;
        }
        return bytes;
    } catch (...) {
        return std::nullopt;
    }
}

bool ReplaceFile(const fs::path& requested, std::string_view bytes) noexcept {
    fs::path tempPath;
    int fd = -1;
    bool created = false;
    try {
        fs::path target = requested;
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(requested, ec))) {
            const fs::path resolved = fs::canonical(requested, ec);
            if (!ec) {
                target = resolved;
            }
        }

        struct stat existing {};
        const bool exists = ::stat(target.c_str(), &existing) == 0;
        if (exists && !S_ISREG(existing.st_mode)) {
            return false;
        }

        fd = CreateTemporary(target, tempPath);
        if (fd < 0) {
            return false;
        }
        created = true;
        bool ok = WriteAll(fd, bytes);
        if (ok && exists) {
            ok = ::fchmod(fd, (existing.st_mode & 07777) | S_IWUSR) == 0;
            if (ok && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())) {
                // Only a privileged writer may hand the file back to its
                // owner; for anyone else the new file is simply theirs.
                [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
            }
        }
        ok = ok && ::fsync(fd) == 0;
        const int closed = ::close(fd);
        fd = -1;
        ok = ok && closed == 0 && ::rename(tempPath.c_str(), target.c_str()) == 0;
        if (!ok) {
            ::unlink(tempPath.c_str());
            return false;
        }
        return true;
    } catch (...) {
        if (fd >= 0) {
            ::close(fd);
        }
        if (created) {
            ::unlink(tempPath.c_str());
        }
        return false;
    }
}
