#pragma once

#include "platform/desktops/DesktopTools.h"

// swww, the wallpaper daemon that Hyprland and the wlroots-style compositors
// share (swww README, swww-img(1)).

// Whether swww's daemon runs: "swww query" asks it about its outputs and
// fails when none runs.
Result<> AskSwwwDaemon(DesktopTools& tools);

// "swww img PATH": PATH on every output. An absolute path never starts with
// "-", which swww img would read as an option or as standard input.
Result<> ShowWithSwww(DesktopTools& tools, const QString& file);
