#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Putting new content into a file so that a reader sees the old content or
// the new, never part of it, and a crash, a full disk or a planted link
// never leaves a half-written or misplaced file. Every file the program
// writes (config.ini, wallpapers, the desktop setters' small files) goes
// through here.
//
// The content is written to a fresh file in the target's folder, created
// with O_EXCL under a name only this program uses
// (".<name>.orvanel-tmp-1a2b3c4d5e6f"),
// flushed to disk and renamed over the final name. rename(2) replaces what
// stands at the final name in one step; a symbolic link there is replaced
// itself, unless the caller asks for the link to be followed.

// What a symbolic link at the final name means.
enum class FinalLink {
    // The file the link points to (through any number of links) receives the
    // content; the link stays. For config.ini, which users keep in a dotfiles
    // folder and link to.
    Follow,
    // The link is replaced by the new file, and whatever it points to is not
    // touched. For every file whose name others can guess in a folder others
    // can write (wallpapers).
    Replace,
};

struct AtomicWriteOptions {
    FinalLink link = FinalLink::Replace;
    // An existing file keeps its permission bits, plus write permission for
    // its owner (a read-only config.ini is made writable: the user asked for
    // the setting to be saved), and its owner where we may set it. Otherwise
    // a new file gets 0666 less the umask.
    bool keepPermissions = false;
    // When no temporary file can be made beside the target because the
    // folder may not be written, an existing writable file is rewritten in
    // place instead (under the caller's lock, then flushed). Only for the
    // byte-content form below, which can put the old content back.
    bool inPlaceFallback = false;
    // The temporary file's name is this, the final name, ".orvanel-tmp-"
    // and twelve random hexadecimal digits. A prefix must start with "." (so
    // that the file stays out of sight); the tag and the digits mark it as
    // ours when left behind. Another program watching the folder may want
    // a prefix of its own.
    std::string temporaryPrefix = ".";
};

// How a write went: error is 0 on success, else the errno value of the step
// that failed.
struct WriteOutcome {
    enum class Step {
        Done,
        Target,    // what stands at the final name may not be replaced
        Temporary, // no temporary file could be made beside it
        Write,     // writing or flushing the content
        Finish,    // renaming into place
    };
    Step step = Step::Done;
    int error = 0;
    // For Step::Target: what stands there, as the message names it ("文件夹").
    std::string targetKind;

    bool ok() const { return error == 0; }
    explicit operator bool() const { return ok(); }
};

// Writes the content into the open file descriptor; returns 0 or an errno
// value.
using ContentWriter = std::function<int(int fd)>;

// An existing target must be a regular file (or, with FinalLink::Replace, a
// symbolic link, which is replaced); a folder, a FIFO, a device or a socket
// is refused and left alone. The target's folder must exist. On failure the
// target is unchanged and no temporary file is left behind. Leftover
// temporary files of earlier writes that were killed (ours by name, tag and
// owner, older than kStaleTemporaryAge) are removed from the folder first;
// nothing else is.
// Never throws.
WriteOutcome WriteAtomically(const std::filesystem::path& target, const ContentWriter& write,
                             const AtomicWriteOptions& options = {}) noexcept;
WriteOutcome WriteAtomically(const std::filesystem::path& target, std::string_view bytes,
                             const AtomicWriteOptions& options = {}) noexcept;

// Writes all of bytes to fd, going on after interruptions; 0 or errno.
int WriteAll(int fd, std::string_view bytes) noexcept;

// A name beside target, in the form of the temporary files above, for a
// file that is to be written first and put in place later together with
// others (StagedWrite): while it waits it is out of sight, and when the
// process is killed before it is put in place, a later write in the folder
// removes it as one of its stale temporaries.
std::filesystem::path StagingPath(const std::filesystem::path& target);

// Gives the file at `from` the name `to` in the same folder, in one step.
// With replace false an existing entry at `to` is never replaced: the call
// fails with EEXIST instead. 0 or errno.
int RenameIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to,
                    bool replace) noexcept;

// How old a leftover temporary file must be before a later write removes
// it: a write still in progress in another process is never that slow.
inline constexpr std::chrono::seconds kStaleTemporaryAge{60};

// The reason for an errno value as the user reads it, in Chinese
// ("磁盘已满"); the system's own text for the rare ones.
std::string FileErrorText(int error);

// The whole message for a failed write: "无法写入文件“<shown>”：磁盘已满。"
// or, for a target that may not be replaced, a sentence that says what
// stands there. shown is the path as the user should read it (UTF-8).
std::string WriteFailureText(const WriteOutcome& outcome, std::string_view shown);

// What a file-system entry of this st_mode is, for messages ("命名管道").
std::string FileKindText(unsigned mode);
