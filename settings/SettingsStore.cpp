/*
 * Reads and writes config.ini for the program's settings. Every read goes through
 * ReadSettingsFile, which turns away files that are not regular or are too large and says why;
 * Read parses its bytes into a snapshot. Every write goes through Update, which takes the Write
 * lock, reads the file again, lets the caller change the parsed document through SettingsEdit, and
 * then writes the result atomically. WriteIniValue and WriteIniValues are thin layers over Update.
 * WriteProblem uses access checks to predict whether such a write could land, and LockForMaking
 * takes the separate Making lock.
 */
#include "settings/SettingsStore.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "base/AtomicWrite.h"

namespace {

// The outcome of one read of config.ini. Missing leaves both bytes and problem empty, so a missing
// file parses as an empty document and shows no message.
struct FileBytes {
    enum class Status { Missing, Read, TooLarge, Unusable };
    Status status = Status::Missing;
    std::string bytes;
    std::string problem; // for TooLarge and Unusable: the message
};

std::string Quoted(const std::filesystem::path& path) {
    std::string text = "“";
    text += path.string();
    text += "”";
    return text;
}

// The file's bytes, at most SettingsStore::kMaxFileBytes of them. A FIFO or
// a device planted as config.ini is never opened for reading in earnest (it
// could block forever or never end).
FileBytes ReadSettingsFile(const std::filesystem::path& path) {
    FileBytes file;
    // O_NONBLOCK keeps the open itself from hanging on a FIFO that has no writer; the fstat check
    // below then turns it away before any read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // ENOENT or ENOTDIR means there is simply no file, so the status stays Missing and no
        // message is set.
        if (errno != ENOENT && errno != ENOTDIR) {
            file.status = FileBytes::Status::Unusable;
            file.problem = "无法读取设置文件" + Quoted(path) + "：" + FileErrorText(errno) +
                           "；现在使用默认设置。";
        }
        return file;
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!regular) {
        ::close(fd);
        file.status = FileBytes::Status::Unusable;
        file.problem = "设置文件" + Quoted(path) + "不是普通文件（是" + FileKindText(st.st_mode) +
                       "）；程序不读取也不改动它，现在使用默认设置。";
        return file;
    }
    const auto tooLarge = [&] {
        file.status = FileBytes::Status::TooLarge;
        file.bytes.clear();
        file.problem = "设置文件" + Quoted(path) +
                       "超过 1 MB，不是本程序的设置文件；程序不读取也不改动它，现在使用默认设置。";
    };
    if (static_cast<std::uintmax_t>(st.st_size) > SettingsStore::kMaxFileBytes) {
        ::close(fd);
        tooLarge();
        return file;
    }
    // The buffer is one byte larger than the stat size so that a file which grew since the fstat
    // fills it and is noticed. For 100 bytes the buffer is 101; if a 101st byte arrives, the
    // buffer grows to min(101*2+4096, limit+1) = 4298.
    file.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t filled = 0;
    while (true) {
        if (filled == file.bytes.size()) {
            // The buffer never grows past kMaxFileBytes + 1. Once that many bytes are in, the file
            // is known to be too large and reading stops.
            if (filled > SettingsStore::kMaxFileBytes) {
                break; // grown past the limit while we read
            }
            file.bytes.resize(
                std::min<std::size_t>(filled * 2 + 4096, SettingsStore::kMaxFileBytes + 1));
        }
        const ssize_t n = ::read(fd, file.bytes.data() + filled, file.bytes.size() - filled);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            file.status = FileBytes::Status::Unusable;
            file.bytes.clear();
            file.problem = "无法读取设置文件" + Quoted(path) + "：" + FileErrorText(error) +
                           "；现在使用默认设置。";
            return file;
        }
        // read returns 0 only at the end of the file.
        if (n == 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (filled > SettingsStore::kMaxFileBytes) {
        tooLarge();
        return file;
    }
    file.bytes.resize(filled);
    file.status = FileBytes::Status::Read;
    return file;
}

} // namespace

SettingsStore::SettingsStore(std::filesystem::path iniPath) : path_(std::move(iniPath)) {}

SettingsSnapshot SettingsStore::Read() const {
    try {
        FileBytes file = ReadSettingsFile(path_);
        // Unusable and TooLarge both give empty bytes plus the message, so in every case other
        // than Read the settings come out as defaults.
        return SettingsSnapshot(IniDocument::Parse(file.bytes), std::move(file.problem));
    } catch (...) {
        // Any exception, such as a failed allocation, gives an empty snapshot with no problem
        // text.
        return {};
    }
}

std::string SettingsSnapshot::ReadIniValue(std::string_view section, std::string_view key) const {
    try {
        auto value = document_.Find(section, key);
        if (!value) {
            return {};
        }
        // Values are C strings to the files' other readers: a stray NUL ends one.
        value->erase(std::min(value->find('\0'), value->size()));
        return std::move(*value);
    } catch (...) {
        return {};
    }
}

bool SettingsSnapshot::Has(const SettingKey& key) const {
    return document_.Find(key.section, key.key).has_value();
}

std::string SettingsEdit::Value(const SettingKey& key) const {
    auto value = document_.Find(key.section, key.key);
    if (!value) {
        return {};
    }
    value->erase(std::min(value->find('\0'), value->size()));
    return std::move(*value);
}

bool SettingsEdit::Has(const SettingKey& key) const {
    return document_.Find(key.section, key.key).has_value();
}

void SettingsEdit::Set(const SettingKey& key, std::string_view value) {
    // A false return from IniDocument::Set marks the edit as refused. Later Sets still run, but
    // Update then writes nothing at all.
    if (!document_.Set(key.section, key.key, value)) {
        refused_ = true;
    }
}

std::string SettingsStore::ReadIniValue(std::string_view section, std::string_view key) const {
    return Read().ReadIniValue(section, key);
}

bool SettingsStore::WriteIniValue(std::string_view section, std::string_view key,
                                  std::string_view value) const {
    // Wraps a raw section and key in a schema-less key so they take the same Update path; Set does
    // not use the type or the fallback.
    const SettingKey any{section, key, SettingType::Text, {}};
    return WriteIniValues({SettingWrite{any, value}});
}

bool SettingsStore::WriteIniValues(std::initializer_list<SettingWrite> writes) const {
    return Update([&](SettingsEdit& edit) {
        for (const SettingWrite& write : writes) {
            edit.Set(write.key, write.value);
        }
    });
}

bool SettingsStore::Update(const std::function<void(SettingsEdit&)>& change,
                           SettingsSnapshot* after) const {
    try {
        // The lock is held until Update returns and covers the read below, so no other process's
        // write can land between this read and the rename.
        const auto lock =
            SettingsLock::Acquire(path_, SettingsLock::Purpose::Write, kWritePatience);
        if (!lock) {
            return false;
        }
        // A file we cannot read (or will not: too large, no file at all) must
        // not be replaced by one holding only these keys.
        const FileBytes file = ReadSettingsFile(path_);
        if (file.status != FileBytes::Status::Read && file.status != FileBytes::Status::Missing) {
            return false;
        }
        IniDocument document = IniDocument::Parse(file.bytes);
        SettingsEdit edit(document);
        // The callback runs while the lock is held, so its Value and Has calls see writes that
        // other processes have already landed.
        change(edit);
        if (edit.refused_) {
            return false;
        }
        // A file grown past the limit would be refused whole by every later
        // read, and every setting with it.
        const std::string bytes = document.Bytes();
        if (bytes.size() > kMaxFileBytes) {
            return false;
        }
        AtomicWriteOptions options;
        options.link = FinalLink::Follow;
        options.keepPermissions = true;
        options.inPlaceFallback = true;
        if (!WriteAtomically(path_, bytes, options)) {
            return false;
        }
        if (after != nullptr) {
            *after = SettingsSnapshot(std::move(document), {});
        }
        return true;
    } catch (...) {
        // The settings simply stay as they were.
        return false;
    }
}

std::string SettingsStore::WriteProblem() const {
    try {
        const auto cannot = [&](int error) {
            return "设置文件" + Quoted(path_) + "无法写入：" + FileErrorText(error);
        };
        // The file the writes land in: the end of a link, as for writing.
        struct stat st {};
        // stat follows symbolic links, so exists and st describe the link's target. canonical then
        // names that target, and its folder is where a new file would be made.
        const bool exists = ::stat(path_.c_str(), &st) == 0;
        const std::filesystem::path file = exists ? std::filesystem::canonical(path_) : path_;
        const std::filesystem::path folder =
            file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
        const auto access = [](const std::filesystem::path& path, int mode) {
            // AT_EACCESS checks with the effective user and group ids, the same ones the write
            // itself runs with.
            return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0 ? 0 : errno;
        };
        if (!exists) {
            const int error = access(folder, W_OK | X_OK);
            return error == 0 ? std::string() : cannot(error);
        }
        if (!S_ISREG(st.st_mode)) {
            return "设置文件" + Quoted(path_) + "无法写入：它是" + FileKindText(st.st_mode) +
                   "而不是普通文件";
        }
        if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) {
            return "设置文件" + Quoted(path_) + "无法写入：它超过 1 MB，不是本程序的设置文件";
        }
        if (const int error = access(file, R_OK); error != 0) {
            return cannot(error);
        }
        // A new file renamed into place, or the file itself rewritten (made
        // writable first when it is the user's).
        if (access(folder, W_OK | X_OK) == 0) {
            return {};
        }
        const int error = access(file, W_OK);
        // Otherwise the file must be rewritten in place. A file owned by the effective user counts
        // as writable, since it can be made writable first, unless the file system is read-only.
        if (error == 0 || (error != EROFS && st.st_uid == ::geteuid())) {
            return {};
        }
        return cannot(error);
    } catch (...) {
        return {};
    }
}

std::optional<SettingsLock> SettingsStore::LockForMaking() const {
    try {
        return SettingsLock::Acquire(path_, SettingsLock::Purpose::Making, kMakingPatience);
    } catch (...) {
        return std::nullopt;
    }
}
