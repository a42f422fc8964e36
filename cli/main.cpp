// orvanel-cli: the calendar engine and the wallpaper maker without a window.
// main() only picks the subcommand; each lives in its own file. The calendar
// commands run here, without Qt; render, make and auto-update run in the
// drawing module.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliRun.h"
#include "cli/CliTexts.h"
#include "cli/DateArgs.h"
#include "cli/DayCommands.h"
#include "cli/DrawModule.h"

namespace {

struct Command {
    std::string_view name;
    cli::Command run; // nullptr: a command of the drawing module
};

constexpr std::array kCommands = {
    Command{"day", cli::RunDay},
    Command{"month", cli::RunMonth},
    Command{"days", cli::RunDays},
    Command{"diff-tables", cli::RunDiffTables},
    Command{"render", nullptr},
    Command{"make", nullptr},
    Command{"auto-update", nullptr},
};

int Usage(std::FILE* stream, int exitCode) {
    const std::string usage = cli::UsageText();
    std::fwrite(usage.data(), 1, usage.size(), stream);
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) {
        cli::PrintError(cli::kNoCommand);
        return Usage(stderr, cli::kExitUsage);
    }
    if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
        return Usage(stdout, 0);
    }
    for (const Command& command : kCommands) {
        if (command.name != args[0]) {
            continue;
        }
        const cli::Arguments rest = cli::Arguments(args).subspan(1);
        return command.run != nullptr ? cli::RunGuarded(command.run, rest)
                                      : cli::RunDrawCommand(command.name, rest);
    }
    cli::PrintError(cli::ArgumentMessage(cli::kUnknownCommand, args[0], {}));
    return Usage(stderr, cli::kExitUsage);
}
