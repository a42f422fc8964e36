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
#include "cli/DateArgs.h"
#include "wallpaper/CalendarSettings.h"

namespace cli {

namespace {

std::string_view ValueOf(Arguments args, std::size_t& i) {
    if (i + 1 >= args.size()) {
        throw ArgumentError(ArgumentMessage(kOption, args[i], kNeedsValue));
    }
    return args[++i];
}

} // namespace

CalendarOptions ParseCalendarOptions(Arguments args, bool allowExtra) {
    CalendarOptions options;
    std::optional<CalendarTable> chosen;
    std::optional<std::string_view> config;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--calendar") {
            const std::string_view name = ValueOf(args, i);
            chosen = lunar::TableFromName(name);
            if (!chosen) {
                throw ArgumentError(ArgumentMessage(kCalendarValue, name, kNotACalendar));
            }
        } else if (arg == "--config") {
            config = ValueOf(args, i);
        } else if (arg == "--extra" && allowExtra) {
            options.extra = true;
        } else if (arg.starts_with("--")) {
            throw ArgumentError(ArgumentMessage(kOption, arg, kUnknownOption));
        } else {
            options.dates.push_back(arg);
        }
    }
    options.configPath =
        config ? std::filesystem::absolute(std::filesystem::path(*config))
               : LocateSettings().configFile;
    if (chosen) {
        options.table = *chosen;
    } else {
        options.table = ReadCalendarTable(SettingsStore(options.configPath).Read());
    }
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
