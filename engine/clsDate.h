#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/CalendarTable.h"
#include "engine/LunarYearCodes.h"

namespace lunar {
struct TableBuilder;
}

// The Chinese calendar engine. An object is set to one day, from a Gregorian
// date (sInitDate) or a lunar date (lInitDate), and then reports that day in
// both calendars together with its solar term, festivals and a few
// descriptive texts. Conversion is exact from 1900-01-31 (lunar 1900-1-1) to
// 2050-01-22 (lunar 2049-12-29).
//
// That is the circulated table every object follows unless it is made for
// the observatory's (CalendarTable.h): then the lunar dates, the festivals
// that hang on them and the solar terms are the observatory's, and the
// range runs to 2101-01-28 (lunar 2100-12-29). The Gregorian and descriptive
// members are the same under both.
//
// The tables behind it are constants shared by every object, so an object is
// just its few state fields and costs nothing to construct; the renderer
// makes a fresh one for every day it labels.
class clsDate {
public:
    clsDate() = default;
    explicit clsDate(CalendarTable table) : table_(table) {}

    // The table the object follows.
    CalendarTable Table() const { return table_; }

    // Name of the solar term that falls on the held day, or "".
    std::string lSolarTerm() const;
    // Festival on the n-th given weekday of the Gregorian month (国际母亲节 on
    // the second Sunday of May), or "".
    std::string wHoliday() const;
    // Festival fixed to the lunar month and day, in the ordinary month only
    // (never in a leap month), "除夕" on the last day of the lunar year, or "".
    std::string lHoliday() const;
    // Festival fixed to the Gregorian month and day, or "".
    std::string sHoliday() const;
    // Whether the held day is a public holiday by the law's own days
    // (StatutoryHolidays.h), the make-up stretches not counted.
    bool sHolidayRecess() const;

    bool IsLeap() const { return isLeap_; }
    std::int32_t lDay() const { return lDay_; }
    std::int32_t lMonth() const { return lMonth_; }
    std::int32_t lYear() const { return lYear_; }

    // Weekday of the held day, 1 = Sunday ... 7 = Saturday, and its name.
    std::int32_t sWeekDay() const;
    std::string sWeekDayStr() const;

    // Star-sign description of month m, day d ("" when m-d is no day of 2000).
    std::string Constellation2(std::int32_t m, std::int32_t d) const;

    // The Gregorian fields exactly as given to sInitDate (2024, 2, 30 stays
    // 2024, 2, 30 although the held day is 2024-03-01).
    std::int32_t sDay() const { return sDay_; }
    std::int32_t sMonth() const { return sMonth_; }
    std::int32_t sYear() const { return sYear_; }

    // True when the local date of the system clock is Y-m-d.
    bool IsToday(std::int32_t Y, std::int32_t m, std::int32_t d) const;
    // Era name of a Gregorian year ("中华人民共和国成立七十五周年").
    std::string Era(std::int32_t Y) const;
    // Stem-branch name of a year in the sixty-year cycle ("甲辰").
    std::string GanZhi(std::int32_t n) const;
    // Zodiac animal of a year ("龙").
    std::string YearAttribute(std::int32_t y) const;
    // A decimal digit text written in Chinese numerals ("2008" -> "二千零八").
    std::string UpNumber(std::string_view Dxs) const;
    // Text of a lunar day number, 0 to 49 ("初一", "廿九", "" for 0).
    // Throws std::out_of_range for other values.
    std::string CDayStr(std::int32_t d) const;
    // Star-sign name of month m, day d ("" when m-d is no day of 2000).
    std::string Constellation(std::int32_t m, std::int32_t d) const;

    // Sets the object to a Gregorian day. Months past 12 and days past the
    // end of the month carry over, days of 0 or below count backwards.
    // Throws std::overflow_error, before changing anything, when y, m or d
    // does not fit 16 bits or the carried day falls outside the years
    // -32767 to 32767.
    void sInitDate(std::int32_t y, std::int32_t m, std::int32_t d);
    // Sets the object to a lunar day; leap selects the leap month when m is
    // the year's leap month. Month and day are not checked: a day past the
    // end of its month counts on into the following months. Throws
    // std::out_of_range for years outside the table (1900-2049, or 1900-2100
    // in the observatory's), and std::overflow_error
    // when m and d are so far off that the day leaves the years -32767 to
    // 32767; nothing changes then.
    void lInitDate(std::int32_t y, std::int32_t m, std::int32_t d, bool leap);

    // The held day as a calendar date.
    std::chrono::sys_days sDate() const { return sDate_; }

private:
    // Lets the tests reach the private routines below; the table builder
    // works out the tables of the conversion with them.
    friend struct clsDateProbe;
    friend struct lunar::TableBuilder;

    // The year routines read a table of packed year codes (LunarYearCodes.h
    // gives the layout), the circulated table unless another is named. They
    // take the lunar years of the table and the empty year after it, and
    // throw std::out_of_range for any other. Defined in LunarTables.h.
    static constexpr bool TestBit(std::int32_t v, int n);
    template <const auto& Codes = lunar::LunarYearCodes>
    static constexpr std::int32_t lYearLength(std::int32_t y);
    template <const auto& Codes = lunar::LunarYearCodes>
    static constexpr std::int32_t lMonthLength(std::int32_t y, std::int32_t m);
    template <const auto& Codes = lunar::LunarYearCodes>
    static constexpr std::int32_t lLeapMonthLength(std::int32_t y);
    template <const auto& Codes = lunar::LunarYearCodes>
    static constexpr std::int32_t lLeapMonth(std::int32_t y);

    static std::string CDigitStr(std::string_view s);

    std::int32_t sYear_ = 0;
    std::int32_t sMonth_ = 0;
    std::int32_t sDay_ = 0;
    std::chrono::sys_days sDate_{};
    std::int32_t lYear_ = 0;
    std::int32_t lMonth_ = 0;
    std::int32_t lDay_ = 0;
    bool isLeap_ = false;
    CalendarTable table_ = CalendarTable::Circulated;
};
