// The drawing module of orvanel-cli: render, make and auto-update, with Qt. orvanel-cli
// loads it only when one of them runs (DrawModule.h).
#include <string_view>
#include <type_traits>
#include <vector>

#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/DateArgs.h"
#include "cli/DrawModule.h"
#include "cli/WallpaperCommands.h"

extern "C" __attribute__((visibility("default"))) int orvanel_cli_draw(int argc,
                                                                       const char* const* argv) {
    if (argc < 1) {
        return cli::kExitUsage;
    }
    const std::string_view name = argv[0];
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (name == "render") {
        return cli::RunGuarded(cli::RunRender, args);
    }
    if (name == "make") {
        return cli::RunGuarded(cli::RunMake, args);
    }
    if (name == "auto-update") {
        return cli::RunGuarded(cli::RunAutoUpdate, args);
    }
    cli::PrintError(cli::ArgumentMessage(cli::kUnknownCommand, name, {}));
    return cli::kExitUsage;
}

// The entry's type is the one orvanel-cli calls it through.
static_assert(std::is_same_v<decltype(&orvanel_cli_draw), cli::DrawEntry>);
