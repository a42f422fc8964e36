#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "settings/IniDocument.h"
#include "settings/SettingsLock.h"
#include "settings/SettingsSchema.h"
#include "base/Colour.h"

// config.ini as it was read at one moment: every lookup of one operation
// answers from the same reading of the file.
class SettingsSnapshot {
public:
    SettingsSnapshot() = default;

    // The value of key in section, or "" for a missing file, section or key.
    std::string ReadIniValue(std::string_view section, std::string_view key) const;
    std::string Value(const SettingKey& key) const { return ReadIniValue(key.section, key.key); }
    // Whether the key is in the file at all (also with an empty value).
    bool Has(const SettingKey& key) const;

    // Why the file was not read although it is there (too large, not a
    // file), in Chinese and naming the file; "" when it was read or is
    // simply missing. The settings then read as defaults.
    const std::string& Problem() const { return problem_; }

private:
    friend class SettingsStore;
    SettingsSnapshot(IniDocument document, std::string problem)
        : document_(std::move(document)), problem_(std::move(problem)) {}
    IniDocument document_;
    std::string problem_;
};

// One key to write, for several written together.
struct SettingWrite {
    const SettingKey& key;
    std::string_view value;
};

// The file inside one read-modify-write: what it holds at this moment, with
// the lock held, and the values to change.
class SettingsEdit {
public:
    std::string Value(const SettingKey& key) const;
    bool Has(const SettingKey& key) const;
    // A value that cannot be stored (a line break, text that is not UTF-8)
    // cancels the whole write.
    void Set(const SettingKey& key, std::string_view value);

private:
    friend class SettingsStore;
    explicit SettingsEdit(IniDocument& document) : document_(document) {}
    IniDocument& document_;
    bool refused_ = false;
};

// config.ini: the only place the program keeps anything between runs.
//
// Every read opens the file afresh and nothing is cached, so a value written
// by one command is what the next reader sees; one operation reads it once
// (Read) and answers every lookup from that reading. Section and key names
// match without regard to case, values are trimmed. A write changes only its
// own lines and keeps every other line's bytes, the order and the line
// endings; it appends a missing key to its section and a missing section to
// the end. Each write is one read-modify-write under a lock shared by every
// process of the program, so writers never lose each other's keys; the new
// content goes to a temporary file in the same folder that is renamed over
// config.ini (a symbolic link is followed and kept), so a crash never leaves
// a truncated file. A file over kMaxFileBytes is no settings file of ours: it
// is neither read nor written.
class SettingsStore {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;
    // How long a write waits for another process's write, and a make for
    // another make, before giving up.
    static constexpr std::chrono::milliseconds kWritePatience{10000};
    static constexpr std::chrono::milliseconds kMakingPatience{60000};

    explicit SettingsStore(std::filesystem::path iniPath);

    const std::filesystem::path& path() const { return path_; }

    // Reads the file once; a missing or unusable file reads as empty.
    SettingsSnapshot Read() const;

    // The value of key in section, or "" for a missing file, section or key
    // and for anything that goes wrong.
    std::string ReadIniValue(std::string_view section, std::string_view key) const;

    // Stores value under key in section and says whether it landed. Never
    // throws: a write that fails changes nothing, and most callers go on as
    // if it had worked. A read-only config.ini is made writable first; in a
    // folder that may not be written, config.ini is rewritten in place. A
    // value with a line break (or a section name with "]", a key with "="),
    // which could not be read back as written, is not stored; a config.ini
    // that exists but cannot be read is left alone.
    bool WriteIniValue(std::string_view section, std::string_view key,
                       std::string_view value) const;

    // Several keys in one read-modify-write of the file: all of them land or
    // none does.
    bool WriteIniValues(std::initializer_list<SettingWrite> writes) const;

    // One read-modify-write in which `change` first sees the file as it is
    // (another process's write may have landed since the last Read) and then
    // sets values; all of them land or none does. `after`, when given,
    // receives the file as written, so the caller need not read it again.
    bool Update(const std::function<void(SettingsEdit&)>& change,
                SettingsSnapshot* after = nullptr) const;

    // Why a write would not land, as far as can be told without writing:
    // the file (or, while it is missing, its folder) may not be written by
    // this user, or it is no settings file of ours. In Chinese, naming the
    // file; "" when writes can land. A make that cannot record what it did
    // and `auto-update status` say so with it.
    std::string WriteProblem() const;

    // Holds off every other make of a wallpaper on this config.ini (in this
    // process it may be taken again). Nothing when another make held it for
    // all of kMakingPatience.
    std::optional<SettingsLock> LockForMaking() const;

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
