// orvanel-cli: the calendar engine and the wallpaper maker without a window. main() only picks the subcommand; each lives in its own file.
#include <array>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/DateArgs.h"
#include "cli/DayCommands.h"
#include "cli/WallpaperCommands.h"

namespace {

struct Command {
    std::string_view name;
    int (*run)(cli::Arguments);
};

constexpr std::array kCommands = {
    Command{"day", cli::RunDay},
    Command{"month", cli::RunMonth},
    Command{"days", cli::RunDays},
    Command{"render", cli::RunRender},
    Command{"make", cli::RunMake},
};

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

void PrintError(std::string_view message) {
    std::string line(cli::kErrorPrefix);
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int Usage(std::FILE* stream, int exitCode) {
    std::fwrite(cli::kUsage.data(), 1, cli::kUsage.size(), stream);
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintError(cli::kNoCommand);
        return Usage(stderr, kExitUsage);
    }
    if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
        return Usage(stdout, 0);
    }
    for (const Command& command : kCommands) {
        if (command.name != args[0]) {
            continue;
        }
        try {
            return command.run(cli::Arguments(args).subspan(1));
        } catch (const cli::ArgumentError& e) {
            PrintError(e.what());
            return kExitUsage;
        } catch (const cli::RunError& e) {
            PrintError(e.what());
            return kExitFailure;
        } catch (const std::exception& e) {
            PrintError(std::string(cli::kFailed) + std::string(cli::kOpenParen) + e.what() +
                       std::string(cli::kCloseParen));
            return kExitFailure;
        }
    }
    PrintError(cli::ArgumentMessage(cli::kUnknownCommand, args[0], {}));
    return Usage(stderr, kExitUsage);
}
