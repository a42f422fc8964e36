#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/CliRun.h"

// The command line of orvanel-cli, read the same way for every subcommand:
//
//   orvanel-cli [global options] <subcommand> [operands and options]
//
// The global options (--config, --calendar) may stand anywhere on the line,
// before the subcommand or after it; a subcommand's own options follow the
// subcommand. An option is "--name" or "--name VALUE", the value being the
// next argument whatever it looks like, and is given at most once. A
// subcommand takes only the options it names, global ones included; every
// other argument after the subcommand is an operand, in order.
namespace cli {

// Throws ArgumentError when the value cannot be one of the option's.
using ValueCheck = void (*)(std::string_view value);

struct OptionSpec {
    std::string_view name; // "--config"
    bool takesValue;
    ValueCheck check; // nullptr: any value
};

// "--name" alone.
constexpr OptionSpec Flag(std::string_view name) {
    return {name, false, nullptr};
}
// "--name VALUE".
constexpr OptionSpec WithValue(std::string_view name, ValueCheck check = nullptr) {
    return {name, true, check};
}

// Refuses a name that is no lunar table's.
void CheckCalendarName(std::string_view value);

// The settings file to use instead of the one the window uses.
// A settings file must not be a device or lie under /dev, /proc or /sys:
// its lock, its record of wallpapers and rest-days.txt would go beside it.
void CheckSettingsFileName(std::string_view value);
inline constexpr OptionSpec kConfigOption = WithValue("--config", &CheckSettingsFileName);
// The lunar table for this run: "table" or "observatory".
inline constexpr OptionSpec kCalendarOption = WithValue("--calendar", &CheckCalendarName);
// The options that may also stand before the subcommand.
inline constexpr std::array kGlobalOptions = {kConfigOption, kCalendarOption};

class ParsedCommand;

struct CommandSpec {
    std::string_view name;
    // The options it takes, the global ones it reads among them.
    std::span<const OptionSpec> options;
    // More operands than this are refused, naming the first one too many.
    std::size_t maxOperands;
    int (*run)(const ParsedCommand&);
};

// What the line says to one subcommand.
class ParsedCommand {
public:
    // The value of an option given with one.
    std::optional<std::string_view> Value(std::string_view option) const;
    // Whether the option was given.
    bool Has(std::string_view option) const;
    const std::vector<std::string_view>& Operands() const { return operands_; }

private:
    friend ParsedCommand ParseCommandLine(const CommandSpec& command, Arguments args);

    std::vector<std::pair<std::string_view, std::string_view>> options_;
    std::vector<std::string_view> operands_;
};

// Where the subcommand stands in args: the first argument that is neither an
// option nor an option's value; args.size() when there is none. Throws
// ArgumentError for an option before it that is not global, or a global
// one without its value.
std::size_t FindSubcommand(Arguments args);

// Reads the whole line (the arguments after the program's name) for
// command, whose name stands where FindSubcommand finds it. Throws
// ArgumentError naming the first argument it cannot take: an option the
// command does not take, one without its value or with a value it refuses,
// one given twice, or an operand too many.
ParsedCommand ParseCommandLine(const CommandSpec& command, Arguments args);

// Reads the line for command and runs it, as RunGuarded.
int RunCommandLine(const CommandSpec& command, Arguments args);

} // namespace cli
