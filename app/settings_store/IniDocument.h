#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of config.ini as a list of lines, for looking up and changing one
// key without disturbing anything else.
//
// The rules are those of the INI files config.ini has always been: section
// and key names match without regard to (ASCII) case, names and
// values are trimmed of blanks and tabs, lines starting with ";" or "#" are
// comments, and the first occurrence of a section or of a key within it is
// the one that counts. A change rewrites only its own line; every other line
// keeps its exact bytes, line ending included.
class IniDocument {
public:
    // text is UTF-8 without a byte-order mark.
    static IniDocument Parse(std::string_view text);

    // The trimmed value of key in the first section named section, or
    // nothing when there is no such section or key.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    // Stores key=value: replaces the first matching key line of the first
    // matching section, or adds the key after the last key line of that
    // section, or adds the section with the key at the end. Returns false,
    // changing nothing, when the names or the value cannot stand on one INI
    // line (a line break, "]" in a section name, "=" in a key, ...).
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // The whole text, to be written back.
    std::string Text() const;

private:
    struct Line {
        std::string content; // without its line ending
        std::string eol;     // "\r\n", "\n", or "" for a last line without one
    };

    // Index of the first header line of section, if any.
    std::optional<std::size_t> FindSection(std::string_view section) const;

    std::vector<Line> lines_;
    std::string newline_ = "\n"; // ending for lines we add: the file's own style
};
