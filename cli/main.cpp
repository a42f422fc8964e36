// orvanel-cli: the calendar engine and the wallpaper maker without a window.
// main() only finds the subcommand; each lives in its own file and names the
// options it takes. The calendar commands and rest-days import run here,
// without Qt; render, make, screens, auto-update, contrast and rest-days
// update (which goes online) run in the drawing module.
#include <array>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliRun.h"
#include "cli/CliTexts.h"
#include "cli/CommandLine.h"
#include "cli/DateArgs.h"
#include "cli/DayCommands.h"
#include "cli/DrawModule.h"

namespace {

int Usage(std::FILE* stream, int exitCode) {
    const std::string usage = cli::UsageText();
    std::fwrite(usage.data(), 1, usage.size(), stream);
    return exitCode;
}

int RunHelp(const cli::ParsedCommand&) {
    return Usage(stdout, 0);
}

// help in the first place shows the usage whatever follows (main() sees to
// that); after global options it is a command like the others, taking none
// of them.
constexpr cli::CommandSpec kHelpCommand{
    "help", {}, std::numeric_limits<std::size_t>::max(), &RunHelp};

// A subcommand: one that runs here, or one the drawing module runs under
// its name (and reads the options of).
struct Route {
    const cli::CommandSpec* here;
    std::string_view inDrawModule;

    std::string_view Name() const { return here != nullptr ? here->name : inDrawModule; }
};

constexpr Route Here(const cli::CommandSpec& command) {
    return {&command, {}};
}
constexpr Route InDrawModule(std::string_view name) {
    return {nullptr, name};
}

// Every subcommand there is.
constexpr std::array kCommands = {
    Here(cli::kDayCommand),          Here(cli::kMonthCommand), Here(cli::kDaysCommand),
    Here(cli::kDiffTablesCommand),   Here(cli::kRestDaysCommand), Here(kHelpCommand),
    InDrawModule("render"),
    InDrawModule("make"),            InDrawModule("screens"),  InDrawModule("auto-update"),
    InDrawModule("contrast"),
};

// A command of this program that the drawing module runs for some of its
// operands: rest-days update goes online, through the module's Qt.
bool RunsInDrawModule(const cli::CommandSpec& command, cli::Arguments args) {
    if (&command != &cli::kRestDaysCommand) {
        return false;
    }
    const cli::ParsedCommand line = cli::ParseCommandLine(command, args);
    return !line.Operands().empty() && line.Operands().front() == "update";
}

int Run(cli::Arguments args) {
    const std::size_t at = cli::FindSubcommand(args);
    if (at == args.size()) {
        cli::PrintError(cli::kNoCommand);
        return Usage(stderr, cli::kExitUsage);
    }
    for (const Route& command : kCommands) {
        if (command.Name() != args[at]) {
            continue;
        }
        if (command.here != nullptr && !RunsInDrawModule(*command.here, args)) {
            return cli::RunCommandLine(*command.here, args);
        }
        return cli::RunDrawCommand(command.Name(), args);
    }
    cli::PrintError(cli::ArgumentMessage(cli::kUnknownCommand, args[at], {}));
    return Usage(stderr, cli::kExitUsage);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "-h" || args[0] == "--help" || args[0] == "help")) {
        return Usage(stdout, 0);
    }
    return cli::RunGuarded([&args] { return Run(args); });
}
