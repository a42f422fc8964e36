#include "cli/CommandLine.h"

#include <algorithm>
#include <filesystem>

#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/DateArgs.h"
#include "engine/CalendarTable.h"
#include "settings/SettingsLocation.h"

namespace cli {

namespace {

bool IsOption(std::string_view arg) {
    return arg.starts_with("--");
}

const OptionSpec* FindOption(std::span<const OptionSpec> options, std::string_view name) {
    const auto found =
        std::find_if(options.begin(), options.end(),
                     [name](const OptionSpec& option) { return option.name == name; });
    return found == options.end() ? nullptr : &*found;
}

// Where the value of the option at args[i] stands.
std::size_t ValueIndex(Arguments args, std::size_t i) {
    if (i + 1 >= args.size()) {
        throw ArgumentError(ArgumentMessage(kOption, args[i], kNeedsValue));
    }
    return i + 1;
}

} // namespace

void CheckCalendarName(std::string_view value) {
    if (!lunar::TableFromName(value)) {
        throw ArgumentError(ArgumentMessage(kCalendarValue, value, NotACalendarText()));
    }
}

void CheckSettingsFileName(std::string_view value) {
    if (const std::string problem = SettingsFileProblem(std::filesystem::path(value));
        !problem.empty()) {
        throw ArgumentError(ArgumentMessage(kConfigOption.name, value, problem));
    }
}

std::optional<std::string_view> ParsedCommand::Value(std::string_view option) const {
    for (const auto& [name, value] : options_) {
        if (name == option) {
            return value;
        }
    }
    return std::nullopt;
}

bool ParsedCommand::Has(std::string_view option) const {
    return Value(option).has_value();
}

std::size_t FindSubcommand(Arguments args) {
    std::size_t i = 0;
    // Before the subcommand it is not known yet which options it takes, nor
    // whether an option of its own takes a value: only the global options
    // can be read there.
    for (; i < args.size() && IsOption(args[i]); ++i) {
        const OptionSpec* option = FindOption(kGlobalOptions, args[i]);
        if (option == nullptr) {
            throw ArgumentError(ArgumentMessage(kOption, args[i], kNotGlobal));
        }
        if (option->takesValue) {
            i = ValueIndex(args, i);
        }
    }
    return i;
}

ParsedCommand ParseCommandLine(const CommandSpec& command, Arguments args) {
    const std::size_t subcommand = FindSubcommand(args);
    ParsedCommand line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (i == subcommand) {
            continue;
        }
        if (!IsOption(arg)) {
            if (line.operands_.size() >= command.maxOperands) {
                throw ArgumentError(ArgumentMessage(kExtraArgument, arg, {}));
            }
            line.operands_.push_back(arg);
            continue;
        }
        const OptionSpec* option = FindOption(command.options, arg);
        if (option == nullptr) {
            throw ArgumentError(ArgumentMessage(kOption, arg, kUnknownOption));
        }
        if (line.Has(arg)) {
            throw ArgumentError(ArgumentMessage(kOption, arg, kGivenTwice));
        }
        std::string_view value;
        if (option->takesValue) {
            i = ValueIndex(args, i);
            value = args[i];
            if (option->check != nullptr) {
                option->check(value);
            }
        }
        line.options_.emplace_back(arg, value);
    }
    return line;
}

int RunCommandLine(const CommandSpec& command, Arguments args) {
    return RunGuarded([&command, args] { return command.run(ParseCommandLine(command, args)); });
}

} // namespace cli
