#pragma once

#include "cli/CliRun.h"

// The subcommands that draw: they start Qt (offscreen) and share the
// window's drawing and wallpaper code.
namespace cli {

// render --out FILE [--date D] [--picture FILE] [--box L,T,W,H] [--inner W,H]
//        [--config FILE] [--preview] [--trace]
int RunRender(Arguments args);
// make [--set] [--out FILE] [--config FILE]
int RunMake(Arguments args);
// auto-update on|off|status [--config FILE]
int RunAutoUpdate(Arguments args);

} // namespace cli
