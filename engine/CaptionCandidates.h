#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/CalendarTable.h"

// What the month grid may write in a day's cell in place of its lunar day,
// best first. The renderer takes the first candidate it is allowed to show.
namespace lunar {

enum class CaptionKind : std::uint8_t {
    LunarFestival, // 春节 ... 除夕
    SolarTerm,     // 小寒 ... 冬至
    LunarMonth,    // the month's name on its first day, as the grid writes it
    MainFestival,  // 元旦, 国庆节, 母亲节 ... (FestivalKind::Main)
    Observance,    // world days, memorial days ...; the caller may leave them out
};

struct CaptionCandidate {
    CaptionKind kind;
    std::string_view name;      // the full name, one of a row's names
    std::string_view shortName; // at most kLongestShortName characters
    friend bool operator==(const CaptionCandidate&, const CaptionCandidate&) = default;
};

// The candidates of one day in the grid's order: the lunar festivals, the
// solar term, the lunar month's name on the first day of a month, the main
// festivals, then the observances; within a kind, in the order of the
// engine's lists (Gregorian date first, then weekday rule), each name once.
// Festivals count in the years they are kept; the lists' personal and
// Taiwan-only days are never candidates.
// The lunar ones come only for days inside the table's lunar range, the
// solar term for days of its term range (SupportedRange.h); the Gregorian
// festivals come for any day. The texts are views of the engine's constant
// tables and stay valid for the life of the program.
std::vector<CaptionCandidate> CaptionCandidates(std::chrono::sys_days day, CalendarTable table);

} // namespace lunar
