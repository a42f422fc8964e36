#include "settings/IniDocument.h"

#include <initializer_list>

namespace {

constexpr std::string_view kBlanks = " \t";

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

// Text that would break the line structure or read back as something else.
bool Unwritable(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos ||
           !IsValidUtf8(s);
}

bool UsableSectionName(std::string_view section) {
    const std::string_view t = Trim(section);
    return !t.empty() && t == section && !Unwritable(section) &&
           section.find(']') == std::string_view::npos;
}

bool UsableKeyName(std::string_view key) {
    const std::string_view t = Trim(key);
    return !t.empty() && t == key && !Unwritable(key) && key.find('=') == std::string_view::npos &&
           key.front() != '[' && !IsComment(key);
}

// Where the ending of the line that starts at `from` begins and how long it
// is, for a file of `unit`-byte characters in the given byte order.
struct LineEnd {
    std::size_t at;
    std::size_t length; // 0: the text ends without one
};

LineEnd NextLineEnd(std::string_view bytes, std::size_t from, IniCharset charset) {
    if (charset == IniCharset::Bytes) {
        const auto at = bytes.find_first_of("\r\n", from);
        if (at == std::string_view::npos) {
            return {bytes.size(), 0};
        }
        const bool crlf = bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n';
        return {at, crlf ? 2U : 1U};
    }
    const bool bigEndian = charset == IniCharset::Utf16Be;
    const auto unitAt = [&](std::size_t i) {
        const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        return (hi << 8) | lo;
    };
    for (std::size_t i = from; i + 1 < bytes.size(); i += 2) {
        const int unit = unitAt(i);
        if (unit == '\n') {
            return {i, 2};
        }
        if (unit == '\r') {
            const bool crlf = i + 3 < bytes.size() && unitAt(i + 2) == '\n';
            return {i, crlf ? 4U : 2U};
        }
    }
    return {bytes.size(), 0};
}

} // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
    IniDocument doc;
    doc.layout_ = DetectIniLayout(bytes);
    doc.bom_ = std::string(bytes.substr(0, doc.layout_.bomSize));
    bytes.remove_prefix(doc.layout_.bomSize);
    doc.newline_ = doc.Encoded("\n");

    bool styleKnown = false;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const LineEnd end = NextLineEnd(bytes, from, doc.layout_.charset);
        Line line;
        line.raw = std::string(bytes.substr(from, end.at - from));
        line.eol = std::string(bytes.substr(end.at, end.length));
        switch (doc.layout_.charset) {
        case IniCharset::Bytes:
            line.text = DecodeByteLine(line.raw, doc.layout_.utf8Bom);
            break;
        case IniCharset::Utf16Le:
        case IniCharset::Utf16Be:
            line.text = Utf16ToUtf8(line.raw, doc.layout_.charset == IniCharset::Utf16Be);
            break;
        }
        if (!styleKnown && !line.eol.empty()) {
            // The first line ending sets the style of the lines we add.
            doc.newline_ = line.eol;
            styleKnown = true;
        }
        doc.lines_.push_back(std::move(line));
        from = end.at + end.length;
    }
    return doc;
}

std::string IniDocument::Encoded(std::string_view utf8) const {
    switch (layout_.charset) {
    case IniCharset::Utf16Le:
        return Utf8ToUtf16(utf8, false);
    case IniCharset::Utf16Be:
        return Utf8ToUtf16(utf8, true);
    case IniCharset::Bytes:
        break;
    }
    return std::string(utf8);
}

std::optional<std::size_t> IniDocument::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = SectionName(lines_[i].text);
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
        if (SectionName(lines_[i].text)) {
            break; // a later section of the same name does not count
        }
        const auto kv = ParseKeyLine(lines_[i].text);
        if (kv && SameName(kv->key, Trim(key))) {
            return std::string(kv->value);
        }
    }
    return std::nullopt;
}

void IniDocument::AddLine(std::size_t at, std::string text) {
    // The line before gets an ending if it was the last and had none. A
    // UTF-16 file cut off in the middle of a character is written whole
    // again from there, or every later character would be off by a byte.
    if (at > 0 && lines_[at - 1].eol.empty()) {
        Line& last = lines_[at - 1];
        last.eol = newline_;
        if (layout_.charset != IniCharset::Bytes && last.raw.size() % 2 != 0) {
            last.changed = true;
        }
    }
    Line line;
    line.text = std::move(text);
    line.eol = newline_;
    line.changed = true;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (!UsableSectionName(section) || !UsableKeyName(key) || Unwritable(value)) {
        return false;
    }
    const auto header = FindSection(section);
    if (!header) {
        AddLine(lines_.size(), Joined({"[", section, "]"}));
        AddLine(lines_.size(), Joined({key, "=", value}));
        return true;
    }

    std::size_t insertAfter = *header; // the last key line of the section so far
    for (std::size_t i = *header + 1; i < lines_.size(); ++i) {
        if (SectionName(lines_[i].text)) {
            break;
        }
        const auto kv = ParseKeyLine(lines_[i].text);
        if (!kv) {
            continue;
        }
        if (SameName(kv->key, key)) {
            // The key keeps the spelling it has in the file.
            lines_[i].text = Joined({kv->key, "=", value});
            lines_[i].changed = true;
            return true;
        }
        insertAfter = i;
    }
    AddLine(insertAfter + 1, Joined({key, "=", value}));
    return true;
}

std::string IniDocument::Bytes() const {
    std::string bytes = bom_;
    for (const Line& line : lines_) {
        bytes += line.changed ? Encoded(line.text) : line.raw;
        bytes += line.eol;
    }
    return bytes;
}
