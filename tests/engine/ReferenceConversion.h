#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>

#include "engine/clsDate.h"

// The whole state of a clsDate, to compare objects field by field.
struct EngineState {
    std::int32_t sYear = 0;
    std::int32_t sMonth = 0;
    std::int32_t sDay = 0;
    std::chrono::sys_days sDate{};
    std::int32_t lYear = 0;
    std::int32_t lMonth = 0;
    std::int32_t lDay = 0;
    bool IsLeap = false;
    friend bool operator==(const EngineState&, const EngineState&) = default;
};

EngineState StateOf(const clsDate& date);
std::ostream& operator<<(std::ostream& out, const EngineState& state);

// The conversions done the slow way, step by step as the algorithm was first
// written down: a search through the years one by one and then through the
// months, over the engine's own year routines. The fast engine must agree
// with them on every day, also on the days just outside the table.
EngineState ReferenceSInitDate(std::int32_t y, std::int32_t m, std::int32_t d);
EngineState ReferenceLInitDate(std::int32_t y, std::int32_t m, std::int32_t d, bool leap);
