#include "base/AtomicWrite.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The tag that makes a temporary name ours alone: other programs use
// ".tmp-" and random tails too, and their leftovers are theirs to remove.
constexpr std::string_view kTemporaryTag = ".orvanel-tmp-";
constexpr std::size_t kRandomDigits = 12;
// Links followed before giving up, as the kernel does (ELOOP).
constexpr int kMaxLinkHops = 40;
// A final name is shortened to this many bytes inside the temporary name,
// which must stay within the 255 bytes a name may have.
constexpr std::size_t kMaxNameInTemporary = 200;

// Closes a descriptor when it goes out of use.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // 0, or the errno value of close(2).
    int Close() {
        const int fd = fd_;
        fd_ = -1;
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int fd_;
};

// The file a chain of links ends at (which need not exist yet); 0 or errno.
int ResolveLinks(fs::path& path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return 0; // a missing target is made where the link points
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(path, ec);
        if (ec) {
            return ec.value();
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return ELOOP;
}

// Exactly the names TemporaryName makes: ".", a name of at least one byte,
// the tag, and twelve lower-case hexadecimal digits.
bool IsTemporaryName(std::string_view name) {
    if (name.size() < 2 + kTemporaryTag.size() + kRandomDigits || name.front() != '.') {
        return false;
    }
    const std::string_view digits = name.substr(name.size() - kRandomDigits);
    for (const char c : digits) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return name.substr(name.size() - kRandomDigits - kTemporaryTag.size(), kTemporaryTag.size()) ==
           kTemporaryTag;
}

// A write killed between creating its temporary file and renaming it leaves
// the file behind. Ours by name, ours by owner and old enough that no write
// can still be working on it: those go.
void RemoveStaleTemporaries(int folder) {
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        return;
    }
    DIR* listing = ::fdopendir(copy);
    if (listing == nullptr) {
        ::close(copy);
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        if (!IsTemporaryName(name)) {
            continue;
        }
        struct stat st {};
        if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid() || now - st.st_mtime < kStaleTemporaryAge.count()) {
            continue;
        }
        ::unlinkat(folder, name, 0);
    }
    ::closedir(listing);
}

std::string TemporaryName(std::string_view prefix, const std::string& finalName) {
    static std::mt19937_64 random = [] {
        std::random_device device;
        const auto now =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return std::mt19937_64(now ^ (std::uint64_t{device()} << 32) ^
                               static_cast<std::uint64_t>(::getpid()));
    }();
    constexpr char kHex[] = "0123456789abcdef";
    std::string name;
    if (!prefix.starts_with('.')) {
        name += '.';
    }
    name += prefix;
    name += finalName.substr(0, kMaxNameInTemporary);
    name += kTemporaryTag;
    std::uint64_t bits = random();
    for (std::size_t i = 0; i < kRandomDigits; ++i, bits >>= 4) {
        name += kHex[bits & 0xF];
    }
    return name;
}

WriteOutcome Failed(WriteOutcome::Step step, int error) {
    WriteOutcome outcome;
    outcome.step = step;
    outcome.error = error != 0 ? error : EIO;
    return outcome;
}

// Where the content goes: the final name itself, or with FinalLink::Follow
// the file its links lead to. Fails for what may not be replaced.
WriteOutcome FinalPath(const fs::path& target, const AtomicWriteOptions& options, fs::path& path,
                       struct stat& existing, bool& exists) {
    path = target;
    if (options.link == FinalLink::Follow) {
        if (const int error = ResolveLinks(path); error != 0) {
            return Failed(WriteOutcome::Step::Target, error);
        }
    }
    exists = ::lstat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode) &&
        !(options.link == FinalLink::Replace && S_ISLNK(existing.st_mode))) {
        WriteOutcome outcome = Failed(WriteOutcome::Step::Target, EEXIST);
        outcome.targetKind = FileKindText(existing.st_mode);
        return outcome;
    }
    return {};
}

// Rewrites a file whose folder we may not write. Not atomic, so the old
// content is put back when the new one cannot be written whole (a full
// disk): overwriting bytes that are already there needs no new space.
WriteOutcome RewriteInPlace(const fs::path& path, const struct stat& existing,
                            std::string_view bytes, const AtomicWriteOptions& options) {
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == EACCES && options.keepPermissions && existing.st_uid == ::geteuid()) {
        ::chmod(path.c_str(), (existing.st_mode & 07777) | S_IWUSR);
        fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        return Failed(WriteOutcome::Step::Write, errno);
    }
    Descriptor file(fd);
    std::string old;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(old.size()));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return Failed(WriteOutcome::Step::Write, errno);
        }
        if (n == 0) {
            break;
        }
        old.append(buffer, static_cast<std::size_t>(n));
    }
    const auto rewrite = [fd](std::string_view content) {
        if (::lseek(fd, 0, SEEK_SET) < 0) {
            return errno;
        }
        if (const int error = WriteAll(fd, content); error != 0) {
            return error;
        }
        if (::ftruncate(fd, static_cast<off_t>(content.size())) != 0 || ::fsync(fd) != 0) {
            return errno;
        }
        return 0;
    };
    if (const int error = rewrite(bytes); error != 0) {
        rewrite(old);
        return Failed(WriteOutcome::Step::Write, error);
    }
    if (const int error = file.Close(); error != 0) {
        return Failed(WriteOutcome::Step::Write, error);
    }
    return {};
}

} // namespace

int WriteAll(int fd, std::string_view bytes) noexcept {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

WriteOutcome WriteAtomically(const fs::path& target, const ContentWriter& write,
                             const AtomicWriteOptions& options) noexcept {
    try {
        fs::path path;
        struct stat existing {};
        bool exists = false;
        if (WriteOutcome checked = FinalPath(target, options, path, existing, exists); !checked) {
            return checked;
        }
        const fs::path folderPath = path.has_parent_path() ? path.parent_path() : fs::path(".");
        Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0) {
            return Failed(WriteOutcome::Step::Temporary, errno);
        }
        RemoveStaleTemporaries(folder.get());

        const std::string finalName = path.filename().string();
        std::string temporaryName;
        int fd = -1;
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            temporaryName = TemporaryName(options.temporaryPrefix, finalName);
            fd = ::openat(folder.get(), temporaryName.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
            if (fd < 0 && errno != EEXIST) {
                return Failed(WriteOutcome::Step::Temporary, errno);
            }
        }
        if (fd < 0) {
            return Failed(WriteOutcome::Step::Temporary, EEXIST);
        }
        Descriptor file(fd);
        int error = write(fd);
        if (error == 0 && options.keepPermissions && exists && S_ISREG(existing.st_mode)) {
            if (::fchmod(fd, (existing.st_mode & 07777) | S_IWUSR) != 0) {
                error = errno;
            } else if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
                // Only a privileged writer may hand the file back to its
                // owner; for anyone else the new file is simply theirs.
                [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
            }
        }
        if (error == 0 && ::fsync(fd) != 0) {
            error = errno;
        }
        if (const int closed = file.Close(); error == 0) {
            error = closed;
        }
        if (error != 0) {
            ::unlinkat(folder.get(), temporaryName.c_str(), 0);
            return Failed(WriteOutcome::Step::Write, error);
        }
        if (::renameat(folder.get(), temporaryName.c_str(), folder.get(), finalName.c_str()) != 0) {
            error = errno;
            ::unlinkat(folder.get(), temporaryName.c_str(), 0);
            return Failed(WriteOutcome::Step::Finish, error);
        }
        // The rename itself reaches the disk with the folder.
        ::fsync(folder.get());
        return {};
    } catch (...) {
        return Failed(WriteOutcome::Step::Write, ENOMEM);
    }
}

WriteOutcome WriteAtomically(const fs::path& target, std::string_view bytes,
                             const AtomicWriteOptions& options) noexcept {
    WriteOutcome outcome = WriteAtomically(
        target, [bytes](int fd) { return WriteAll(fd, bytes); }, options);
    if (outcome.step != WriteOutcome::Step::Temporary || !options.inPlaceFallback ||
        (outcome.error != EACCES && outcome.error != EPERM)) {
        return outcome;
    }
    try {
        fs::path path;
        struct stat existing {};
        bool exists = false;
        if (WriteOutcome checked = FinalPath(target, options, path, existing, exists); !checked) {
            return checked;
        }
        // Nothing to rewrite: a new file needs the folder after all.
        return exists ? RewriteInPlace(path, existing, bytes, options) : outcome;
    } catch (...) {
        return Failed(WriteOutcome::Step::Write, ENOMEM);
    }
}

fs::path StagingPath(const fs::path& target) {
    return target.parent_path() / TemporaryName(".", target.filename().string());
}

int RenameIntoPlace(const fs::path& from, const fs::path& to, bool replace) noexcept {
    if (replace) {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A file system without the flag: a hard link never replaces either.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    ::unlink(from.c_str());
    return 0;
}

std::string FileErrorText(int error) {
    switch (error) {
    case ENOSPC:
        return "磁盘已满";
    case EDQUOT:
        return "已超出磁盘配额";
    case EACCES:
    case EPERM:
        return "没有权限";
    case EROFS:
        return "文件系统是只读的";
    case ENOENT:
        return "文件夹不存在";
    case ENOTDIR:
        return "路径中有一项不是文件夹";
    case EISDIR:
        return "那是一个文件夹";
    case ENAMETOOLONG:
        return "文件名太长";
    case ELOOP:
        return "符号链接太多（可能互相指向）";
    case EIO:
        return "读写设备时出错";
    case EMFILE:
    case ENFILE:
        return "打开的文件太多";
    case ENOMEM:
        return "内存不足";
    case EFBIG:
        return "文件太大";
    case EBUSY:
    case ETXTBSY:
        return "文件正被使用";
    default: {
        std::string text = "系统错误 ";
        text += std::to_string(error);
        text += "（";
        text += std::strerror(error);
        text += "）";
        return text;
    }
    }
}

std::string FileKindText(unsigned mode) {
    if (S_ISDIR(mode)) {
        return "文件夹";
    }
    if (S_ISFIFO(mode)) {
        return "命名管道";
    }
    if (S_ISCHR(mode)) {
        return "字符设备";
    }
    if (S_ISBLK(mode)) {
        return "块设备";
    }
    if (S_ISSOCK(mode)) {
        return "套接字";
    }
    if (S_ISLNK(mode)) {
        return "符号链接";
    }
    return "特殊文件";
}

std::string WriteFailureText(const WriteOutcome& outcome, std::string_view shown) {
    std::string text;
    if (!outcome.targetKind.empty()) {
        text = "“";
        text += shown;
        text += "”已存在，但它是";
        text += outcome.targetKind;
        text += "而不是普通文件，不会覆盖它。";
        return text;
    }
    text = "无法写入文件“";
    text += shown;
    text += "”：";
    text += FileErrorText(outcome.error);
    text += "。";
    return text;
}
