#include "render/FestivalCaption.h"

#include "engine/SupportedRange.h"
#include "engine/clsDate.h"

std::string FestivalOfDay(int year, int month, int day, CalendarTable table) {
    clsDate date(table);
    date.sInitDate(year, month, day);
    if (!lunar::IsSupportedDay(date.sDate(), table)) {
        return {};
    }
    if (std::string name = date.lHoliday(); !name.empty()) {
        return name;
    }
    if (std::string name = date.lSolarTerm(); !name.empty()) {
        return name;
    }
    if (std::string name = date.sHoliday(); !name.empty()) {
        return name;
    }
    return date.wHoliday();
}

std::string_view FirstName(std::string_view names) {
    const std::size_t start = names.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return {};
    }
    names.remove_prefix(start);
    names = names.substr(0, names.find(' '));
    // A cut through a bracket would leave half of it standing.
    for (const std::string_view open : {std::string_view("("), std::string_view("（")}) {
        const std::size_t bracket = names.find(open);
        if (bracket != std::string_view::npos && bracket > 0) {
            names = names.substr(0, bracket);
        }
    }
    return names;
}

std::string_view WithoutLastCharacter(std::string_view text) {
    if (text.empty()) {
        return text;
    }
    std::size_t end = text.size() - 1;
    // Continuation bytes (10xxxxxx) belong to the character that starts
    // before them.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}
