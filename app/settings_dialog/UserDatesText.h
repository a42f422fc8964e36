#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Editing the text of the user's dates.txt one line at a time, so that every
// line the editor does not touch (comments, blank lines, lines the reader
// skips) stays exactly as the user wrote it.

// The text of line `number` (counted from 1, as the reader counts), without
// its line end and without a byte-order mark in front of the first line;
// nothing when the text has fewer lines.
std::optional<std::string_view> LineOf(std::string_view text, std::size_t number);

// The text with `line` added at its end, ended the way the text's lines end
// (CRLF when its first line ends so, else LF); a last line without an end
// gets one first.
std::string WithLineAdded(std::string_view text, std::string_view line);

// The text without the line that reads `expected`: line `number` when it
// still reads so, else the first line that does (the file may have been
// edited since it was read). Nothing when no line reads so.
std::optional<std::string> WithLineRemoved(std::string_view text, std::size_t number,
                                           std::string_view expected);

// The whole text of the dates file at `path`: "" when there is none; the
// reason in Chinese, naming the file, in `failure` when it cannot be used
// (not a regular file, unreadable, larger than the reader takes).
std::optional<std::string> ReadUserDatesText(const std::filesystem::path& path,
                                             std::string& failure);
