// rest-days import FILE [--replace]: next year's days off and make-up
// workdays from a file the user has, into the rest-days.txt beside
// config.ini.
#include <cstdio>
#include <string>

#include "cli/CalendarOptions.h"
#include "cli/CliError.h"
#include "cli/CliRun.h"
#include "cli/CliTexts.h"
#include "cli/DayCommands.h"
#include "cli/Output.h"
#include "wallpaper/CalendarSettings.h"
#include "wallpaper/RestDaysImportFile.h"

namespace cli {

namespace {

constexpr std::string_view kReplace = "--replace";

int RunRestDays(const ParsedCommand& line) {
    const auto& operands = line.Operands();
    if (operands.size() != 2 || operands[0] != "import") {
        throw ArgumentError(std::string(kRestDaysUsage));
    }
    const CalendarOptions options = ReadCalendarOptions(line);
    const std::filesystem::path userFile = RestDaysFile(options.configPath);
    const RestDaysImportOutcome outcome = ImportRestDaysFile(
        std::filesystem::path(std::string(operands[1])), userFile, line.Has(kReplace));
    if (!outcome.failure.empty()) {
        throw RunError(outcome.failure);
    }
    // The first line says what was done; the others what was left out.
    const std::vector<std::string> report = RestDaysImportReport(outcome, userFile);
    Output output(stdout);
    output.Buffer() += report.front() + '\n';
    output.Finish();
    std::string warnings;
    for (std::size_t i = 1; i < report.size(); ++i) {
        warnings += std::string(kWarningPrefix) + report[i] + '\n';
    }
    std::fwrite(warnings.data(), 1, warnings.size(), stderr);
    // Nothing written and something refused: the import did not do what
    // was asked.
    return outcome.written == 0 && !outcome.problems.empty() ? kExitFailure : 0;
}

constexpr OptionSpec kOptions[] = {kConfigOption, Flag(kReplace)};

} // namespace

const CommandSpec kRestDaysCommand{"rest-days", kOptions, 2, &RunRestDays};

} // namespace cli
