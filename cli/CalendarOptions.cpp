#include "cli/CalendarOptions.h"

#include <cstdio>
#include <optional>
#include <string>

#include "cli/CliTexts.h"
#include "settings/SettingsLocation.h"
#include "settings/SettingsStore.h"
#include "wallpaper/CalendarSettings.h"

namespace cli {

CalendarOptions ReadCalendarOptions(const ParsedCommand& line) {
    CalendarOptions options;
    const std::optional<std::string_view> config = line.Value(kConfigOption.name);
    options.configPath = config ? std::filesystem::absolute(std::filesystem::path(*config))
                                : LocateSettings().configFile;
    // The option's value was checked when the line was read.
    const std::optional<std::string_view> chosen = line.Value(kCalendarOption.name);
    options.table = chosen ? lunar::TableFromName(*chosen).value()
                           : ReadCalendarTable(SettingsStore(options.configPath).Read());
    return options;
}

RestDays LoadRestDays(const CalendarOptions& options) {
    RestDays days = RestDays::LoadFile(RestDaysFile(options.configPath),
                                       RestDaysFeedFile(options.configPath));
    if (const std::string& warning = days.UserFileWarning(); !warning.empty()) {
        const std::string line = std::string(kWarningPrefix) + warning + '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    return days;
}

UserDateList LoadUserDateList(const CalendarOptions& options) {
    const UserDatesRead read = UserDates(UserDatesFile(options.configPath));
    if (!read.warning.empty()) {
        const std::string line = std::string(kWarningPrefix) + read.warning + '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    return *read.list;
}

} // namespace cli
