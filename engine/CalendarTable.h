#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Which lunar calendar the engine follows.
//
//   Circulated   the lunar-year table long circulated among Chinese calendar
//                programs (LunarYearCodes.h), lunar years 1900-2049, with
//                the solar terms of the mean-year formula. The default:
//                the lunar dates of wallpapers and settings already made
//                rely on it.
//   Observatory  the calendar as the Purple Mountain Observatory publishes
//                it (data/ObservatoryTables.h), lunar years 1900-2100, with
//                the solar terms to the minute. Apart from the circulated
//                table on 328 days and in 113 solar terms before 2050.
enum class CalendarTable : std::uint8_t { Circulated, Observatory };

namespace lunar {

// The names the setting "basic"/"calendar" and the command line use.
inline constexpr std::string_view kCirculatedTableName = "table";
inline constexpr std::string_view kObservatoryTableName = "observatory";

constexpr std::string_view TableName(CalendarTable table) {
    return table == CalendarTable::Observatory ? kObservatoryTableName : kCirculatedTableName;
}

// The names the program's Chinese texts give the tables.
inline constexpr std::string_view kCirculatedTableTitle = "传统表";
inline constexpr std::string_view kObservatoryTableTitle = "天文台历法";

constexpr std::string_view TableTitle(CalendarTable table) {
    return table == CalendarTable::Observatory ? kObservatoryTableTitle : kCirculatedTableTitle;
}

// The table a name stands for; nothing for any other text (case matters,
// nothing is trimmed).
constexpr std::optional<CalendarTable> TableFromName(std::string_view name) {
    if (name == kCirculatedTableName) {
        return CalendarTable::Circulated;
    }
    if (name == kObservatoryTableName) {
        return CalendarTable::Observatory;
    }
    return std::nullopt;
}

} // namespace lunar
