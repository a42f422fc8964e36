#include "app/settings_store/IniDocument.h"

#include <initializer_list>

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Windows matched names without regard to case; ASCII folding covers every
// name this program uses.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool IsComment(std::string_view trimmed) {
    return !trimmed.empty() && (trimmed.front() == ';' || trimmed.front() == '#');
}

// The name of a "[section]" line; text after "]" is ignored.
std::optional<std::string_view> SectionName(std::string_view line) {
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[') {
        return std::nullopt;
    }
    const auto close = t.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(t.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    const std::string_view t = Trim(line);
    if (t.empty() || IsComment(t) || t.front() == '[') {
        return std::nullopt;
    }
    const auto eq = t.find('=');
    if (eq == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view key = Trim(t.substr(0, eq));
    if (key.empty()) {
        return std::nullopt;
    }
    return KeyLine{key, Trim(t.substr(eq + 1))};
}

// Concatenation without the temporaries of operator+ (g++ 12 also misreads
// those as overlapping copies and warns).
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        text += part;
    }
    return text;
}

bool HasLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Names that would read back as something else, or break the line structure.
bool UsableSectionName(std::string_view section) {
    const std::string_view t = Trim(section);
    return !t.empty() && t == section && !HasLineBreakOrNul(section) &&
           section.find(']') == std::string_view::npos;
}

bool UsableKeyName(std::string_view key) {
    const std::string_view t = Trim(key);
    return !t.empty() && t == key && !HasLineBreakOrNul(key) &&
           key.find('=') == std::string_view::npos && key.front() != '[' && !IsComment(key);
}

} // namespace

IniDocument IniDocument::Parse(std::string_view text) {
    IniDocument doc;
    bool styleKnown = false;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        Line line;
        if (nl == std::string_view::npos) {
            line.content = std::string(text);
            text = {};
        } else {
            std::string_view content = text.substr(0, nl);
            const bool crlf = !content.empty() && content.back() == '\r';
            if (crlf) {
                content.remove_suffix(1);
            }
            line.content = std::string(content);
            line.eol = crlf ? "\r\n" : "\n";
            text.remove_prefix(nl + 1);
            if (!styleKnown) {
                // The first line ending sets the style of the lines we add.
                doc.newline_ = line.eol;
                styleKnown = true;
            }
        }
        doc.lines_.push_back(std::move(line));
    }
    return doc;
}

std::optional<std::size_t> IniDocument::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = SectionName(lines_[i].content);
        if (name && SameName(*name, Trim(section))) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::Find(std::string_view section, std::string_view key) const {
    const auto header = FindSection(section);
    if (!header) {
        return std::nullopt;
    }
    for (std::size_t i = *header + 1; i < lines_.size(); ++i) {
        if (SectionName(lines_[i].content)) {
            break; // a later section of the same name does not count
        }
        const auto kv = ParseKeyLine(lines_[i].content);
        if (kv && SameName(kv->key, Trim(key))) {
            return std::string(kv->value);
        }
    }
    return std::nullopt;
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (!UsableSectionName(section) || !UsableKeyName(key) || HasLineBreakOrNul(value)) {
        return false;
    }
    const auto header = FindSection(section);
    if (!header) {
        if (!lines_.empty() && lines_.back().eol.empty()) {
            lines_.back().eol = newline_;
        }
        lines_.push_back({Joined({"[", section, "]"}), newline_});
        lines_.push_back({Joined({key, "=", value}), newline_});
        return true;
    }

    std::size_t insertAfter = *header; // the last key line of the section so far
    for (std::size_t i = *header + 1; i < lines_.size(); ++i) {
        if (SectionName(lines_[i].content)) {
            break;
        }
        const auto kv = ParseKeyLine(lines_[i].content);
        if (!kv) {
            continue;
        }
        if (SameName(kv->key, key)) {
            // The key keeps the spelling it has in the file.
            lines_[i].content = Joined({kv->key, "=", value});
            return true;
        }
        insertAfter = i;
    }
    if (lines_[insertAfter].eol.empty()) {
        lines_[insertAfter].eol = newline_;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAfter + 1),
                  Line{Joined({key, "=", value}), newline_});
    return true;
}

std::string IniDocument::Text() const {
    std::string text;
    for (const Line& line : lines_) {
        text += line.content;
        text += line.eol;
    }
    return text;
}
