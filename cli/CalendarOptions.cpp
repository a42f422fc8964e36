#include "cli/CalendarOptions.h"

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "settings/SettingsLocation.h"
#include "settings/SettingsStore.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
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
    const std::filesystem::path file = RestDaysFile(options.configPath);
    try {
        RestDays days = RestDays::LoadFile(file);
        const RestDays::ParseReport& report = days.UserFileReport();
        if (report.skippedLines > 0) {
            std::string warning(kWarningPrefix);
            warning += file.string();
            warning += kHas;
            warning += std::to_string(report.skippedLines);
            warning += kSkippedLines;
            warning += std::to_string(report.firstSkippedLine);
            warning += kLineClose;
            warning += '\n';
            std::fwrite(warning.data(), 1, warning.size(), stderr);
        }
        return days;
    } catch (const std::runtime_error& e) {
        throw RunError(e.what());
    }
}

} // namespace cli
