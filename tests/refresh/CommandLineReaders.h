#pragma once

// The two command lines the daily refresh writes, read back the way their
// readers read them, written from the documents that define them and not
// from our writer: ExecStart= of a systemd unit (systemd.syntax(7) quoting
// and escapes, systemd.service(7) specifiers and variables) and Exec= of a
// desktop entry (freedesktop.org's desktop-entry rules: the value's escapes, then
// the quoting of arguments, then the field codes). Each gives the program
// and its arguments as bytes, or nothing when the line breaks a rule; the
// lines we write use no specifier, variable or field code but the escaped
// "%" and "$", so any other is reported as a break too.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace command_lines {

using Argv = std::vector<std::string>;

inline void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

inline int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// One C-style escape of systemd.syntax(7) at text[at] (after the
// backslash): appends what it stands for and moves at past it.
inline bool SystemdEscape(std::string_view text, std::size_t& at, std::string& out) {
    if (at >= text.size()) {
        return false;
    }
    const char c = text[at++];
    // The escapes that stand for one character, and those characters.
    constexpr std::string_view kNamed = "abfnrtvs\\\"'";
    constexpr std::string_view kMeant = "\a\b\f\n\r\t\v \\\"'";
    if (const std::size_t named = kNamed.find(c); named != std::string_view::npos) {
        out += kMeant[named];
        return true;
    }
    switch (c) {
    case 'x': {
        if (at + 2 > text.size() || HexDigit(text[at]) < 0 || HexDigit(text[at + 1]) < 0) {
            return false;
        }
        const int value = HexDigit(text[at]) * 16 + HexDigit(text[at + 1]);
        at += 2;
        if (value == 0) {
            return false; // no NUL in a word
        }
        out += static_cast<char>(value);
        return true;
    }
    case 'u':
    case 'U': {
        const std::size_t digits = c == 'u' ? 4 : 8;
        if (at + digits > text.size()) {
            return false;
        }
        std::uint32_t cp = 0;
        for (std::size_t i = 0; i < digits; ++i) {
            const int d = HexDigit(text[at + i]);
            if (d < 0) {
                return false;
            }
            cp = cp * 16 + static_cast<std::uint32_t>(d);
        }
        at += digits;
        if (cp == 0 || cp > 0x10FFFF) {
            return false;
        }
        AppendUtf8(out, cp);
        return true;
    }
    default:
        if (c >= '0' && c <= '7') {
            if (at + 2 > text.size() || text[at] < '0' || text[at] > '7' || text[at + 1] < '0' ||
                text[at + 1] > '7') {
                return false;
            }
            const int value = (c - '0') * 64 + (text[at] - '0') * 8 + (text[at + 1] - '0');
            at += 2;
            if (value == 0 || value > 255) {
                return false;
            }
            out += static_cast<char>(value);
            return true;
        }
        return false;
    }
}

// "%%" is "%"; any other specifier is a break of our rule.
inline std::optional<std::string> Unpercent(std::string_view word) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            out += word[i];
        } else if (i + 1 < word.size() && word[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// ExecStart=: words split at unquoted blanks, each a run of plain text and
// "..." or '...' parts with escapes anywhere; then "%%" in every word, and
// "$$" in the arguments (the program's path takes no variables).
inline std::optional<Argv> ReadSystemdExecStart(std::string_view value) {
    Argv words;
    std::size_t at = 0;
    while (true) {
        while (at < value.size() && (value[at] == ' ' || value[at] == '\t')) {
            ++at;
        }
        if (at == value.size()) {
            break;
        }
        std::string word;
        char quote = 0;
        while (at < value.size()) {
            const char c = value[at];
            if (quote == 0 && (c == ' ' || c == '\t')) {
                break;
            }
            ++at;
            if (c == '\\') {
                if (!SystemdEscape(value, at, word)) {
                    return std::nullopt;
                }
            } else if (quote != 0 && c == quote) {
                quote = 0;
            } else if (quote == 0 && (c == '"' || c == '\'')) {
                quote = c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                return std::nullopt; // a raw control character ends the line or breaks it
            } else {
                word += c;
            }
        }
        if (quote != 0) {
            return std::nullopt;
        }
        words.push_back(std::move(word));
    }
    if (words.empty()) {
        return std::nullopt;
    }
    Argv argv;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::optional<std::string> word = Unpercent(words[i]);
        if (!word) {
            return std::nullopt;
        }
        if (i > 0) {
            std::string plain;
            for (std::size_t k = 0; k < word->size(); ++k) {
                if ((*word)[k] != '$') {
                    plain += (*word)[k];
                } else if (k + 1 < word->size() && (*word)[k + 1] == '$') {
                    plain += '$';
                    ++k;
                } else {
                    return std::nullopt;
                }
            }
            *word = plain;
        }
        argv.push_back(std::move(*word));
    }
    return argv;
}

// The escapes of a desktop entry's string value: \s \n \t \r \\.
inline std::optional<std::string> DesktopValue(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return std::nullopt; // no control characters in a string value
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == value.size()) {
            return std::nullopt;
        }
        constexpr std::string_view kNamed = "sntr\\";
        constexpr std::string_view kMeant = " \n\t\r\\";
        const std::size_t named = kNamed.find(value[i]);
        if (named == std::string_view::npos) {
            return std::nullopt;
        }
        out += kMeant[named];
    }
    return out;
}

// Exec=: the value's escapes; then arguments split at blanks, an argument
// with a reserved character wholly in "...", where \" \` \$ \\ stand for
// the character and no other backslash may stand; then "%%" in each.
inline std::optional<Argv> ReadDesktopExec(std::string_view value) {
    const std::optional<std::string> line = DesktopValue(value);
    if (!line) {
        return std::nullopt;
    }
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    Argv argv;
    std::size_t at = 0;
    while (true) {
        while (at < line->size() && (*line)[at] == ' ') {
            ++at;
        }
        if (at == line->size()) {
            break;
        }
        std::string argument;
        if ((*line)[at] == '"') {
            ++at;
            bool closed = false;
            while (at < line->size()) {
                const char c = (*line)[at++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    if (at == line->size()) {
                        return std::nullopt;
                    }
                    const char next = (*line)[at++];
                    if (next != '"' && next != '`' && next != '$' && next != '\\') {
                        return std::nullopt;
                    }
                    argument += next;
                } else if (c == '`' || c == '$') {
                    return std::nullopt; // must be escaped inside quotes
                } else {
                    argument += c;
                }
            }
            if (!closed || (at < line->size() && (*line)[at] != ' ')) {
                return std::nullopt; // a quote covers a whole argument
            }
        } else {
            while (at < line->size() && (*line)[at] != ' ') {
                if (kReserved.find((*line)[at]) != std::string_view::npos) {
                    return std::nullopt;
                }
                argument += (*line)[at++];
            }
        }
        std::optional<std::string> expanded = Unpercent(argument);
        if (!expanded) {
            return std::nullopt;
        }
        argv.push_back(std::move(*expanded));
    }
    if (argv.empty()) {
        return std::nullopt;
    }
    return argv;
}

} // namespace command_lines
