#pragma once

#include <QString>

#include "platform/Result.h"

// COSMIC's background service, cosmic-bg, takes its settings from
// cosmic-config: one RON file per key in
// $XDG_CONFIG_HOME/cosmic/com.system76.CosmicBackground/v1/ (cosmic-bg's
// config crate: NAME, version 1, keys "all" and "same-on-all"), and reloads
// when a file there changes.

// text as a RON string literal. RON reads a string up to the next unescaped
// quote and knows the escapes \\ \" \n \r \t in every version, so those five
// characters are escaped and everything else is written as it is.
QString RonStringLiteral(const QString& text);

// The value of key "all": the background of every output, the picture at
// file zoomed to fill it (the fields of cosmic-bg's Entry, with the values
// Entry::new gives them).
QString CosmicBackgroundEntry(const QString& file);

// Shows file on every output: writes "all", then "same-on-all" = true (so
// that no per-output entry overrides it), each to a temporary file that is
// renamed into place. configHome is $XDG_CONFIG_HOME or its default.
Result<> WriteCosmicBackground(const QString& configHome, const QString& file);
