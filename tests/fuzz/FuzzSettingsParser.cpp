// config.ini as any bytes at all: reading never fails, and a file read and
// written back without a change comes back byte for byte, whatever its
// encodings and line endings.
#include "settings/IniDocument.h"
#include "settings/SettingsSchema.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = AsText(data, size);
    const IniDocument document = IniDocument::Parse(bytes);
    FUZZ_CHECK(document.Bytes() == bytes);
    for (const SettingKey& key : settings::kAll) {
        if (const auto value = document.Find(key.section, key.key)) {
            // Values come out trimmed and on one line.
            FUZZ_CHECK(value->find('\n') == std::string::npos);
            FUZZ_CHECK(value->empty() || (value->front() != ' ' && value->back() != ' '));
        }
    }
    return 0;
}
