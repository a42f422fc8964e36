#include <gtest/gtest.h>

#include <map>

#include "engine/clsDate.h"

using namespace std::chrono;

namespace {

std::string TermOn(sys_days day) {
    const year_month_day ymd{day};
    clsDate date;
    date.sInitDate(static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                   static_cast<int>(unsigned{ymd.day()}));
    return date.lSolarTerm();
}

std::string TermOn(int y, int m, int d) {
    return TermOn(sys_days{year{y} / m / d});
}

} // namespace

TEST(SolarTerm, EveryDayOf2024) {
    // The days the mean-year model gives for 2024, worked by hand from the
    // term offsets (处暑 only just: its instant is 00:04 of 08-23).
    const std::map<sys_days, std::string> terms = {
        {2024y / 1 / 6, "小寒"},   {2024y / 1 / 20, "大寒"},  {2024y / 2 / 4, "立春"},
        {2024y / 2 / 19, "雨水"},  {2024y / 3 / 5, "惊蛰"},   {2024y / 3 / 20, "春分"},
        {2024y / 4 / 4, "清明"},   {2024y / 4 / 19, "谷雨"},  {2024y / 5 / 5, "立夏"},
        {2024y / 5 / 20, "小满"},  {2024y / 6 / 5, "芒种"},   {2024y / 6 / 21, "夏至"},
        {2024y / 7 / 6, "小暑"},   {2024y / 7 / 22, "大暑"},  {2024y / 8 / 7, "立秋"},
        {2024y / 8 / 23, "处暑"},  {2024y / 9 / 7, "白露"},   {2024y / 9 / 22, "秋分"},
        {2024y / 10 / 8, "寒露"},  {2024y / 10 / 23, "霜降"}, {2024y / 11 / 7, "立冬"},
        {2024y / 11 / 22, "小雪"}, {2024y / 12 / 6, "大雪"},  {2024y / 12 / 21, "冬至"},
    };
    ASSERT_EQ(terms.size(), 24U);
    for (sys_days day = 2024y / 1 / 1; day <= sys_days{2024y / 12 / 31}; day += days{1}) {
        const auto term = terms.find(day);
        EXPECT_EQ(TermOn(day), term == terms.end() ? "" : term->second)
            << (day - sys_days{2024y / 1 / 1}).count() << " days into 2024";
    }
}

TEST(SolarTerm, RoundingAndTheEndsOfTheRange) {
    // 1900-01-06 02:05 is the model's base instant. In 1910, 立春 lies at
    // minute 5301954.6, which rounds up to midnight of 02-05, and 清明 the
    // same way to 04-06: the only two terms of 1900-2050 that rounding moves.
    struct Case {
        int y, m, d;
        const char* term;
    };
    const Case cases[] = {
        {1900, 1, 6, "小寒"}, {1900, 1, 5, ""},     {1900, 1, 7, ""},       {1910, 2, 5, "立春"},
        {1910, 2, 4, ""},     {1910, 4, 6, "清明"}, {1910, 4, 5, ""},       {2049, 1, 5, "小寒"},
        {2049, 1, 4, ""},     {2049, 1, 6, ""},     {2049, 12, 21, "冬至"}, {2049, 12, 22, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TermOn(c.y, c.m, c.d), c.term) << c.y << '-' << c.m << '-' << c.d;
    }
}
