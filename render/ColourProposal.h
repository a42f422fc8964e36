#pragma once

#include <span>

#include "base/Colour.h"
#include "render/CalendarStyle.h"
#include "render/Contrast.h"

// Colours for the day numbers and captions, Sundays and lines that stand out
// against the picture under the box, changed as little as that takes.
//
// Each colour keeps its hue and saturation and only gets lighter or darker,
// down to black and up to white: the other days keep the user's hue (blue
// unless the user chose one), Sundays a red one (the user's, when it is a
// red; the other days leave red to them and go blue then). The lightness
// chosen is the one nearest the user's at which the colour reaches 4.5:1
// for text and 3:1 for lines over the pixels under its own texts or lines
// (the ratio nine in ten of them reach or beat, judged on the bare picture,
// without a backdrop), Sundays also keeping clear of the other days'
// colour. The user's colour stays when it reaches that already. Where no
// lightness reaches it, the colour that comes nearest is proposed.
struct ColourProposal {
    Colour sunday;
    Colour other;
    Colour line;
    friend bool operator==(const ColourProposal&, const ColourProposal&) = default;
};

ColourProposal ProposeColours(const RgbView& picture, std::span<const InkArea> areas,
                              const CalendarStyle& style);

// Hue (degrees, 0 to 360), saturation and lightness (0 to 1) of a colour,
// and back (components rounded half to even).
struct Hsl {
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
};
Hsl ToHsl(Colour colour);
Colour FromHsl(const Hsl& hsl);

// Reds, oranges-reds and crimsons: a saturated hue within 30 degrees of red.
bool IsRedFamily(Colour colour);

// How far apart two colours look at the least for Sunday to stand out from
// the other days: the distance in RGB (each component 0 to 255).
inline constexpr double kDistinctColours = 80;
double ColourDistance(Colour a, Colour b);
