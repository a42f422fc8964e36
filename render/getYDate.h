#pragma once

#include <string>
#include <string_view>

// The short lunar text printed under a day number: the name of the lunar
// month on its first day ("正月" ... "十二月", leap months named like their
// ordinary month), otherwise the lunar day ("初二" ... "三十").
//
// dateText is eight digits, YYYYMMDD. A day outside the calendar engine's
// range has no lunar day the engine can name; the engine's std::out_of_range
// passes through.
std::string getYDate(std::string_view dateText);

// The same for a day given by its numbers.
std::string LunarCaption(int year, int month, int day);
