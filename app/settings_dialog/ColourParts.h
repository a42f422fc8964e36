#pragma once

#include <optional>
#include <string_view>
#include <vector>

// What the colour sliders take from a colour text such as "182, 189, 210":
// one entry per comma-separated part, in order. A part reads as a number the
// way every setting does (blanks skipped, no number gives 0), rounded half to
// even; a value outside 0..255 has no slider position, so its entry is empty
// and that slider stays where it is.
std::vector<std::optional<int>> ColourParts(std::string_view text);
