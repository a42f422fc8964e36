#pragma once

#include <string>
#include <string_view>

#include "engine/CalendarTexts.h"

namespace lunar {

// "<what> <value> 超出范围 <low> 至 <high>": the message of every range error
// of the engine, naming the value that was refused.
inline std::string RangeMessage(std::string_view what, long long value, long long low,
                                long long high) {
    std::string message(what);
    message += ' ' + std::to_string(value) + ' ';
    message += kOutOfRange;
    message += ' ' + std::to_string(low) + ' ';
    message += kRangeTo;
    message += ' ' + std::to_string(high);
    return message;
}

} // namespace lunar
