#include "app/settings_store/SettingsStore.h"

#include <algorithm>
#include <utility>

#include "app/settings_store/IniDocument.h"
#include "app/settings_store/IniEncoding.h"
#include "app/settings_store/ReplaceFile.h"

SettingsStore::SettingsStore(std::filesystem::path iniPath) : path_(std::move(iniPath)) {}

SettingsSnapshot SettingsStore::Read() const {
    try {
        const auto bytes = ReadWholeFile(path_);
        if (!bytes) {
            return {};
        }
        return SettingsSnapshot(IniDocument::Parse(DecodeIniBytes(*bytes).utf8));
    } catch (...) {
        return {};
    }
}

std::string SettingsSnapshot::ReadIniValue(std::string_view section, std::string_view key) const {
    try {
        auto value = document_.Find(section, key);
        if (!value) {
            return {};
        }
        // Values are C strings to the files' other readers: a stray NUL ends one.
        value->erase(std::min(value->find('\0'), value->size()));
        return std::move(*value);
    } catch (...) {
        return {};
    }
}

std::string SettingsStore::ReadIniValue(std::string_view section, std::string_view key) const {
    return Read().ReadIniValue(section, key);
}

bool SettingsStore::WriteIniValue(std::string_view section, std::string_view key,
                                  std::string_view value) const {
    const SettingKey any{section, key, SettingType::Text, {}};
    return WriteIniValues({SettingWrite{any, value}});
}

bool SettingsStore::WriteIniValues(std::initializer_list<SettingWrite> writes) const {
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
        for (const SettingWrite& write : writes) {
            if (!doc.Set(write.key.section, write.key.key, write.value)) {
                return false;
            }
        }
        // A GBK file comes back whole as UTF-8, never as a mix of both.
        return ReplaceFile(path_, EncodeIniText(doc.Text(), text.hasBom));
    } catch (...) {
        // The settings simply stay as they were.
        return false;
    }
}
