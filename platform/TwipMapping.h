#pragma once

#include "base/Twips.h"

// Twips are the unit of every position the renderers hand us; the drawing
// surfaces count pixels at 96 dots per inch, where one pixel is
// 1440 / 96 = 15 twips (PixelFromTwips and TwipsFromPixels, base/Twips.h).
inline constexpr int kDotsPerMeter96Dpi = 3780; // 96 / 0.0254, rounded
