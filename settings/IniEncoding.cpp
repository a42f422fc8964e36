#include "settings/IniEncoding.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Owns an iconv conversion descriptor for one conversion.
class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error("iconv_open failed");
        }
    }
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

struct Converted {
    std::string text;
    bool clean = true; // no unit had to be replaced
};

// Converts with iconv; a sequence that cannot be converted becomes U+FFFD
// and `unit` bytes of the input are skipped.
Converted Convert(const char* to, const char* from, std::string_view input, std::size_t unit,
                  std::string_view replacement) {
    Iconv conv(to, from);
    Converted out;
    out.text.reserve(input.size() * 3 / 2 + 16);
    // iconv wants non-const pointers; it does not write through the input.
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(conv.get(), &in, &inLeft, &outPtr, &outLeft);
        out.text.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) {
            continue; // done, or the buffer was full: go round again
        }
        // EILSEQ, or EINVAL for a sequence cut off at the end.
        out.clean = false;
        out.text += replacement;
        const std::size_t skip = std::min(unit, inLeft);
        in += skip;
        inLeft -= skip;
        iconv(conv.get(), nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

bool IsAscii(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Whether valid UTF-8 text has a character of three or more bytes (U+0800
// and up: every CJK character).
bool HasWideCharacter(std::string_view utf8) {
    for (const char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0xE0) {
            return true;
        }
    }
    return false;
}

bool IsAsciiLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether valid UTF-8 text has an accented Latin letter (U+00C0..U+024F)
// right beside an ASCII letter, as in "José" or "été": a word of a Latin
// script, where GBK would have a Chinese character stuck to a letter.
bool HasLatinWord(std::string_view utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    for (std::size_t i = 0; i + 1 < size; ++i) {
        if ((p[i] & 0xE0) != 0xC0) {
            continue;
        }
        const char32_t cp = (char32_t(p[i] & 0x1F) << 6) | char32_t(p[i + 1] & 0x3F);
        if (cp < 0xC0 || cp > 0x24F) {
            continue;
        }
        if ((i > 0 && IsAsciiLetter(p[i - 1])) || (i + 2 < size && IsAsciiLetter(p[i + 2]))) {
            return true;
        }
    }
    return false;
}

// Whether UTF-8 text holds a CJK ideograph or CJK punctuation.
bool HasCjk(std::string_view utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        if ((*p & 0xF0) == 0xE0 && end - p >= 3) {
            const char32_t cp =
                (char32_t(*p & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | char32_t(p[2] & 0x3F);
            if ((cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x3400 && cp <= 0x9FFF) ||
                (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF)) {
                return true;
            }
            p += 3;
            continue;
        }
        ++p;
    }
    return false;
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            cp = c & 0x1F;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            cp = c & 0x0F;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            cp = c & 0x07;
            min = 0x10000;
        } else {
            return false;
        }
        if (end - p < length) {
            return false;
        }
        for (int i = 1; i < length; ++i) {
            if (!IsContinuation(p[i])) {
                return false;
            }
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF
        // are not UTF-8; GBK double bytes often look like them.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        p += length;
    }
    return true;
}

IniLayout DetectIniLayout(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom)) {
        return {IniCharset::Bytes, kUtf8Bom.size(), true};
    }
    if (bytes.starts_with(kUtf16LeBom)) {
        return {IniCharset::Utf16Le, kUtf16LeBom.size(), false};
    }
    if (bytes.starts_with(kUtf16BeBom)) {
        return {IniCharset::Utf16Be, kUtf16BeBom.size(), false};
    }
    return {};
}

std::string DecodeByteLine(std::string_view raw, bool utf8Declared) {
    if (IsAscii(raw)) {
        return std::string(raw);
    }
    if (!IsValidUtf8(raw)) {
        return Convert("UTF-8", "GBK", raw, 1, kReplacement).text;
    }
    if (utf8Declared || HasWideCharacter(raw) || HasLatinWord(raw)) {
        return std::string(raw);
    }
    // Valid UTF-8 of two-byte letters only: GBK if that reads as Chinese.
    Converted gbk = Convert("UTF-8", "GBK", raw, 1, kReplacement);
    return gbk.clean && HasCjk(gbk.text) ? std::move(gbk.text) : std::string(raw);
}

std::string Utf16ToUtf8(std::string_view raw, bool bigEndian) {
    return Convert("UTF-8", bigEndian ? "UTF-16BE" : "UTF-16LE", raw, 2, kReplacement).text;
}

std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian) {
    // Text we write is valid UTF-8; U+FFFD in UTF-16 stands in for anything else.
    return Convert(bigEndian ? "UTF-16BE" : "UTF-16LE", "UTF-8", utf8, 1,
                   bigEndian ? std::string_view("\xFF\xFD") : std::string_view("\xFD\xFF"))
        .text;
}
