#pragma once

#include <cstdint>
#include <ostream>

// A lunar date as the tests compare them: year, month, day, leap month.
struct Lunar {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    bool leap = false;
    friend bool operator==(const Lunar&, const Lunar&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Lunar& l) {
        return out << l.year << (l.leap ? "-L" : "-") << l.month << '-' << l.day;
    }
};
