#pragma once

#include <string_view>

#include "base/ProgramBuild.h"

// Who the program is, in one place: its title (the caption of the window and
// of every message box), its version, its maker and the two web sites of the
// menu, and the typeface the calendar was designed in.
namespace program {

inline constexpr std::string_view kTitle = "Orvanel";
inline constexpr std::string_view kVersion = ORVANEL_VERSION;
inline constexpr std::string_view kMaker = "Velmora";

// The sites live under the reserved "example" domain until the real ones exist.
inline constexpr std::string_view kMakerHost = "www.velmora.example";
inline constexpr std::string_view kMakerUrl = "http://www.velmora.example";
inline constexpr std::string_view kGamesUrl = "http://games.velmora.example";

// The application id the desktop knows us by (desktop entry, icon, metainfo,
// the session bus).
inline constexpr std::string_view kAppId = ORVANEL_APP_ID;

// The calendar's design typeface, and the renderers' fallback when no font is
// stored. It does not exist on Linux: the start-up points it at an installed
// Song-style CJK face.
inline constexpr std::string_view kDesignTypeface = "宋体";

} // namespace program
