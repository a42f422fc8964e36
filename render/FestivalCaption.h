#pragma once

#include <string>
#include <string_view>

#include "engine/CalendarTable.h"

// What a day shows in place of its lunar text when the festivals are on.

// The festival or solar term of a day, the first there is of: the lunar
// festival (春节 ... 除夕), the solar term, the festival of the Gregorian
// date, the festival of a weekday of the month (母亲节 and the like); "" when
// there is none, or when the day lies outside the lunar table.
std::string FestivalOfDay(int year, int month, int day, CalendarTable table);

// The first name of a text that holds several, separated by blanks
// ("植树节 孙中山逝世纪念日" gives "植树节"), without a remark in brackets
// ("国际盲人节(白手杖日)" gives "国际盲人节"); the text itself when it holds
// one plain name.
std::string_view FirstName(std::string_view names);

// The text without its last character (UTF-8); "" stays "".
std::string_view WithoutLastCharacter(std::string_view text);
