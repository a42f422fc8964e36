#pragma once

#include <string>
#include <string_view>

#include "cli/CliRun.h"

// The drawing commands (render, make, screens, auto-update, contrast) live
// in a module of their own that is loaded only when one of them runs: it
// brings Qt, and the calendar commands start faster without it. The module
// sits beside
// orvanel-cli, or in lib/orvanel/ of the installation.
namespace cli {

// A command's entry in the module: argv holds the whole command line after
// the program's name, the subcommand somewhere in it; returns the exit code.
using DrawEntry = int (*)(int argc, const char* const* argv);

// The name the module exports the entry of a command under:
// "orvanel_cli_" and the command's name with "-" as "_"
// (orvanel_cli_auto_update).
std::string DrawEntryName(std::string_view command);

// Loads the module and runs the command `name` there with the whole line.
int RunDrawCommand(std::string_view name, Arguments args);

} // namespace cli
