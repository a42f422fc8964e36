#pragma once

#include <cstdint>

// Division rounded towards minus infinity: -1 / 12 is -1, not 0 as the
// built-in division gives. b must not be 0.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

static_assert(FloorDiv(-1, 12) == -1 && FloorDiv(12, 12) == 1 && FloorDiv(-12, 12) == -1);
static_assert(FloorDiv(125, 1440) == 0 && FloorDiv(-1, 1440) == -1);
