// The settings store driven from the fault scripts, as the program's own
// processes drive it: a stream of single-key writes, the settings dialog's
// six keys in one write, reads, and a check that config.ini is still a
// settings file.
//
//   settings_tool write INI SECTION KEY VALUE [SECTION KEY VALUE ...]
//   settings_tool stream INI PREFIX COUNT   writes [stream] PREFIX<i>=<i>, printing
//                                           each key once it has landed
//   settings_tool dialog INI ROUNDS         the dialog's save, ROUNDS times
//   settings_tool get INI SECTION KEY
//   settings_tool has INI SECTION KEYFILE   every key listed in KEYFILE, with its number
//   settings_tool lint INI                  every line a section, comment, blank or key=value
//
// Exit 0 on success, 1 when a write did not land or a check failed.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "settings/SettingsStore.h"

namespace {

int Write(const SettingsStore& store, const std::vector<std::string>& args) {
    return store.Update([&](SettingsEdit& edit) {
        for (std::size_t i = 0; i + 2 < args.size(); i += 3) {
            const SettingKey key{args[i], args[i + 1], SettingType::Text, {}};
            edit.Set(key, args[i + 2]);
        }
    })
               ? 0
               : 1;
}

int Stream(const SettingsStore& store, const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string key = prefix + std::to_string(i);
        if (!store.WriteIniValue("stream", key, std::to_string(i))) {
            std::cerr << "write of " << key << " did not land\n";
            return 1;
        }
        std::cout << key << std::endl; // flushed: the key is on disk now
    }
    return 0;
}

int Dialog(const SettingsStore& store, int rounds) {
    for (int i = 0; i < rounds; ++i) {
        const std::string n = std::to_string(i % 256);
        const std::string colour = n + ",0,0";
        if (!store.WriteIniValues({{settings::kSundayColour, colour},
                                   {settings::kOtherColour, colour},
                                   {settings::kLineColour, colour},
                                   {settings::kFont, "宋体"},
                                   {settings::kFontSize, std::to_string(8 + i % 20)},
                                   {settings::kBold, i % 2 == 0 ? "1" : "0"}})) {
            return 1;
        }
    }
    return 0;
}

int Has(const SettingsStore& store, const std::string& section, const std::string& keyFile) {
    const SettingsSnapshot snapshot = store.Read();
    std::ifstream keys(keyFile);
    std::string key;
    int missing = 0;
    int count = 0;
    while (std::getline(keys, key)) {
        if (key.empty()) {
            continue;
        }
        ++count;
        // PREFIX<i> holds <i>.
        const std::size_t digits = key.find_last_not_of("0123456789") + 1;
        if (snapshot.ReadIniValue(section, key) != key.substr(digits)) {
            std::cerr << "missing or wrong: " << key << "\n";
            ++missing;
        }
    }
    std::cout << count << " keys checked, " << missing << " missing\n";
    return missing == 0 ? 0 : 1;
}

int Lint(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        std::cerr << "cannot read " << path << "\n";
        return 1;
    }
    if (SettingsStore(path).Read().Problem() != "") {
        std::cerr << SettingsStore(path).Read().Problem() << "\n";
        return 1;
    }
    std::size_t start = 0;
    int bad = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        const std::string line = bytes.substr(start, end - start);
        const auto first = line.find_first_not_of(" \t");
        const bool fine = first == std::string::npos || line[first] == ';' || line[first] == '#' ||
                          (line[first] == '[' && line.find(']') != std::string::npos) ||
                          (line[first] != '=' && line.find('=') != std::string::npos);
        if (!fine) {
            std::cerr << "not an INI line: " << line << "\n";
            ++bad;
        }
        start = end + 1;
    }
    return bad == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) {
        std::cerr << "usage: settings_tool COMMAND INI ...\n";
        return 2;
    }
    const std::string& command = args[0];
    const SettingsStore store(args[1]);
    const std::vector<std::string> rest(args.begin() + 2, args.end());
    if (command == "write" && rest.size() >= 3 && rest.size() % 3 == 0) {
        return Write(store, rest);
    }
    if (command == "stream" && rest.size() == 2) {
        return Stream(store, rest[0], std::stoi(rest[1]));
    }
    if (command == "dialog" && rest.size() == 1) {
        return Dialog(store, std::stoi(rest[0]));
    }
    if (command == "get" && rest.size() == 2) {
        std::cout << store.ReadIniValue(rest[0], rest[1]) << "\n";
        return 0;
    }
    if (command == "has" && rest.size() == 2) {
        return Has(store, rest[0], rest[1]);
    }
    if (command == "lint" && rest.empty()) {
        return Lint(args[1]);
    }
    std::cerr << "usage: settings_tool COMMAND INI ...\n";
    return 2;
}
