#include "app/settings_store/SettingsStore.h"

#include <algorithm>
#include <utility>

#include "app/settings_store/IniDocument.h"
#include "app/settings_store/IniEncoding.h"
#include "app/settings_store/ReplaceFile.h"

SettingsStore::SettingsStore(std::filesystem::path iniPath) : path_(std::move(iniPath)) {}

std::string SettingsStore::ReadIniValue(std::string_view section, std::string_view key) const {
    try {
        const auto bytes = ReadWholeFile(path_);
        if (!bytes) {
            return {};
        }
        const IniText text = DecodeIniBytes(*bytes);
        auto value = IniDocument::Parse(text.utf8).Find(section, key);
        if (!value) {
            return {};
        }
        // The Windows reader handed back a C string: a stray NUL ends it.
        value->erase(std::min(value->find('\0'), value->size()));
        return std::move(*value);
    } catch (...) {
        return {};
    }
}

bool SettingsStore::WriteIniValue(std::string_view section, std::string_view key,
                                  std::string_view value) const {
    try {
        std::error_code ec;
        const bool exists = std::filesystem::exists(path_, ec);
        if (ec) {
            return false;
        }
        std::string bytes;
        if (exists) {
            // A file we cannot read must not be replaced by one holding only
            // this key.
            auto read = ReadWholeFile(path_);
            if (!read) {
                return false;
            }
            bytes = std::move(*read);
        }
        const IniText text = DecodeIniBytes(bytes);
        IniDocument doc = IniDocument::Parse(text.utf8);
        if (!doc.Set(section, key, value)) {
            return false;
        }
        // A GBK file comes back whole as UTF-8, never as a mix of both.
        return ReplaceFile(path_, EncodeIniText(doc.Text(), text.hasBom));
    } catch (...) {
        // The settings simply stay as they were.
        return false;
    }
}
