#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/IniEncoding.h"

// config.ini as a list of lines, for looking up and changing one key without
// disturbing anything else.
//
// The rules are those that existing config.ini files are written in: section
// and key names match without regard to (ASCII) case, names and values are
// trimmed of blanks and tabs, lines starting with ";" or "#" are comments,
// and the first occurrence of a section or of a key within it is the one
// that counts. Lines end with CR LF, LF or a lone CR. Each line is decoded
// on its own (IniEncoding.h). A change rewrites only its own line, as UTF-8
// (UTF-16 in a UTF-16 file); every other line keeps its exact bytes, its
// encoding and its line ending, and added lines end the way the file's
// first line does.
class IniDocument {
public:
    // bytes: the file's content as it is on disk.
    static IniDocument Parse(std::string_view bytes);

    // The trimmed value of key in the first section named section, as UTF-8,
    // or nothing when there is no such section or key.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    // Stores key=value: replaces the first matching key line of the first
    // matching section, or adds the key after the last key line of that
    // section, or adds the section with the key at the end. Returns false,
    // changing nothing, when the names or the value cannot stand on one INI
    // line as written (a line break, "]" in a section name, "=" in a key,
    // text that is not UTF-8, ...).
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // The whole file, to be written back.
    std::string Bytes() const;

private:
    struct Line {
        std::string text;     // the content as UTF-8, without its ending
        std::string raw;      // the content's bytes as read
        std::string eol;      // the ending's bytes; "" for a last line without one
        bool changed = false; // written from text rather than raw
    };

    std::optional<std::size_t> FindSection(std::string_view section) const;
    std::string Encoded(std::string_view utf8) const;
    void AddLine(std::size_t at, std::string text);

    IniLayout layout_;
    std::string bom_;
    std::vector<Line> lines_;
    std::string newline_; // the ending for lines we add: the file's own style
};
