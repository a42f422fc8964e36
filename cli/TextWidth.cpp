/*
 * Measures UTF-8 text in terminal columns and pads it centred to a given width, which keeps the
 * month grid's cells aligned. DisplayWidth decodes each code point from its lead byte and counts
 * the listed wide ranges as two columns and everything else as one. AppendCentred relies on that
 * width.
 */
#include "cli/TextWidth.h"

namespace cli {

namespace {

// East Asian wide and full-width ranges (Unicode TR 11) that our texts can
// contain: CJK ideographs, kana, hangul, CJK punctuation and full-width
// forms.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
           (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

} // namespace

int DisplayWidth(std::string_view text) {
    int width = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The sequence length comes from the lead byte alone: below 0x80 one byte, below 0xE0 two,
        // below 0xF0 three, otherwise four. A lead byte of 0xE5, for example, gives three.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // 0x7F >> length keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
        // three, 0x07 for four.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        // A sequence cut off by the end of the text decodes only the bytes present; the i +=
        // length that follows then ends the loop.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        width += IsWide(c) ? 2 : 1;
        i += length;
    }
    return width;
}

void AppendCentred(std::string& out, std::string_view text, int width, std::string_view before,
                   std::string_view after) {
    // The odd space goes to the right: "5" in 8 columns gets 3 spaces before it and 4 after, and
    // "十一月" (6 columns) gets 1 on each side. Text as wide as the cell or wider gets no padding.
    // The codes in before and after add no width.
    const int padding = width - DisplayWidth(text);
    const int left = padding > 0 ? padding / 2 : 0;
    const int right = padding > 0 ? padding - left : 0;
    out.append(static_cast<std::size_t>(left), ' ');
    out += before;
    out += text;
    out += after;
    out.append(static_cast<std::size_t>(right), ' ');
}

} // namespace cli
