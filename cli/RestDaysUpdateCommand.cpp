// rest-days update: asks the holiday feed the user subscribed to
// ("[restdays] feed") for the schedule now, and keeps its answer beside
// config.ini. It goes online, through Qt Network, so it runs in the drawing
// module; `rest-days import` runs in orvanel-cli itself.
#include <cstdio>
#include <string>
#include <type_traits>

#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/DrawCommon.h"
#include "cli/DrawModule.h"
#include "engine/CalendarTexts.h"
#include "platform/QtText.h"
#include "settings/SettingsStore.h"
#include "wallpaper/RestDaysFeed.h"

namespace cli {
namespace {

int RunRestDaysUpdate(const ParsedCommand& line) {
    const auto& operands = line.Operands();
    if (operands.size() != 1 || operands[0] != "update") {
        throw ArgumentError(std::string(kRestDaysUsage));
    }
    // The network needs Qt's event loop; nothing is drawn.
    const auto app = StartQtCore();

    const SettingsStore settings(LocationOf(line).configFile);
    const Result<FeedUpdated> updated = UpdateRestDaysFeed(settings, LocalNow());
    if (!updated) {
        throw RunError(Utf8(updated.error()));
    }
    Print(Utf8(updated->summary) + '\n');
    // What the answer held that could not be used, by its line there.
    std::string warnings;
    for (const RestDayImportProblem& problem : updated->problems) {
        warnings += std::string(kWarningPrefix) + std::string(lunar::kDatesLineOpen) +
                    std::to_string(problem.line) + std::string(lunar::kDatesLineClose) +
                    problem.reason + '\n';
    }
    std::fwrite(warnings.data(), 1, warnings.size(), stderr);
    return 0;
}

constexpr OptionSpec kOptions[] = {kConfigOption};
constexpr CommandSpec kRestDaysUpdateCommand{"rest-days", kOptions, 1, &RunRestDaysUpdate};

} // namespace
} // namespace cli

extern "C" __attribute__((visibility("default"))) int orvanel_cli_rest_days(int argc,
                                                                            const char* const* argv) {
    return cli::RunInDrawModule(cli::kRestDaysUpdateCommand, argc, argv);
}
static_assert(std::is_same_v<decltype(&orvanel_cli_rest_days), cli::DrawEntry>);
