#include "cli/CliTexts.h"

#include "engine/SupportedRange.h"

namespace cli {

std::string UsageText() {
    std::string text(kUsage);
    text += '\n';
    text += kSupportedRange;
    text += lunar::SupportedRangeText();
    text += "。\n";
    return text;
}

std::string OutOfRangeText() {
    return std::string(kOutOfRange) + lunar::SupportedRangeText();
}

std::string MonthOutOfRangeText() {
    return std::string(kOutOfRange) + lunar::SupportedMonthsText();
}

} // namespace cli
