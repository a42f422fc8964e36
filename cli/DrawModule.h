#pragma once

#include "cli/CliRun.h"

// The drawing commands (render, make) live in a module of their own that is
// loaded only when one of them runs: it brings Qt, and the calendar commands
// start faster without it. The module sits beside orvanel-cli, or in
// lib/orvanel/ of the installation.
namespace cli {

// The name the module's entry point is exported under.
inline constexpr const char* kDrawEntry = "orvanel_cli_draw";
// The entry: argv[0] is the subcommand, the rest its arguments; returns the
// exit code.
using DrawEntry = int (*)(int argc, const char* const* argv);

// Loads the module and runs the subcommand `name` with `args` there.
int RunDrawCommand(std::string_view name, Arguments args);

} // namespace cli
