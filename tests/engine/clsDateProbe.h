#pragma once

#include <string>
#include <string_view>

#include "engine/LunarTables.h"
#include "engine/clsDate.h"

// The tests' window on the private routines of clsDate (a friend of it), over
// the circulated year table unless another is named.
struct clsDateProbe {
    static bool TestBit(std::int32_t v, int n) { return clsDate::TestBit(v, n); }
    static std::string CDigitStr(std::string_view s) { return clsDate::CDigitStr(s); }
    template <const auto& Codes = lunar::LunarYearCodes>
    static std::int32_t lYearLength(std::int32_t y) {
        return clsDate::lYearLength<Codes>(y);
    }
    template <const auto& Codes = lunar::LunarYearCodes>
    static std::int32_t lMonthLength(std::int32_t y, std::int32_t m) {
        return clsDate::lMonthLength<Codes>(y, m);
    }
    template <const auto& Codes = lunar::LunarYearCodes>
    static std::int32_t lLeapMonthLength(std::int32_t y) {
        return clsDate::lLeapMonthLength<Codes>(y);
    }
    template <const auto& Codes = lunar::LunarYearCodes>
    static std::int32_t lLeapMonth(std::int32_t y) {
        return clsDate::lLeapMonth<Codes>(y);
    }
};
