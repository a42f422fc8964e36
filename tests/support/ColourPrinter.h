#pragma once

#include <ostream>

#include "base/Colour.h"

// Lets GoogleTest show a colour as "(r, g, b)" in failure messages.
inline void PrintTo(const Colour& c, std::ostream* os) {
    *os << '(' << c.r << ", " << c.g << ", " << c.b << ')';
}
