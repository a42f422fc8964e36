#pragma once

// Twips are the unit of every position and size in the calendar's world:
// 1/1440 inch, 1/20 point. On a 96-DPI picture one pixel is 15 twips.
inline constexpr double kTwipsPerPixel = 15.0;
