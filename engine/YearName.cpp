#include "engine/YearName.h"

#include <stdexcept>

#include "base/ChronoParts.h"
#include "engine/CalendarTexts.h"
#include "engine/EngineErrors.h"
#include "engine/clsDate.h"

namespace lunar {

namespace {

// The last `width` decimal digits of value, with leading zeros.
void AppendDigits(std::string& out, unsigned value, int width) {
    char digits[8];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(digits, static_cast<std::size_t>(width));
}

} // namespace

std::string LunarYearName(std::int32_t lunarYear) {
    const clsDate engine;
    std::string name = engine.GanZhi(lunarYear);
    name += kYearChar;
    name += kAnimalOpen;
    name += engine.YearAttribute(lunarYear);
    name += kAnimalClose;
    return name;
}

std::string_view LunarMonthName(std::int32_t month) {
    if (month < 1 || month > 12) {
        throw std::out_of_range(RangeMessage(kWhatLunarMonth, month, 1, 12));
    }
    return LunarMonthNames[static_cast<std::size_t>(month - 1)];
}

void AppendIsoDate(std::string& out, std::chrono::year_month_day date) {
    AppendDigits(out, static_cast<unsigned>(YearOf(date)), 4);
    out += '-';
    AppendDigits(out, static_cast<unsigned>(MonthOf(date)), 2);
    out += '-';
    AppendDigits(out, static_cast<unsigned>(DayOf(date)), 2);
}

void AppendLunarIsoDate(std::string& out, std::int32_t year, std::int32_t month, std::int32_t day,
                        bool leap) {
    AppendDigits(out, static_cast<unsigned>(year), 4);
    out += '-';
    if (leap) {
        out += kLeapMark;
    }
    AppendDigits(out, static_cast<unsigned>(month), 2);
    out += '-';
    AppendDigits(out, static_cast<unsigned>(day), 2);
}

std::string IsoDateText(std::chrono::year_month_day date) {
    std::string text;
    AppendIsoDate(text, date);
    return text;
}

} // namespace lunar
