#include "cli/CliTexts.h"

#include <initializer_list>
#include <utility>

#include "engine/SupportedRange.h"

namespace cli {

namespace {

// text with every {field} replaced by its value.
std::string Filled(std::string_view text,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> fields) {
    std::string out(text);
    for (const auto& [field, value] : fields) {
        for (std::size_t at = out.find(field); at != std::string::npos;
             at = out.find(field, at + value.size())) {
            out.replace(at, field.size(), value);
        }
    }
    return out;
}

} // namespace

std::string UsageText() {
    using lunar::TableName;
    using lunar::TableTitle;
    constexpr CalendarTable circulated = CalendarTable::Circulated;
    constexpr CalendarTable observatory = CalendarTable::Observatory;
    std::string text = Filled(kUsage, {{"{circulated-name}", TableName(circulated)},
                                       {"{observatory-name}", TableName(observatory)},
                                       {"{circulated}", TableTitle(circulated)},
                                       {"{observatory}", TableTitle(observatory)}});
    text += '\n';
    text += kSupportedRange;
    text += TableTitle(circulated);
    text += ' ';
    text += lunar::SupportedRangeText(circulated);
    text += "；";
    text += TableTitle(observatory);
    text += ' ';
    text += lunar::SupportedRangeText(observatory);
    text += "。\n";
    return text;
}

std::string NotACalendarText() {
    std::string text(kNotACalendar);
    text += lunar::TableName(CalendarTable::Circulated);
    text += kOr;
    text += lunar::TableName(CalendarTable::Observatory);
    return text;
}

std::string DiffSummaryStart() {
    std::string text(lunar::TableTitle(CalendarTable::Circulated));
    text += kAnd;
    text += lunar::TableTitle(CalendarTable::Observatory);
    text += kIn;
    return text;
}

std::string OutOfRangeText(CalendarTable table) {
    return std::string(kOutOfRange) + lunar::SupportedRangeText(table);
}

std::string MonthOutOfRangeText(CalendarTable table) {
    return std::string(kOutOfRange) + lunar::SupportedMonthsText(table);
}

} // namespace cli
