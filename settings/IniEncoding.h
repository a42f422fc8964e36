#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The encodings config.ini comes in, and the text of its lines as UTF-8.
//
// We write UTF-8. Files carried over from Chinese Windows systems hold GBK
// (code page 936), and a file edited by hand may hold both: so each line of
// a byte-oriented file is decoded on its own. A line that is valid UTF-8 is
// UTF-8, any other line is GBK. A short line can be valid both ways: GBK
// "图片" (CD BC C6 AC) is also UTF-8 for two Greek and Latin letters. Chinese
// text in UTF-8 always takes three bytes a character, so a line whose
// non-ASCII characters all take two is read as GBK when that reading gives
// Chinese characters; unless the file declares itself UTF-8 with a
// byte-order mark, or an accented Latin letter stands right beside an ASCII
// letter (a word such as "José", which GBK would make "Jos茅"). A Greek or
// Cyrillic name without such a neighbour still reads as Chinese: the price
// of reading old Chinese settings right. Files saved as UTF-16 (with their byte-order mark, as
// Windows editors write them) are read and written as UTF-16.

enum class IniCharset {
    Bytes, // ASCII-compatible: every line UTF-8 or GBK on its own
    Utf16Le,
    Utf16Be,
};

struct IniLayout {
    IniCharset charset = IniCharset::Bytes;
    std::size_t bomSize = 0; // bytes of the byte-order mark at the start
    bool utf8Bom = false;    // a UTF-8 byte-order mark: every line is UTF-8
};

IniLayout DetectIniLayout(std::string_view bytes);

// One line (without its ending) of a byte-oriented file as UTF-8. Bytes that
// are neither UTF-8 nor GBK become U+FFFD.
std::string DecodeByteLine(std::string_view raw, bool utf8Declared);

// UTF-16 text (without byte-order mark) to UTF-8 and back; a broken unit
// becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view raw, bool bigEndian);
std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian);

bool IsValidUtf8(std::string_view bytes);
