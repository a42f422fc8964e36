#include "app/settings_store/IniEncoding.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Owns an iconv conversion descriptor for one decoding.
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

std::string GbkToUtf8(std::string_view gbk) {
    Iconv conv("UTF-8", "GBK");
    std::string out;
    out.reserve(gbk.size() * 3 / 2 + 16);
    // iconv wants non-const pointers; it does not write through inBuf.
    char* in = const_cast<char*>(gbk.data());
    std::size_t inLeft = gbk.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(conv.get(), &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc != static_cast<std::size_t>(-1)) {
            continue;
        }
        if (errno == E2BIG) {
            continue; // buffer full: go round again
        }
        // EILSEQ or EINVAL (a cut-off sequence at the end): skip one byte.
        out += kReplacement;
        ++in;
        --inLeft;
        iconv(conv.get(), nullptr, nullptr, nullptr, nullptr);
    }
    return out;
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

IniText DecodeIniBytes(std::string_view bytes) {
    IniText text;
    if (bytes.substr(0, kBom.size()) == kBom) {
        text.hasBom = true;
        bytes.remove_prefix(kBom.size());
    }
    if (IsValidUtf8(bytes)) {
        text.utf8 = std::string(bytes);
    } else {
        text.utf8 = GbkToUtf8(bytes);
        text.fromGbk = true;
    }
    return text;
}

std::string EncodeIniText(std::string_view utf8, bool withBom) {
    std::string bytes;
    if (withBom) {
        bytes = kBom;
    }
    bytes += utf8;
    return bytes;
}
