#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Every text of the calendar engine, in UTF-8, in one place: the names the
// engine returns, its festival lists and the messages of its errors.
namespace lunar {

// ---- Cycle and day texts ----------------------------------------------------

// The ten heavenly stems, the twelve earthly branches and the twelve animals
// of the zodiac, each in cycle order; the year 1864 is stem 0, branch 0 and
// the year 1900 animal 0.
inline constexpr std::array<std::string_view, 10> StemNames = {
    "甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸",
};
inline constexpr std::array<std::string_view, 12> BranchNames = {
    "子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥",
};
inline constexpr std::array<std::string_view, 12> AnimalNames = {
    "鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪",
};

// The characters of a lunar day text: the units digit (index 10 is unused
// by the day texts but kept with the rest) and the tens ("初" for 1-9, "十"
// for 11-19, "廿" for 21-29, "卅" for 31-39, an ideographic space for 40-49).
inline constexpr std::array<std::string_view, 11> DigitChars = {
    "日", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十",
};
inline constexpr std::array<std::string_view, 5> TensChars = {
    "初", "十", "廿", "卅", "\u3000",
};
inline constexpr std::string_view kTenthDay = "初十";
inline constexpr std::string_view kTwentiethDay = "二十";
inline constexpr std::string_view kThirtiethDay = "三十";

// Lunar month names by month number 1-12 (index 0 is month 1).
inline constexpr std::array<std::string_view, 12> LunarMonthNames = {
    "正月", "二月", "三月", "四月", "五月",   "六月",
    "七月", "八月", "九月", "十月", "十一月", "十二月",
};
inline constexpr std::string_view kFirstDayOfMonth = "初一";
// Marks a leap month where a date is written out ("2033-闰11-01").
inline constexpr std::string_view kLeapMark = "闰";

// Pieces of a year's name, "甲辰年（龙）".
inline constexpr std::string_view kYearChar = "年";
inline constexpr std::string_view kAnimalOpen = "（";
inline constexpr std::string_view kAnimalClose = "）";

// The 24 solar terms in calendar order, term 0 early in January.
inline constexpr std::array<std::string_view, 24> TermNames = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至",
};

// ---- Numerals ---------------------------------------------------------------

// The numeral of a single digit 0-9.
inline constexpr std::array<std::string_view, 10> NumeralChars = {
    "零", "一", "二", "三", "四", "五", "六", "七", "八", "九",
};
inline constexpr std::string_view kZero = NumeralChars[0];

// What a digit contributes to a written number by its place, counted from
// the units: a non-zero digit is followed by `unit`, a zero digit stands as
// `zero` alone. Places from 10 on write the bare digit and "零" for 0.
struct NumeralPlace {
    std::string_view unit;
    std::string_view zero;
};
inline constexpr std::array<NumeralPlace, 10> NumeralPlaces = {{
    {"", ""}, // unused: places count from 1
    {"", ""},
    {"十", "零"},
    {"百", "零"},
    {"千", "零"},
    {"万", "万"},
    {"十", "零"},
    {"百", "零"},
    {"千", "零"},
    {"亿", "亿"},
}};
inline constexpr NumeralPlace kHighPlace = {"", "零"};

// ---- Weekdays, star signs, eras ---------------------------------------------

// Weekday names from Sunday (weekday 1) to Saturday (weekday 7), and the
// one-character forms a calendar's column heads use.
inline constexpr std::array<std::string_view, 7> WeekDayNames = {
    "星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六",
};
inline constexpr std::array<std::string_view, 7> ShortWeekDayNames = {
    "日", "一", "二", "三", "四", "五", "六",
};

// Star signs by ranges of month-day, both ends included; the sign of 12-22
// to 1-19 runs over the turn of the year. 3-21 to 4-19 is the ram (白羊),
// 12-22 to 1-19 the goat, written 摩羯. The punctuation of the descriptions
// is the program's own and kept character for character (an ASCII comma in
// the 水瓶 text, none at all in the 巨蟹 text).
struct StarSign {
    std::int32_t firstMonth;
    std::int32_t firstDay;
    std::int32_t lastMonth;
    std::int32_t lastDay;
    std::string_view name;
    std::string_view description;
};
inline constexpr std::array<StarSign, 12> StarSigns = {{
    {3, 21, 4, 19, "白羊", "阳性、火象星座，守护行星：火星"},
    {4, 20, 5, 20, "金牛", "阴性、地象星座，守护行星：金星"},
    {5, 21, 6, 21, "双子", "阳性、风象星座，守护行星：水星"},
    {6, 22, 7, 22, "巨蟹", "阴性、水象星座守护行星：月亮"},
    {7, 23, 8, 22, "狮子", "阳性、火象星座，守护行星：太阳"},
    {8, 23, 9, 22, "处女", "阴性、土象星座，守护行星：水星"},
    {9, 23, 10, 23, "天平", "阳性、风象星座，守护行星：金星"},
    {10, 24, 11, 21, "天蝎", "阴性、水象星座，守护行星：冥王星(传统上为火星)"},
    {11, 22, 12, 21, "射手", "阳性、火象星座，守护行星：木星"},
    {12, 22, 1, 19, "摩羯", "阴性、土象星座，守护行星：土星"},
    {1, 20, 2, 18, "水瓶", "阳性、风象星座,守护行星：天王星(传统上为土星)"},
    {2, 19, 3, 20, "双鱼", "阴性、水象星座，守护行星：海王星"},
}};

inline constexpr std::string_view kEraUnknown = "未知";
inline constexpr std::string_view kEraGuangxu = "清朝光绪";
inline constexpr std::string_view kEraXuantong = "清朝宣统";
inline constexpr std::string_view kEraRepublic = "中华民国";
inline constexpr std::string_view kEraPrc = "中华人民共和国成立";
inline constexpr std::string_view kFirstYearOfReign = "元年";
inline constexpr std::string_view kPrcFounded = "了";
inline constexpr std::string_view kAnniversarySuffix = "周年";
inline constexpr std::string_view kMillennium = "千禧年";

// ---- Festivals --------------------------------------------------------------

// What a festival is to the month grid, which tries its captions in this
// order: the lunar festivals, and of the Gregorian and weekday-rule ones the
// main festivals before the observances, which the user may hide.
//
// Main festivals: the public holidays (元旦, 劳动节, 国庆节 and its days off),
// the festivals that give their group half a day off (妇女节, 青年节, 儿童节,
// 建军节), the festivals the state keeps that everyone knows (建党节, 植树节,
// 教师节), and the festivals people in China celebrate together although they
// come from elsewhere (情人节, 愚人节, 母亲节, 父亲节, 万圣节, 感恩节, 平安夜,
// 圣诞节). Observances: the world and international days, the days of a
// profession, the memorial days of events and people. Two kinds the lists
// hold are never captions: Personal, the birthdays of two people the user
// does not know, and Regional, the 08-08 father's day kept in Taiwan only
// (the mainland's is the third Sunday of June). The engine's answers
// (sHoliday) keep them for callers that read the lists as they are.
enum class FestivalKind : std::uint8_t { Lunar, Main, Observance, Personal, Regional };

// One festival of a list. Month and Day are Gregorian in sHolidayTable and
// wHolidayTable and lunar in lHolidayTable. In wHolidayTable, Day is the
// ordinal of the weekday in its month (2 = the second) and Flag the weekday
// (1 = Sunday ... 7 = Saturday); in the two date lists Flag is 0: the public
// holidays follow the law (StatutoryHolidays.h), not a mark in a list.
// FirstYear and LastYear bound the years the festival is kept on this rule,
// both included, 0 leaving that end open: a festival from the year it was
// first kept (a memorial day from the year after its event), and a rule that
// was replaced until the year before the new one took over.
struct HolidayEntry {
    std::int32_t Month;
    std::int32_t Day;
    std::int32_t Flag;
    std::string_view Name;
    FestivalKind Kind;
    std::int32_t FirstYear = 0;
    std::int32_t LastYear = 0;
};

// Festivals of the Gregorian year, one a row; the names of rows of one date
// are answered together, in the order of the list. The years come from the
// act or body that set each day up, named beside it; a day whose beginning
// is not on record here has none.
inline constexpr std::array<HolidayEntry, 75> sHolidayTable = {{
    {1, 1, 0, "元旦", FestivalKind::Main, 1912},             // the Republic's calendar
    {2, 2, 0, "世界湿地日", FestivalKind::Observance, 1997}, // Ramsar Convention
    {2, 14, 0, "情人节", FestivalKind::Main},
    {2, 10, 0, "国际气象节", FestivalKind::Observance},
    {3, 1, 0, "国际海豹日", FestivalKind::Observance},
    {3, 5, 0, "学雷锋纪念日", FestivalKind::Observance, 1963},
    {3, 8, 0, "妇女节", FestivalKind::Main, 1914},     // on 8 March from 1914
    {3, 12, 0, "植树节", FestivalKind::Main, 1979},    // NPC Standing Committee, 1979
    {3, 12, 0, "孙中山逝世纪念日", FestivalKind::Observance, 1926},
    {3, 14, 0, "国际警察日", FestivalKind::Observance},
    {3, 15, 0, "消费者权益日", FestivalKind::Observance, 1983}, // Consumers International
    {3, 17, 0, "中国国医节", FestivalKind::Observance, 1930},
    {3, 17, 0, "国际航海日", FestivalKind::Observance},
    {3, 21, 0, "世界森林日", FestivalKind::Observance, 1971},
    {3, 21, 0, "消除种族歧视国际日", FestivalKind::Observance, 1967}, // UN 2142 (XXI)
    {3, 21, 0, "世界儿歌日", FestivalKind::Observance},
    {3, 22, 0, "世界水日", FestivalKind::Observance, 1993},         // UN 47/193
    {3, 24, 0, "世界防治结核病日", FestivalKind::Observance, 1982}, // Koch's centenary
    {4, 1, 0, "愚人节", FestivalKind::Main},
    {4, 28, 0, "08'胶济铁路火车相撞", FestivalKind::Observance, 2009},
    {4, 7, 0, "世界卫生日", FestivalKind::Observance, 1950}, // WHO
    {4, 22, 0, "世界地球日", FestivalKind::Observance, 1970},
    {5, 1, 0, "劳动节", FestivalKind::Main},
    {5, 4, 0, "青年节", FestivalKind::Main, 1939},
    {5, 12, 0, "08'汶川地震", FestivalKind::Observance, 2009},
    {5, 12, 0, "护士节", FestivalKind::Observance, 1912}, // International Council of Nurses
    {5, 31, 0, "世界无烟日", FestivalKind::Observance, 1989}, // WHO, on 31 May from 1989
    {5, 8, 0, "世界红十字日", FestivalKind::Observance, 1948},
    {6, 1, 0, "儿童节", FestivalKind::Main, 1950},
    {6, 5, 0, "世界环境保护日", FestivalKind::Observance, 1974}, // UNEP
    {6, 26, 0, "国际禁毒日", FestivalKind::Observance, 1988},    // UN 42/112
    {7, 1, 0, "建党节", FestivalKind::Main, 1941},
    {7, 1, 0, "香港回归纪念", FestivalKind::Observance, 1997},
    {7, 1, 0, "世界建筑日", FestivalKind::Observance, 1985}, // International Union of Architects
    {7, 11, 0, "世界人口日", FestivalKind::Observance, 1990}, // UNDP
    {8, 1, 0, "建军节", FestivalKind::Main, 1933},
    {8, 8, 0, "中国男子节", FestivalKind::Regional},
    {8, 8, 0, "父亲节", FestivalKind::Regional},
    {8, 15, 0, "抗日战争胜利纪念", FestivalKind::Observance, 1946},
    {9, 9, 0, "毛泽东逝世纪念", FestivalKind::Observance, 1977},
    {9, 10, 0, "教师节", FestivalKind::Main, 1985}, // NPC Standing Committee, 1985
    {9, 18, 0, "九·一八事变纪念日", FestivalKind::Observance, 1932},
    {9, 28, 0, "孔子诞辰", FestivalKind::Observance},
    {9, 20, 0, "全国爱牙日", FestivalKind::Observance, 1989},
    {9, 27, 0, "世界旅游日", FestivalKind::Observance, 1980}, // UN World Tourism Organization
    {10, 1, 0, "国庆节", FestivalKind::Main, 1950},
    {10, 1, 0, "国际音乐日", FestivalKind::Observance, 1975}, // International Music Council
    {10, 2, 0, "国庆节假日", FestivalKind::Main, 1950},
    {10, 3, 0, "国庆节假日", FestivalKind::Main, 1999}, // a third day off from 1999
    {10, 6, 0, "老人节", FestivalKind::Observance},
    {10, 24, 0, "联合国日", FestivalKind::Observance, 1948},
    {11, 12, 0, "孙中山诞辰纪念", FestivalKind::Observance, 1926},
    {8, 28, 0, "本软件作者生日", FestivalKind::Personal},
    {11, 1, 0, "国际旅游电影节", FestivalKind::Observance},
    {11, 8, 0, "中国记者日", FestivalKind::Observance, 2000}, // State Council, 2000
    {4, 19, 0, "Lirune生日", FestivalKind::Personal},
    {11, 10, 0, "世界青年日", FestivalKind::Observance, 1946},
    {11, 14, 0, "世界糖尿病日", FestivalKind::Observance, 1991},
    {11, 17, 0, "世界学生节", FestivalKind::Observance, 1941},
    {12, 1, 0, "世界艾滋病日", FestivalKind::Observance, 1988},
    {12, 3, 0, "世界残疾人日", FestivalKind::Observance, 1992}, // UN 47/3
    {12, 20, 0, "澳门回归纪念", FestivalKind::Observance, 1999},
    {12, 24, 0, "平安夜", FestivalKind::Main},
    {12, 25, 0, "圣诞节", FestivalKind::Main},
    {12, 26, 0, "毛泽东诞辰纪念", FestivalKind::Observance, 1977},
    {12, 9, 0, "世界足球日", FestivalKind::Observance},
    {12, 10, 0, "世界人权日", FestivalKind::Observance, 1950},
    // The state's day of mourning, 国家公祭日, by the NPC Standing Committee
    // in 2014; the grid shows it by that name.
    {12, 13, 0, "南京大屠杀纪念日", FestivalKind::Observance, 2014},
    {9, 3, 0, "抗日战争胜利日", FestivalKind::Observance, 1946},
    // On 21 September from 2002 (UN 55/282); before, the opening day of the
    // General Assembly (wHolidayTable).
    {9, 21, 0, "国际和平日", FestivalKind::Observance, 2002},
    {10, 8, 0, "全国高血压日", FestivalKind::Observance, 1998},
    {10, 15, 0, "国际盲人节(白手杖日)", FestivalKind::Observance},
    {10, 16, 0, "世界粮食日", FestivalKind::Observance, 1981}, // FAO
    {10, 31, 0, "万圣节", FestivalKind::Main},
    // On 13 October from 2009 (UN 64/200); before, the second Wednesday of
    // October (wHolidayTable).
    {10, 13, 0, "国际减轻自然灾害日", FestivalKind::Observance, 2009},
}};

// Festivals of the lunar year, on the day of the ordinary month only: a leap
// month repeats the month's number but not its festivals, so the fifth day
// of a leap fifth month is no 端午节.
inline constexpr std::array<HolidayEntry, 10> lHolidayTable = {{
    {1, 1, 0, "春节", FestivalKind::Lunar},
    {1, 15, 0, "元宵节", FestivalKind::Lunar},
    {5, 5, 0, "端午节", FestivalKind::Lunar},
    {7, 7, 0, "七夕情人节", FestivalKind::Lunar},
    {7, 15, 0, "中元节", FestivalKind::Lunar},
    {7, 15, 0, "盂兰盆节", FestivalKind::Lunar},
    {8, 15, 0, "中秋节", FestivalKind::Lunar},
    {9, 9, 0, "重阳节", FestivalKind::Lunar},
    {12, 8, 0, "腊八节", FestivalKind::Lunar},
    {12, 24, 0, "小年", FestivalKind::Lunar},
}};
inline constexpr std::string_view kNewYearsEve = "除夕";

// Festivals on the n-th given weekday of a Gregorian month. Each rule, and
// where it comes from:
//   国际母亲节          second Sunday of May, first kept in 1908
//   全国助残日          third Sunday of May, from 1991 (China's law on the
//                       disabled of 1990)
//   父亲节              third Sunday of June, first kept in 1910
//   国际和平日          third Tuesday of September, the opening day of the UN
//                       General Assembly (UN 36/67, from 1982), until 2001
//   国际聋人节          fourth Sunday of September (World Federation of the
//                       Deaf; the first was 1958-09-28, a fourth Sunday)
//   国际住房日          first Monday of October (World Habitat Day, from 1986)
//   国际减轻自然灾害日  second Wednesday of October (UN 44/236, from 1990),
//                       until 2008
//   感恩节              fourth Thursday of November, the United States' rule
//                       from 1942
// No festival of the list is "the last" weekday of its month, so an ordinal
// from the front is all a row needs.
inline constexpr std::array<HolidayEntry, 8> wHolidayTable = {{
    {5, 2, 1, "国际母亲节", FestivalKind::Main, 1908},
    {5, 3, 1, "全国助残日", FestivalKind::Observance, 1991},
    {6, 3, 1, "父亲节", FestivalKind::Main, 1910},
    {9, 3, 3, "国际和平日", FestivalKind::Observance, 1982, 2001},
    {9, 4, 1, "国际聋人节", FestivalKind::Observance, 1958},
    {10, 1, 2, "国际住房日", FestivalKind::Observance, 1986},
    {10, 2, 4, "国际减轻自然灾害日", FestivalKind::Observance, 1990, 2008},
    {11, 4, 5, "感恩节", FestivalKind::Main, 1942},
}};

// Whether a festival row is kept in Gregorian year y.
constexpr bool KeptIn(const HolidayEntry& row, std::int32_t y) {
    return (row.FirstYear == 0 || y >= row.FirstYear) && (row.LastYear == 0 || y <= row.LastYear);
}

// ---- Festival names in the month grid ---------------------------------------

// A festival name of the lists above with the short form the grid shows in
// a day's cell. Short is "" where the name itself has four characters or
// fewer and so is its own short form. Long names drop the "世界", "国际" or
// "全国" in front or the "纪念" behind; a person's memorial day keeps 诞辰
// (birth) or 逝世 (death) whole, five characters then, since a cut one
// reads as a typing slip.
struct FestivalName {
    std::string_view name;
    std::string_view shortName;
};

// The longest short form, in characters.
inline constexpr std::size_t kLongestShortName = 5;

inline constexpr std::array<FestivalName, 56> FestivalNames = {{
    {"世界湿地日", "湿地日"},
    {"国际气象节", "气象节"},
    {"国际海豹日", "海豹日"},
    {"学雷锋纪念日", "学雷锋日"},
    {"孙中山逝世纪念日", "孙中山逝世"},
    {"国际警察日", "警察日"},
    {"消费者权益日", "消费者日"},
    {"中国国医节", "国医节"},
    {"国际航海日", "航海日"},
    {"世界森林日", "森林日"},
    {"消除种族歧视国际日", "反歧视日"},
    {"世界儿歌日", "儿歌日"},
    {"世界防治结核病日", "结核病日"},
    {"08'胶济铁路火车相撞", "胶济事故"},
    {"世界卫生日", "卫生日"},
    {"世界地球日", "地球日"},
    {"08'汶川地震", "汶川地震"},
    {"世界无烟日", "无烟日"},
    {"世界红十字日", "红十字日"},
    {"世界环境保护日", "环境日"},
    {"国际禁毒日", "禁毒日"},
    {"香港回归纪念", "香港回归"},
    {"世界建筑日", "建筑日"},
    {"世界人口日", "人口日"},
    {"中国男子节", "男子节"},
    {"抗日战争胜利纪念", "抗战胜利"},
    {"毛泽东逝世纪念", "毛泽东逝世"},
    {"九·一八事变纪念日", "九一八"},
    {"全国爱牙日", "爱牙日"},
    {"世界旅游日", "旅游日"},
    {"国际音乐日", "音乐日"},
    {"国庆节假日", "国庆假日"},
    {"孙中山诞辰纪念", "孙中山诞辰"},
    {"国际旅游电影节", "电影节"},
    {"中国记者日", "记者日"},
    {"世界青年日", "青年日"},
    {"世界糖尿病日", "糖尿病日"},
    {"世界学生节", "学生节"},
    {"世界艾滋病日", "艾滋病日"},
    {"世界残疾人日", "残疾人日"},
    {"澳门回归纪念", "澳门回归"},
    {"毛泽东诞辰纪念", "毛泽东诞辰"},
    {"世界足球日", "足球日"},
    {"世界人权日", "人权日"},
    // 12-13 is also 国家公祭日, the state's day of mourning, and that is the
    // name the day goes by.
    {"南京大屠杀纪念日", "公祭日"},
    {"抗日战争胜利日", "抗战胜利"},
    {"国际和平日", "和平日"},
    {"全国高血压日", "高血压日"},
    {"国际盲人节(白手杖日)", "盲人节"},
    {"世界粮食日", "粮食日"},
    {"国际母亲节", "母亲节"},
    {"全国助残日", "助残日"},
    {"国际聋人节", "聋人节"},
    {"国际住房日", "住房日"},
    {"国际减轻自然灾害日", "减灾日"},
    {"七夕情人节", "七夕"},
}};

// ---- The user's own dates (dates.txt) --------------------------------------

// The lunar marks of an entry: "农历08-30", "农历闰04-01".
inline constexpr std::string_view kLunarPrefix = "农历";
// Why a line of the file was skipped.
inline constexpr std::string_view kDateBadForm =
    "日期写法不对，应为 MM-DD、YYYY-MM-DD、农历MM-DD 或 农历闰MM-DD";
inline constexpr std::string_view kDateNoSuchDay = "公历没有这一天";
inline constexpr std::string_view kDateLunarOutOfRange =
    "农历月份应在 1 至 12 之间，日应在 1 至 30 之间";
inline constexpr std::string_view kDateNoName = "日期后面缺少名称";
inline constexpr std::string_view kDateNoBlank = "日期和名称之间要有空格";
inline constexpr std::string_view kNameHasNul = "名称含有空字符（NUL）";
inline constexpr std::string_view kNameHasControl = "名称含有控制字符";
inline constexpr std::string_view kNameNotUtf8 = "名称不是有效的 UTF-8 文字";
// "<file> 超过 1 MB 的大小上限，没有读取"
inline constexpr std::string_view kUserDatesFile = "自定义日期文件";
inline constexpr std::string_view kTooLargePrefix = "超过 ";
inline constexpr std::string_view kTooLargeSuffix = " 的大小上限，没有读取";
inline constexpr std::string_view kCannotRead = "无法读取";
// "<file> 有 4 行没有用上：第 3、7 至 9 行：<reason>；第 12 行：<reason>"
inline constexpr std::string_view kDatesSkippedOpen = " 有 ";
inline constexpr std::string_view kDatesSkippedClose = " 行没有用上：";
inline constexpr std::string_view kDatesLineOpen = "第 ";
inline constexpr std::string_view kDatesLineClose = " 行：";
inline constexpr std::string_view kDatesLineSeparator = "、";
inline constexpr std::string_view kDatesLineRange = " 至 ";
inline constexpr std::string_view kDatesProblemSeparator = "；";
// After the lines a warning has room for: where the user sees them all.
inline constexpr std::string_view kDatesMoreProblems =
    "……（其余的行列在设置对话框“我的纪念日”的提示中）";
// A line that repeats an earlier one: "与第 3 行重复".
inline constexpr std::string_view kDateDuplicateOpen = "与第 ";
inline constexpr std::string_view kDateDuplicateClose = " 行重复";

// ---- Importing official days off --------------------------------------------

// Why an event of an .ics file, or a line of a rest-day list, was skipped.
inline constexpr std::string_view kEventNoStart = "事件缺少开始日期（DTSTART）";
inline constexpr std::string_view kEventBadDate = "日期写法不对，应为 YYYYMMDD";
inline constexpr std::string_view kEventNotAllDay = "不是全天事件（开始或结束不在午夜）";
inline constexpr std::string_view kEventEndsBeforeStart = "结束日期不在开始日期之后";
inline constexpr std::string_view kEventTooLong = "事件超过 31 天，不像是一次放假";
inline constexpr std::string_view kEventRepeats = "重复事件（RRULE）无法导入";
inline constexpr std::string_view kEventNoMark = "标题没有说明是放假（休）还是调休上班（班）";
inline constexpr std::string_view kEventUnterminated = "事件没有结束（缺少 END:VEVENT）";
inline constexpr std::string_view kRestLineBad = "行的写法不对，应为 YYYY-MM-DD 休/班/无 名称";
// Why the merge left a day or a year out.
inline constexpr std::string_view kDayTwice = "同一天在导入的内容中出现了不止一次，这一天没有导入";
inline constexpr std::string_view kYearShipped =
    " 年的放假安排程序已经内置，没有导入（选择替换才会覆盖）";
// "2031 年的放假安排不完整：……"
inline constexpr std::string_view kYearIncomplete =
    " 年的放假安排不完整：没有春节和国庆节的放假，这一年仍按未收录处理";
// "2025-10-01：<kDayTwice>（第 12 行和第 30 行）"
inline constexpr std::string_view kReasonSeparator = "：";
inline constexpr std::string_view kLinesOpen = "（第 ";
inline constexpr std::string_view kLinesAnd = " 行和第 ";
inline constexpr std::string_view kLinesClose = " 行）";
// The comment above the imported lines: "# 导入的放假安排：2027、2028"
inline constexpr std::string_view kImportedComment = "# 导入的放假安排：";
inline constexpr std::string_view kListSeparator = "、";

// ---- Error messages ---------------------------------------------------------

// Names of the values an error message can be about.
inline constexpr std::string_view kWhatGregorianYear = "公历年份";
inline constexpr std::string_view kWhatGregorianMonth = "公历月份";
inline constexpr std::string_view kWhatGregorianDay = "公历日";
inline constexpr std::string_view kWhatLunarYear = "农历年份";
inline constexpr std::string_view kWhatLunarMonth = "农历月份";
inline constexpr std::string_view kWhatLunarDay = "农历日数";
// "<what> <value> 超出范围 <low> 至 <high>"
inline constexpr std::string_view kOutOfRange = "超出范围";
inline constexpr std::string_view kRangeTo = "至";
// "公历日期 y-m-d 超出可表示的年份范围 -32767 至 32767"
inline constexpr std::string_view kWhatGregorianDate = "公历日期";
inline constexpr std::string_view kWhatLunarDate = "农历日期";
inline constexpr std::string_view kBeyondYearRange = "超出可表示的年份范围";
inline constexpr std::string_view kNoLocalTime = "无法读取系统的本地时间";

} // namespace lunar
