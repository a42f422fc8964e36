#pragma once

#include <string>
#include <string_view>

#include "engine/CalendarTable.h"

// The short lunar text printed under a day number: the name of the lunar
// month on its first day ("正月" ... "十二月", leap months named like their
// ordinary month), otherwise the lunar day ("初二" ... "三十").
//
// dateText is eight digits, YYYYMMDD. A day outside the lunar table has no
// lunar day to name: its caption is empty. The circulated table unless
// another is named.
std::string getYDate(std::string_view dateText);
std::string getYDate(std::string_view dateText, CalendarTable table);

// The same for a day given by its numbers.
std::string LunarCaption(int year, int month, int day,
                         CalendarTable table = CalendarTable::Circulated);
