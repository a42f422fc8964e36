#include "render/getYDate.h"

#include <charconv>
#include <stdexcept>

#include "engine/CalendarTexts.h"
#include "engine/SupportedRange.h"
#include "engine/YearName.h"
#include "engine/clsDate.h"

namespace {

int DigitsValue(std::string_view digits) {
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc{} || end != digits.data() + digits.size()) {
        throw std::invalid_argument("not a YYYYMMDD date text: " + std::string(digits));
    }
    return value;
}

} // namespace

std::string LunarCaption(int year, int month, int day, CalendarTable table) {
    clsDate date(table);
    date.sInitDate(year, month, day);
    // Outside the table the engine's lunar fields mean nothing (a day 0, a
    // thirteenth month): such a day gets no caption rather than nonsense.
    if (!lunar::IsSupportedDay(date.sDate(), table)) {
        return {};
    }
    const int lunarMonth = date.lMonth();
    std::string text = date.CDayStr(date.lDay());
    if (text == lunar::kFirstDayOfMonth) {
        return std::string(lunar::LunarMonthName(lunarMonth));
    }
    return text;
}

std::string getYDate(std::string_view dateText, CalendarTable table) {
    if (dateText.size() < 8) {
        throw std::invalid_argument("not a YYYYMMDD date text: " + std::string(dateText));
    }
    return LunarCaption(DigitsValue(dateText.substr(0, 4)), DigitsValue(dateText.substr(4, 2)),
                        DigitsValue(dateText.substr(6, 2)), table);
}

std::string getYDate(std::string_view dateText) {
    return getYDate(dateText, CalendarTable::Circulated);
}
