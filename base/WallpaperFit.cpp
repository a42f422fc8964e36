#include "base/WallpaperFit.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<WallpaperFit, std::string_view>, 8> kNames = {{
    {WallpaperFit::Cover, "cover"},
    {WallpaperFit::Contain, "contain"},
    {WallpaperFit::Stretch, "stretch"},
    {WallpaperFit::Center, "center"},
    {WallpaperFit::Tile, "tile"},
    {WallpaperFit::Span, "span"},
    {WallpaperFit::SpanContain, "span-contain"},
    {WallpaperFit::None, "none"},
}};

} // namespace

std::string_view FitName(WallpaperFit fit) {
    for (const auto& [each, name] : kNames) {
        if (each == fit) {
            return name;
        }
    }
    return "cover";
}

std::optional<WallpaperFit> FitNamed(std::string_view name) {
    for (const auto& [fit, each] : kNames) {
        if (each == name) {
            return fit;
        }
    }
    return std::nullopt;
}
