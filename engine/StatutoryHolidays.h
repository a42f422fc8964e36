#pragma once

#include <chrono>

#include "engine/CalendarTable.h"

// The public holidays of mainland China by the law's own days: the State
// Council's 全国年节及纪念日放假办法 in the version in force on the day. The
// make-up stretches of each year's announcement (the week off around
// 国庆节, weekends moved) are not the law's and are not counted here; they
// are the schedule's (RestDays.h).
//
// The versions and their days, each from the day it took effect:
//   1950-01-01 (decree of 1949-12-23): 元旦 01-01; 春节 正月初一 to 初三;
//              劳动节 05-01; 国庆 10-01, 10-02
//   1999-09-18: 劳动节 05-01 to 05-03; 国庆 10-01 to 10-03
//   2008-01-01: 春节 除夕, 初一, 初二; 劳动节 05-01; 清明, 端午 and 中秋
//              one day each (清明 the day of the solar term)
//   2014-01-01: 春节 初一 to 初三
//   2025-01-01: 春节 除夕 to 初三; 劳动节 05-01, 05-02
// Before 1950 no day counts. The lunar days follow `table` and count only
// inside its range; 清明 follows its solar terms.
namespace lunar {

bool IsStatutoryHoliday(std::chrono::sys_days day, CalendarTable table);

} // namespace lunar
