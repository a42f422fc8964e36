#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The whole content of a regular file; nothing for a missing file, a folder
// or a file that cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Replaces the content of target with bytes without ever leaving a partly
// written target: the bytes go to a fresh file in the same folder, are
// flushed to disk and then renamed over target. A symbolic link is followed,
// so the file it points to is replaced and the link stays.
//
// An existing target keeps its permission bits, plus write permission for
// its owner (a read-only config.ini is made writable: the user asked for the
// setting to be saved), and its owner where we may set it. A new target gets 0666 less the umask.
//
// Returns false on any failure; target is then unchanged and no temporary
// file is left behind. Never throws.
bool ReplaceFile(const std::filesystem::path& target, std::string_view bytes) noexcept;
