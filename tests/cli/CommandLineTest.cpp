// The command-line parser every subcommand of orvanel-cli reads its line
// with: where the subcommand stands, which options it takes where, and the
// one error each bad line gets.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/CliError.h"
#include "cli/CommandLine.h"

using namespace cli;

namespace {

int NeverRun(const ParsedCommand&) {
    return 0;
}

// Three commands of the shapes orvanel-cli has: one that reads both global
// options and has a flag of its own (like days), one with options of its
// own and only --config (like render), one with no option at all (like
// diff-tables).
constexpr OptionSpec kLookupOptions[] = {kConfigOption, kCalendarOption, Flag("--extra")};
constexpr CommandSpec kLookup{"lookup", kLookupOptions, 2, &NeverRun};
constexpr OptionSpec kDrawOptions[] = {WithValue("--out"), kConfigOption, Flag("--trace")};
constexpr CommandSpec kDraw{"draw", kDrawOptions, 0, &NeverRun};
constexpr CommandSpec kBare{"bare", {}, 2, &NeverRun};

// What the command gets, in one line: its options in the order it names
// them ("--name=value", or "--name" for a flag), "|", then the operands; or
// the error message.
std::string Parsed(const CommandSpec& command, const std::vector<std::string_view>& args) {
    try {
        const ParsedCommand line = ParseCommandLine(command, args);
        std::string text;
        for (const OptionSpec& option : command.options) {
            if (const auto value = line.Value(option.name)) {
                text += option.name;
                if (option.takesValue) {
                    text += '=';
                    text += *value;
                }
                text += ' ';
            }
        }
        text += '|';
        for (const std::string_view operand : line.Operands()) {
            text += ' ';
            text += operand;
        }
        return text;
    } catch (const ArgumentError& e) {
        return e.what();
    }
}

} // namespace

TEST(CommandLine, GlobalOptionsStandAnywhereTheCommandsOwnAfterIt) {
    struct Case {
        const CommandSpec* command;
        std::vector<std::string_view> args;
        const char* parsed;
    };
    const Case cases[] = {
        {&kLookup, {"lookup", "2024-01-01"}, "| 2024-01-01"},
        {&kLookup, {"lookup"}, "|"},
        // --config before the command, after it, and among the operands.
        {&kLookup, {"--config", "c.ini", "lookup", "2024-01-01"}, "--config=c.ini | 2024-01-01"},
        {&kLookup, {"lookup", "2024-01-01", "--config", "c.ini"}, "--config=c.ini | 2024-01-01"},
        {&kLookup,
         {"lookup", "2024-01-01", "--calendar", "observatory", "--extra", "2024-01-02"},
         "--calendar=observatory --extra | 2024-01-01 2024-01-02"},
        {&kLookup,
         {"--calendar", "table", "--config", "c.ini", "lookup", "--extra"},
         "--config=c.ini --calendar=table --extra |"},
        {&kLookup,
         {"--calendar", "observatory", "lookup", "--config", "c.ini", "2024-01-01"},
         "--config=c.ini --calendar=observatory | 2024-01-01"},
        // A value is the next argument, whatever it looks like: a
        // command's name, an option's, a single dash.
        {&kLookup, {"--config", "lookup", "lookup", "x"}, "--config=lookup | x"},
        {&kDraw, {"draw", "--out", "--trace"}, "--out=--trace |"},
        {&kDraw, {"draw", "--out", "-"}, "--out=- |"},
        {&kDraw,
         {"--config", "c.ini", "draw", "--trace", "--out", "a.bmp"},
         "--out=a.bmp --config=c.ini --trace |"},
        {&kDraw, {"draw", "--out", "a.bmp", "--config", "c.ini"}, "--out=a.bmp --config=c.ini |"},
        // One dash makes no option: the command gets it as an operand.
        {&kLookup, {"lookup", "-1"}, "| -1"},
        {&kBare, {"bare", "2024-01-01", "2024-02-01"}, "| 2024-01-01 2024-02-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parsed);
        EXPECT_EQ(Parsed(*c.command, c.args), c.parsed);
    }
}

TEST(CommandLine, EachBadLineGetsOneErrorNamingWhatIsWrong) {
    struct Case {
        const CommandSpec* command;
        std::vector<std::string_view> args;
        const char* error;
    };
    const Case cases[] = {
        // An option the command does not take, global or not, wherever it
        // stands.
        {&kDraw, {"--calendar", "table", "draw", "--out", "a.bmp"}, "选项“--calendar”无法识别"},
        {&kDraw, {"draw", "--out", "a.bmp", "--calendar", "table"}, "选项“--calendar”无法识别"},
        {&kBare, {"--config", "c.ini", "bare", "a", "b"}, "选项“--config”无法识别"},
        {&kBare, {"bare", "a", "b", "--config", "c.ini"}, "选项“--config”无法识别"},
        {&kLookup, {"lookup", "--frobnicate"}, "选项“--frobnicate”无法识别"},
        {&kDraw, {"draw", "--extra"}, "选项“--extra”无法识别"},
        {&kLookup, {"lookup", "--config=c.ini"}, "选项“--config=c.ini”无法识别"},
        {&kLookup, {"lookup", "--"}, "选项“--”无法识别"},
        // Before the command only global options can be read.
        {&kLookup, {"--extra", "lookup"}, "选项“--extra”不是全局选项，须放在子命令之后"},
        {&kDraw, {"--out", "a.bmp", "draw"}, "选项“--out”不是全局选项，须放在子命令之后"},
        {&kLookup,
         {"--config", "c.ini", "--frobnicate", "lookup"},
         "选项“--frobnicate”不是全局选项，须放在子命令之后"},
        // A value missing at the end of the line.
        {&kLookup, {"lookup", "--config"}, "选项“--config”缺少取值"},
        {&kDraw, {"draw", "--trace", "--out"}, "选项“--out”缺少取值"},
        // An option given twice, a flag too, also once before and once
        // after the command.
        {&kLookup, {"lookup", "--config", "a", "--config", "b"}, "选项“--config”只能给出一次"},
        {&kLookup, {"--config", "a", "lookup", "--config", "a"}, "选项“--config”只能给出一次"},
        {&kLookup,
         {"--calendar", "table", "lookup", "--calendar", "observatory"},
         "选项“--calendar”只能给出一次"},
        {&kLookup, {"lookup", "--extra", "x", "--extra"}, "选项“--extra”只能给出一次"},
        // A table that is none, before or after the command.
        {&kLookup,
         {"lookup", "--calendar", "bogus"},
         "--calendar 的取值“bogus”不是可用的历法：请用 table 或 observatory"},
        {&kLookup,
         {"--calendar", "Table", "lookup"},
         "--calendar 的取值“Table”不是可用的历法：请用 table 或 observatory"},
        // Operands beyond what the command takes: the first one too many.
        {&kLookup, {"lookup", "a", "b", "c", "d"}, "多余的参数“c”"},
        {&kDraw, {"draw", "stray", "--out", "a.bmp"}, "多余的参数“stray”"},
        {&kDraw, {"--config", "c.ini", "draw", "--out", "a.bmp", "x"}, "多余的参数“x”"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(Parsed(*c.command, c.args), c.error);
    }
}

TEST(CommandLine, TheSubcommandIsTheFirstWordNoOptionClaims) {
    struct Case {
        std::vector<std::string_view> args;
        std::size_t at; // args.size(): there is none
    };
    const Case cases[] = {
        {{"day", "--config", "c.ini"}, 0},
        {{"--config", "c.ini", "day"}, 2},
        {{"--calendar", "table", "--config", "day", "month"}, 4},
        {{"--config", "c.ini"}, 2},
        {{}, 0},
        // A word after the subcommand is its operand, whatever it says.
        {{"render", "--out", "a.bmp", "make"}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindSubcommand(c.args), c.at) << c.args.size();
    }

    const std::vector<std::vector<std::string_view>> refused = {
        {"--config"},
        {"--calendar", "table", "--config"},
        {"--set", "make"},
    };
    for (const auto& args : refused) {
        EXPECT_THROW(FindSubcommand(args), ArgumentError) << args.back();
    }
}
