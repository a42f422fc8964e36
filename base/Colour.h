#pragma once

// A colour as the settings and the renderers know it: red, green and blue,
// each 0 to 255 when it comes from a setting that reads well.
struct Colour {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};
