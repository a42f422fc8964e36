// The text routines: cycle names, day texts, numerals, eras, star signs.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/DateServices.h"
#include "engine/clsDate.h"
#include "tests/engine/clsDateProbe.h"

using namespace std::chrono;

TEST(Texts, GanZhiAndYearAttribute) {
    // 1864 opens a sixty-year cycle (甲子) and 1900 is a year of the rat;
    // years before continue both cycles backwards.
    struct Case {
        std::int32_t year;
        const char* ganZhi;
        const char* animal;
    };
    const Case cases[] = {
        {1864, "甲子", "鼠"},      {1900, "庚子", "鼠"}, {1911, "辛亥", "猪"}, {1923, "癸亥", "猪"},
        {1984, "甲子", "鼠"},      {2020, "庚子", "鼠"}, {2024, "甲辰", "龙"}, {2049, "己巳", "蛇"},
        {1863, "癸亥", "猪"},      {1899, "己亥", "猪"}, {1804, "甲子", "鼠"}, {0, "庚申", "猴"},
        {INT32_MIN, "壬子", "鼠"},
    };
    const clsDate date;
    for (const Case& c : cases) {
        EXPECT_EQ(date.GanZhi(c.year), c.ganZhi) << c.year;
        EXPECT_EQ(date.YearAttribute(c.year), c.animal) << c.year;
    }
}

TEST(Texts, CDayStr) {
    const char* const expected[50] = {
        "",         "初一",     "初二",     "初三",     "初四",     "初五",     "初六",
        "初七",     "初八",     "初九",     "初十",     "十一",     "十二",     "十三",
        "十四",     "十五",     "十六",     "十七",     "十八",     "十九",     "二十",
        "廿一",     "廿二",     "廿三",     "廿四",     "廿五",     "廿六",     "廿七",
        "廿八",     "廿九",     "三十",     "卅一",     "卅二",     "卅三",     "卅四",
        "卅五",     "卅六",     "卅七",     "卅八",     "卅九",     "\u3000日", "\u3000一",
        "\u3000二", "\u3000三", "\u3000四", "\u3000五", "\u3000六", "\u3000七", "\u3000八",
        "\u3000九",
    };
    const clsDate date;
    for (int d = 0; d < 50; ++d) {
        EXPECT_EQ(date.CDayStr(d), expected[d]) << d;
    }
    for (const int d : {-1, 50, INT32_MIN}) {
        try {
            (void)date.CDayStr(d);
            ADD_FAILURE() << d;
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(d)), std::string::npos);
        }
    }
}

TEST(Texts, CDigitStr) {
    // A digit 1-9 gives its numeral; whatever reads as the number 0 gives
    // 零; other numbers give nothing.
    struct Case {
        const char* text;
        const char* numeral;
    };
    const Case cases[] = {
        {"0", "零"},  {"7", "七"}, {"9", "九"}, {"x", "零"}, {"", "零"},
        {" 3", "三"}, {"-", "零"}, {"12", ""},  {"1.5", ""}, {"-1", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clsDateProbe::CDigitStr(c.text), c.numeral) << '"' << c.text << '"';
    }
}

TEST(Texts, UpNumber) {
    // The worked examples of the numeral rules, and the two places where we
    // chose to write the usual form rather than what the rules leave: no
    // trailing 零 after a number ending in 00, and no 万 for an empty 万
    // group under 亿.
    struct Case {
        const char* digits;
        const char* text;
    };
    const Case cases[] = {
        {"5", "五"},
        {"10", "一十"},
        {"15", "一十五"},
        {"59", "五十九"},
        {"101", "一百零一"},
        {"110", "一百一十"},
        {"1001", "一千零一"},
        {"2008", "二千零八"},
        {"10010", "一万零一十"},
        {"12345", "一万二千三百四十五"},
        {"0", ""},
        {"", ""},
        {" 7 ", "七"},
        {"   ", ""},
        {"100", "一百"},
        {"1000", "一千"},
        {"10000", "一万"},
        {"1200", "一千二百"},
        {"100000", "一十万"},
        {"100000000", "一亿"},
        {"100000001", "一亿零一"},
        {"100010000", "一亿零一万"},
        {"120000000", "一亿二千万"},
        {"1x5", "一百零五"}, // a character that is no digit counts as 0
    };
    const clsDate date;
    for (const Case& c : cases) {
        EXPECT_EQ(date.UpNumber(c.digits), c.text) << '"' << c.digits << '"';
    }
}

TEST(Texts, Era) {
    // Guangxu years count from 元年 1874 (1875 is 一年); 1911, between the
    // Xuantong rows and the Republic, is 宣统三年.
    struct Case {
        std::int32_t year;
        const char* era;
    };
    const Case cases[] = {
        {INT32_MIN, "未知"},
        {1873, "未知"},
        {1874, "清朝光绪元年"},
        {1875, "清朝光绪一年"},
        {1908, "清朝光绪三十四年"},
        {1909, "清朝宣统元年"},
        {1910, "清朝宣统二年"},
        {1911, "清朝宣统三年"},
        {1912, "中华民国元年"},
        {1913, "中华民国二年"},
        {1948, "中华民国三十七年"},
        {1949, "中华人民共和国成立了"},
        {1950, "中华人民共和国成立一周年"},
        {1959, "中华人民共和国成立一十周年"},
        {1999, "中华人民共和国成立五十周年"},
        {2000, "千禧年"},
        {2008, "中华人民共和国成立五十九周年"},
        {2049, "中华人民共和国成立一百周年"},
        {2050, "中华人民共和国成立一百零一周年"},
    };
    const clsDate date;
    for (const Case& c : cases) {
        EXPECT_EQ(date.Era(c.year), c.era) << c.year;
    }
}

TEST(Texts, Constellation) {
    // Both ends of every range belong to it; 12-22 to 1-19 runs over the new
    // year; month-days that are no date of 2000 have no sign. 3-21 to 4-19 is
    // the ram (白羊), not the goat, which is written 摩羯.
    struct Case {
        int m, d;
        const char* name;
    };
    const Case cases[] = {
        {3, 21, "白羊"},  {4, 19, "白羊"},  {4, 20, "金牛"}, {6, 22, "巨蟹"}, {12, 21, "射手"},
        {12, 22, "摩羯"}, {12, 31, "摩羯"}, {1, 1, "摩羯"},  {1, 19, "摩羯"}, {1, 20, "水瓶"},
        {2, 18, "水瓶"},  {2, 19, "双鱼"},  {2, 29, "双鱼"}, {3, 20, "双鱼"}, {2, 30, ""},
        {4, 31, ""},      {13, 5, ""},      {0, 1, ""},      {1, 0, ""},      {-1, -1, ""},
    };
    const clsDate date;
    for (const Case& c : cases) {
        EXPECT_EQ(date.Constellation(c.m, c.d), c.name) << c.m << '-' << c.d;
        EXPECT_EQ(date.Constellation2(c.m, c.d).empty(), *c.name == '\0') << c.m << '-' << c.d;
    }
    // The descriptions keep their own punctuation: an ASCII comma here, no
    // comma at all for 巨蟹, full-width elsewhere.
    EXPECT_EQ(date.Constellation2(1, 25), "阳性、风象星座,守护行星：天王星(传统上为土星)");
    EXPECT_EQ(date.Constellation2(7, 1), "阴性、水象星座守护行星：月亮");
    EXPECT_EQ(date.Constellation2(11, 1), "阴性、水象星座，守护行星：冥王星(传统上为火星)");
}

TEST(Texts, WeekDayAndToday) {
    const char* const names[] = {"星期日", "星期一", "星期二", "星期三",
                                 "星期四", "星期五", "星期六"};
    clsDate date;
    for (int i = 0; i < 7; ++i) {
        date.sInitDate(2024, 3, 3 + i); // 2024-03-03 is a Sunday
        EXPECT_EQ(date.sWeekDay(), i + 1);
        EXPECT_EQ(date.sWeekDayStr(), names[i]);
    }

    // Retried once in case the date changes between the two clock reads.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const year_month_day today = Today();
        const int y = static_cast<int>(today.year());
        const int m = static_cast<int>(unsigned{today.month()});
        const int d = static_cast<int>(unsigned{today.day()});
        const bool isToday = date.IsToday(y, m, d);
        if (Today() != today) {
            continue;
        }
        EXPECT_TRUE(isToday);
        EXPECT_FALSE(date.IsToday(y, m, d + 1));
        EXPECT_FALSE(date.IsToday(y + 1, m, d));
        EXPECT_FALSE(date.IsToday(y, m % 12 + 1, d));
        break;
    }
}
