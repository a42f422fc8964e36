/*
 * Reads and writes the record of made wallpapers as tab-separated text. ManifestText turns makes
 * into a header line followed by "make" and "file" lines, and ParseManifest reads that back,
 * refusing any text it could not have written. WallpaperManifest loads and saves that text beside
 * the config file. Paths are escaped so that a tab or line break in a name cannot split a field or
 * a line. IdentityOf supplies the device and inode that the deleting code compares before removing
 * anything.
 */
#include "wallpaper/WallpaperManifest.h"

#include <array>
#include <charconv>
#include <fstream>
#include <sys/stat.h>
#include <utility>

#include "base/AtomicWrite.h"

namespace fs = std::filesystem;

namespace {

// The first line must match this exactly when read, so a file from anywhere else is refused as a
// whole.
constexpr std::string_view kHeader =
    "# Orvanel: wallpaper files it made; it deletes no file that is not listed here.";
constexpr std::string_view kMakeWord = "make";
constexpr std::string_view kFileWord = "file";
// Stands in both the device and the inode field of a file whose identity is not known yet.
constexpr std::string_view kUnknown = "-";

// The one mapping between states and words, used both for writing and for reading, so the two
// directions cannot disagree.
constexpr std::array<std::pair<MakeState, std::string_view>, 3> kStates = {{
    {MakeState::Made, "made"},
    {MakeState::Offered, "offered"},
    {MakeState::Shown, "shown"},
}};

// Backslash is escaped as well, so reading is unambiguous: a path holding a backslash followed by
// "t" is written as two backslashes and "t", not read back as a tab.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// Inverse of Escaped. A lone trailing backslash or any other escape letter makes the field
// invalid, since Escaped never writes one.
std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) {
            return std::nullopt;
        }
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// Splits at every tab and keeps empty fields, so "a\t\tb" gives three fields and a line without a
// tab gives one. The result is therefore never empty, and reading fields[0] is always in range.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

// Accepts only a whole unsigned decimal number. Empty text, a sign, trailing characters or a value
// beyond 64 bits all give nothing.
std::optional<std::uint64_t> Number(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// One "file" line's fields after the word: device, inode, path.
std::optional<RecordedFile> ParseFile(const std::vector<std::string_view>& fields) {
    // Four fields, counting the word itself. A path holding a raw tab would add a field and is
    // refused here.
    if (fields.size() != 4) {
        return std::nullopt;
    }
    const std::optional<std::string> path = Unescaped(fields[3]);
    if (!path || path->empty()) {
        return std::nullopt;
    }
    RecordedFile file{fs::path(*path), std::nullopt};
    // Only both fields unknown means no identity. One number with one "-" fails in Number below.
    if (fields[1] == kUnknown && fields[2] == kUnknown) {
        return file;
    }
    const auto device = Number(fields[1]);
    const auto inode = Number(fields[2]);
    if (!device || !inode) {
        return std::nullopt;
    }
    file.identity = FileIdentity{*device, *inode};
    return file;
}

std::optional<MakeState> StateNamed(std::string_view name) {
    for (const auto& [state, word] : kStates) {
        if (word == name) {
            return state;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<FileIdentity> IdentityOf(const fs::path& path) {
    struct stat st {};
    // lstat rather than stat, so a symbolic link standing at a recorded path gets no identity and
    // is never taken for the file it points to.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::string ManifestText(const std::vector<RecordedMake>& makes) {
    std::string text(kHeader);
    text += '\n';
    for (const RecordedMake& make : makes) {
        for (const auto& [state, word] : kStates) {
            if (state == make.state) {
                text += std::string(kMakeWord) + '\t' + std::string(word) + '\n';
            }
        }
        for (const RecordedFile& file : make.files) {
            text += kFileWord;
            text += '\t';
            text += file.identity ? std::to_string(file.identity->device) : std::string(kUnknown);
            text += '\t';
            text += file.identity ? std::to_string(file.identity->inode) : std::string(kUnknown);
            // native() is the raw byte string, written as is apart from the escapes, so names that
            // are not UTF-8 survive the round trip.
            text += '\t' + Escaped(file.path.native()) + '\n';
        }
    }
    return text;
}

// Returns nothing at the first line it would not have written itself, so a damaged or foreign file
// never makes anything deletable.
std::optional<std::vector<RecordedMake>> ParseManifest(std::string_view text) {
    std::vector<RecordedMake> makes;
    bool header = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            return std::nullopt; // cut short: not a whole record
        }
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        // exchange yields true only for the first line and clears the flag, so the header is
        // checked once.
        if (std::exchange(header, false)) {
            if (line != kHeader) {
                return std::nullopt;
            }
            continue;
        }
        const std::vector<std::string_view> fields = Fields(line);
        if (fields[0] == kMakeWord && fields.size() == 2) {
            const std::optional<MakeState> state = StateNamed(fields[1]);
            // A new make line is refused while the previous make has no file yet. Every make must
            // own a file, because callers read files.front().
            if (!state || (!makes.empty() && makes.back().files.empty())) {
                return std::nullopt;
            }
            makes.push_back({*state, {}});
        } else if (fields[0] == kFileWord && !makes.empty()) {
            std::optional<RecordedFile> file = ParseFile(fields);
            if (!file) {
                return std::nullopt;
            }
            makes.back().files.push_back(std::move(*file));
        } else {
            return std::nullopt;
        }
    }
    // If header is still set, the text was empty. An empty file is not a valid record, unlike a
    // missing one, which Load treats as empty.
    if (header || (!makes.empty() && makes.back().files.empty())) {
        return std::nullopt; // every make has its file
    }
    return makes;
}

// For "/x/config.ini" this gives "/x/.config.ini.wallpapers", a hidden file in the same folder.
fs::path WallpaperManifest::PathFor(const fs::path& configFile) {
    std::string name(1, '.');
    name += configFile.filename().string();
    name += ".wallpapers";
    return configFile.parent_path() / name;
}

std::optional<WallpaperManifest> WallpaperManifest::Load(const fs::path& configFile) {
    WallpaperManifest manifest(PathFor(configFile));
    std::error_code error;
    // status follows links. A missing file is the only case that yields an empty record, and
    // existed_ then stays false.
    const fs::file_status status = fs::status(manifest.path_, error);
    if (status.type() == fs::file_type::not_found) {
        return manifest;
    }
    // The size is checked here before reading and again after reading, since the file may grow in
    // between.
    if (error || status.type() != fs::file_type::regular ||
        fs::file_size(manifest.path_, error) > kMaxFileBytes || error) {
        return std::nullopt;
    }
    std::ifstream in(manifest.path_, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad() || text.size() > kMaxFileBytes) {
        return std::nullopt;
    }
    std::optional<std::vector<RecordedMake>> makes = ParseManifest(text);
    if (!makes) {
        return std::nullopt;
    }
    manifest.makes = std::move(*makes);
    manifest.existed_ = true;
    return manifest;
}

int WallpaperManifest::Save() const {
    AtomicWriteOptions options;
    // Follow writes through a link at the record's name instead of replacing the link, and the
    // existing permissions are kept.
    options.link = FinalLink::Follow;
    options.keepPermissions = true;
    return WriteAtomically(path_, ManifestText(makes), options).error;
}

// Only the first file's path names a make. Paths are compared as stored, so another spelling of
// the same file is not found.
RecordedMake* WallpaperManifest::Find(const fs::path& first) {
    for (RecordedMake& make : makes) {
        if (!make.files.empty() && make.files.front().path == first) {
            return &make;
        }
    }
    return nullptr;
}
