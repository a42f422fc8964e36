#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/settings_store/IniDocument.h"
#include "app/settings_store/SettingsSchema.h"
#include "base/Colour.h"

// config.ini as it was read at one moment: every lookup of one operation
// answers from the same reading of the file.
class SettingsSnapshot {
public:
    SettingsSnapshot() = default;

    // The value of key in section, or "" for a missing file, section or key.
    std::string ReadIniValue(std::string_view section, std::string_view key) const;
    std::string Value(const SettingKey& key) const { return ReadIniValue(key.section, key.key); }

private:
    friend class SettingsStore;
    explicit SettingsSnapshot(IniDocument document) : document_(std::move(document)) {}
    IniDocument document_;
};

// One key to write, for several written together.
struct SettingWrite {
    const SettingKey& key;
    std::string_view value;
};

// config.ini: the only place the program keeps anything between runs.
//
// Every read opens the file afresh and nothing is cached, so a value written
// by one command is what the next reader sees. Section and key names match
// without regard to case, values are trimmed. A write changes only its own
// lines, keeps every other line, comment and the order, appends a missing
// key to its section and a missing section to the end; it goes to a
// temporary file in the same folder that is renamed over config.ini, so a
// crash never leaves a truncated file. Text is written as UTF-8; a file that
// is not valid UTF-8 comes from a system that stored text as GBK and is read
// that way.
class SettingsStore {
public:
    explicit SettingsStore(std::filesystem::path iniPath);

    const std::filesystem::path& path() const { return path_; }

    // Reads the file once; a missing or unreadable file reads as empty.
    SettingsSnapshot Read() const;

    // The value of key in section, or "" for a missing file, section or key
    // and for anything that goes wrong.
    std::string ReadIniValue(std::string_view section, std::string_view key) const;

    // Stores value under key in section and says whether it landed. Never
    // throws: a write that fails changes nothing, and most callers go on as
    // if it had worked. A read-only config.ini is made writable first. A
    // value with a line break (or a section name with "]", a key with "="),
    // which could not be read back as written, is not stored; a config.ini
    // that exists but cannot be read is left alone.
    bool WriteIniValue(std::string_view section, std::string_view key,
                       std::string_view value) const;

    // Several keys in one read-modify-write of the file: all of them land or
    // none does.
    bool WriteIniValues(std::initializer_list<SettingWrite> writes) const;

private:
    std::filesystem::path path_;
};

// The text a number setting is written as: whole numbers without a decimal
// point ("5850"), fractions with "." and at most seven significant digits,
// as a single-precision value reads; an exponent ("1.234568E+07") where
// seven digits do not reach. NaN is written as "0", values beyond the
// single-precision range as its largest value.
std::string NumberText(double value);

// A colour setting, "r,g,b" (blanks around the numbers allowed). An empty
// value, a value that is not three comma-separated parts, or a part that
// reads above 255 or below 0 gives the key's fallback; parts are rounded
// half to even.
Colour ReadColourSetting(const SettingsSnapshot& settings, const SettingKey& key);

// The same reading of any text, with the fallback given.
Colour ParseColour(std::string_view text, Colour fallback);
