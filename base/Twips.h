#pragma once

#include <algorithm>
#include <cmath>

// Twips are the unit of every position and size in the calendar's world:
// 1/1440 inch, 1/20 point. On a 96-DPI picture one pixel is 15 twips.
inline constexpr double kTwipsPerPixel = 15.0;

// The pixel that holds a twip position: the pixel whose 15-twip span contains
// it, so 0..14.99 twips is pixel 0 and 3360 twips is pixel 224. Positions are
// sums of fractions (X0 + k * CW, ...) and may come out a hair below a pixel
// boundary they were meant to hit; a millionth of a pixel of slack keeps
// 3359.99999999 on pixel 224. Values beyond any real picture, and NaN, are
// clamped so that the conversion to int stays defined.
inline int PixelFromTwips(double twips) {
    constexpr double kLimit = 1 << 24; // pixels; far beyond any picture we can load
    if (std::isnan(twips)) {
        return 0;
    }
    const double pixels = std::floor(twips / kTwipsPerPixel + 1e-6);
    return static_cast<int>(std::clamp(pixels, -kLimit, kLimit));
}

inline double TwipsFromPixels(double pixels) {
    return pixels * kTwipsPerPixel;
}
