#pragma once

#include <string_view>

// How every number is read from a text in this program, settings and the
// engine's digit routine alike: blanks, tabs and line feeds are skipped
// wherever they stand, then an optional sign, digits, an optional "." with
// digits and an optional exponent are read; reading stops at the first
// character that cannot continue the number. A text without a number at its
// start reads as 0. Hexadecimal, "inf" and "nan" are no numbers here; a
// number too large for a double reads as the largest finite one, so the
// result is always finite.
double LenientNumber(std::string_view text);

// Rounds to the nearest whole number, a half going to the even neighbour
// (1234.5 -> 1234, 1235.5 -> 1236).
double RoundHalfEven(double value);
