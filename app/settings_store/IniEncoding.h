#pragma once

#include <string>
#include <string_view>

// The bytes of config.ini turned into UTF-8 text. We write UTF-8; settings
// files carried over from Chinese Windows systems hold GBK (code page 936),
// so a file that is not valid UTF-8 is decoded as GBK. A byte that is not GBK either becomes
// U+FFFD.
struct IniText {
    std::string utf8;     // the text, without a byte-order mark
    bool hasBom = false;  // the file began with a UTF-8 byte-order mark
    bool fromGbk = false; // the file was GBK and has been converted
};

IniText DecodeIniBytes(std::string_view bytes);

// The bytes to write for text: UTF-8, with the byte-order mark again when
// the file had one.
std::string EncodeIniText(std::string_view utf8, bool withBom);

bool IsValidUtf8(std::string_view bytes);
