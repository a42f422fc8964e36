#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The record of the wallpaper files Orvanel made for one config.ini, kept
// beside it (".config.ini.wallpapers"). It is the only proof of ownership the
// program accepts: a file is deleted only when it is listed here and the file
// at that path is still the very one it made (the same device and inode). A
// name proves nothing: the user's own pictures may carry any name, digits
// included. Plain C++: what the file holds and how it is read and written.

// What tells one file from another, whatever its name.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the regular file at path (a link is not followed); none
// when nothing or something else stands there.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

struct RecordedFile {
    std::filesystem::path path;
    // None for a file that is yet to be written when the make is recorded
    // (the picture spanning the monitors, written by the desktop's setter);
    // such an entry is completed once the file is there, and a file whose
    // identity was never learnt is never deleted.
    std::optional<FileIdentity> identity;
    friend bool operator==(const RecordedFile&, const RecordedFile&) = default;
};

enum class MakeState {
    Made,    // made, never handed to the desktop
    Offered, // handed to the desktop, which did not say it took it: a set that
             // failed halfway may leave it on some monitors
    Shown,   // the desktop took it
};

// One make: its files (the first names the make: the file with the
// calendar), and how far it got.
struct RecordedMake {
    MakeState state = MakeState::Made;
    std::vector<RecordedFile> files;
    friend bool operator==(const RecordedMake&, const RecordedMake&) = default;
};

class WallpaperManifest {
public:
    // Larger than any record of the program's own: a file beyond it is not
    // read, and then nothing is deleted.
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

    // Where the record of configFile lies: beside it, named after it.
    static std::filesystem::path PathFor(const std::filesystem::path& configFile);

    // The record of configFile. An empty one when there is none yet
    // (existed() says so); nothing when one is there but cannot be read
    // (unreadable, too large, not a regular file, not of this program).
    static std::optional<WallpaperManifest> Load(const std::filesystem::path& configFile);

    // Writes the record (to a temporary name renamed into place, a link at
    // its name followed); 0 or the errno value of the step that failed.
    int Save() const;

    bool existed() const { return existed_; }
    const std::filesystem::path& path() const { return path_; }

    // The make named by `first`, or null.
    RecordedMake* Find(const std::filesystem::path& first);

    std::vector<RecordedMake> makes;

private:
    explicit WallpaperManifest(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
    bool existed_ = false;
};

// The record as text, and back: a header line, then for each make a line
// "make STATE" followed by one line "file DEVICE INODE PATH" (or "- -" for
// an identity not known yet) per file, fields separated by tabs, and tabs,
// line breaks and backslashes in paths written as \t, \n, \r and \\.
std::string ManifestText(const std::vector<RecordedMake>& makes);
std::optional<std::vector<RecordedMake>> ParseManifest(std::string_view text);
