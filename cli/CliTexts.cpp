#include "cli/CliTexts.h"

#include "engine/SupportedRange.h"

namespace cli {

std::string UsageText() {
    std::string text(kUsage);
    text += '\n';
    text += kSupportedRange;
    text += kCirculatedTable;
    text += ' ';
    text += lunar::SupportedRangeText(CalendarTable::Circulated);
    text += "；";
    text += kObservatoryTable;
    text += ' ';
    text += lunar::SupportedRangeText(CalendarTable::Observatory);
    text += "。\n";
    return text;
}

std::string OutOfRangeText(CalendarTable table) {
    return std::string(kOutOfRange) + lunar::SupportedRangeText(table);
}

std::string MonthOutOfRangeText(CalendarTable table) {
    return std::string(kOutOfRange) + lunar::SupportedMonthsText(table);
}

} // namespace cli
