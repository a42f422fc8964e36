#include <stdexcept>

#include "base/LenientNumber.h"
#include "engine/CalendarTexts.h"
#include "engine/EngineErrors.h"
#include "engine/clsDate.h"

namespace {

// Remainder in [0, divisor): years before the start of a cycle continue it
// backwards instead of giving a negative index.
std::size_t CycleIndex(std::int32_t year, std::int32_t start, std::int32_t divisor) {
    const std::int64_t r = (std::int64_t{year} - start) % divisor;
    return static_cast<std::size_t>(r < 0 ? r + divisor : r);
}

} // namespace

std::string clsDate::GanZhi(std::int32_t n) const {
    // 1864 opens a sixty-year cycle with 甲子.
    const std::size_t x = CycleIndex(n, 1864, 60);
    std::string text(lunar::StemNames[x % 10]);
    text += lunar::BranchNames[x % 12];
    return text;
}

std::string clsDate::YearAttribute(std::int32_t y) const {
    // 1900 is a year of the rat.
    return std::string(lunar::AnimalNames[CycleIndex(y, 1900, 12)]);
}

std::string clsDate::CDayStr(std::int32_t d) const {
    constexpr std::int32_t kLastDay = 49; // the highest the tens table reaches
    if (d < 0 || d > kLastDay) {
        throw std::out_of_range(lunar::RangeMessage(lunar::kWhatLunarDay, d, 0, kLastDay));
    }
    switch (d) {
    case 0:
        return {};
    case 10:
        return std::string(lunar::kTenthDay);
    case 20:
        return std::string(lunar::kTwentiethDay);
    case 30:
        return std::string(lunar::kThirtiethDay);
    default:
        break;
    }
    std::string text(lunar::TensChars[static_cast<std::size_t>(d / 10)]);
    text += lunar::DigitChars[static_cast<std::size_t>(d % 10)];
    return text;
}

std::string clsDate::CDigitStr(std::string_view s) {
    // The text is read as a number the lenient way, so any single character
    // that is not a digit 1-9 reads as 0.
    const double v = LenientNumber(s);
    for (std::size_t digit = 0; digit < lunar::NumeralChars.size(); ++digit) {
        if (v == static_cast<double>(digit)) {
            return std::string(lunar::NumeralChars[digit]);
        }
    }
    return {};
}
