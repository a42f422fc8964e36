#pragma once

#include <vector>

#include "platform/DesktopWallpaper.h"
#include "platform/desktops/DesktopTools.h"

// swww, the wallpaper daemon that Hyprland and the wlroots-style compositors
// share (swww README, swww-img(1)).

// Whether swww's daemon runs: "swww query" asks it about its outputs and
// fails when none runs.
Result<> AskSwwwDaemon(DesktopTools& tools);

// "swww img PATH": PATH on every output. An absolute path never starts with
// "-", which swww img would read as an option or as standard input.
Result<> ShowWithSwww(DesktopTools& tools, const QString& file);

// "swww img -o NAME PATH" for each file: each on its own output.
Result<> ShowEachWithSwww(DesktopTools& tools, const std::vector<ScreenFile>& files);
