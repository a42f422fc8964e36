// A write into any config.ini: the input is the file, then (after NUL
// bytes) a section, a key and a value. A write that is accepted reads back
// as written, changes no other key, and written again changes nothing.
#include <string>
#include <vector>

#include "settings/IniDocument.h"
#include "settings/IniEncoding.h"
#include "settings/SettingsSchema.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

std::vector<std::string_view> SplitOnNul(std::string_view text) {
    std::vector<std::string_view> parts;
    while (parts.size() < 3) {
        const auto nul = text.find('\0');
        if (nul == std::string_view::npos) {
            break;
        }
        parts.push_back(text.substr(0, nul));
        text.remove_prefix(nul + 1);
    }
    parts.push_back(text);
    return parts;
}

std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> parts = SplitOnNul(AsText(data, size));
    const std::string_view file = parts[0];
    const std::string_view section = parts.size() > 1 ? parts[1] : "pos";
    const std::string_view key = parts.size() > 2 ? parts[2] : "x";
    const std::string_view value = parts.size() > 3 ? parts[3] : "3360";

    IniDocument document = IniDocument::Parse(file);
    std::vector<std::optional<std::string>> others;
    for (const SettingKey& other : settings::kAll) {
        others.push_back(document.Find(other.section, other.key));
    }
    if (!document.Set(section, key, value)) {
        FUZZ_CHECK(document.Bytes() == file); // refused: nothing changed
        return 0;
    }
    const std::string written = document.Bytes();
    const IniDocument reread = IniDocument::Parse(written);

    // The lines as written read back as written unless their bytes are also
    // Chinese in GBK (two-byte letters only), which the reader prefers.
    const bool plainBytes = !written.starts_with("\xFF\xFE") && !written.starts_with("\xFE\xFF");
    const auto readsBack = [&](const std::string& line) {
        return !plainBytes || DecodeByteLine(line, written.starts_with("\xEF\xBB\xBF")) == line;
    };
    std::string line(key);
    line += '=';
    line += value;
    std::string header = "[";
    header += section;
    header += ']';
    if (!readsBack(line) || !readsBack(header)) {
        return 0;
    }
    const auto back = reread.Find(section, key);
    FUZZ_CHECK(back.has_value() && *back == Trimmed(value));
    // Every other key keeps its value.
    for (std::size_t i = 0; i < settings::kAll.size(); ++i) {
        const SettingKey& other = settings::kAll[i];
        const bool same = reread.Find(other.section, other.key) == others[i];
        // (names match without regard to ASCII case)
        std::string a(other.section), b(section), c(other.key), d(key);
        for (std::string* s : {&a, &b, &c, &d}) {
            for (char& ch : *s) {
                ch = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
            }
        }
        FUZZ_CHECK(same || (a == Trimmed(b) && c == Trimmed(d)));
    }
    // Written again: not a byte changes.
    IniDocument again = IniDocument::Parse(written);
    FUZZ_CHECK(again.Set(section, key, value));
    FUZZ_CHECK(again.Bytes() == written);
    return 0;
}
