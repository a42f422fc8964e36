// The user's own dates: reading dates.txt and finding the entries of a day,
// the lunar ones over 20 years of both tables against the conversion.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/SupportedRange.h"
#include "engine/UserDates.h"
#include "engine/clsDate.h"
#include "tests/support/TempFolder.h"

using namespace std::chrono;
using namespace std::string_literals;
using Calendar = UserDate::Calendar;

namespace {

std::vector<std::string> NamesOn(const UserDateList& list, sys_days day,
                                 CalendarTable table = CalendarTable::Circulated) {
    std::vector<std::string> names;
    for (const UserDate* entry : UserDatesOn(list, day, table)) {
        names.push_back(entry->name);
    }
    return names;
}

// "m8" for the 30th of the eighth month, "L8" for that of the leap eighth.
std::string EntryName(char kind, int month) {
    std::string name(1, kind);
    name += std::to_string(month);
    return name;
}

} // namespace

TEST(UserDates, ReadsEntriesAndReportsBadLines) {
    const std::string text = "\xEF\xBB\xBF# 我的日子\r\n"  // 1: a comment after a byte-order mark
                             "05-20 结婚纪念日\r\n"        // 2
                             "2026-10-01\t搬家\n"          // 3
                             "农历08-30 妈妈生日 # 阴历\n" // 4: a comment behind
                             "农历闰4-1\u3000闰月生日\n"   // 5: one-digit fields, U+3000
                             "\n"                          // 6
                             "   \t\n"                     // 7
                             "02-29  闰日 生日  \n"        // 8: blanks inside the name
                             "02-30 不存在\n"              // 9
                             "2025-02-29 也不存在\n"       // 10
                             "农历13-01 太大\n"            // 11
                             "农历02-31 太大\n"            // 12
                             "05-01\n"                     // 13
                             "05-01生日\n"                 // 14
                             "5月1日 劳动\n"               // 15
                             "2025/05/01 斜线\n"           // 16
                             "05-01 \xC3\x28\n"            // 17: bad UTF-8
                             "05-02 a\0b\n"                // 18: NUL
                             "123-01 三位\n"               // 19
                             "05-03 a\x1B[31m\n"           // 20: an escape character
                             "12-25 圣诞"s;                // 21: no line end at the end
    ASSERT_NE(text.find('\0'), std::string::npos);
    const UserDateList list = ParseUserDates(text);

    struct Entry {
        std::size_t line;
        Calendar calendar;
        int year, month, day;
        bool leap;
        const char* name;
    };
    const Entry entries[] = {
        {2, Calendar::Gregorian, 0, 5, 20, false, "结婚纪念日"},
        {3, Calendar::Gregorian, 2026, 10, 1, false, "搬家"},
        {4, Calendar::Lunar, 0, 8, 30, false, "妈妈生日"},
        {5, Calendar::Lunar, 0, 4, 1, true, "闰月生日"},
        {8, Calendar::Gregorian, 0, 2, 29, false, "闰日 生日"},
        {21, Calendar::Gregorian, 0, 12, 25, false, "圣诞"},
    };
    ASSERT_EQ(list.dates.size(), std::size(entries));
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const UserDate& got = list.dates[i];
        const Entry& want = entries[i];
        SCOPED_TRACE(want.line);
        EXPECT_EQ(got.line, want.line);
        EXPECT_EQ(got.calendar, want.calendar);
        EXPECT_EQ(got.year, want.year);
        EXPECT_EQ(got.month, want.month);
        EXPECT_EQ(got.day, want.day);
        EXPECT_EQ(got.leap, want.leap);
        EXPECT_EQ(got.name, want.name);
    }

    const std::map<std::size_t, std::string> problems = {
        {9, "公历没有这一天"},
        {10, "公历没有这一天"},
        {11, "农历月份应在 1 至 12 之间，日应在 1 至 30 之间"},
        {12, "农历月份应在 1 至 12 之间，日应在 1 至 30 之间"},
        {13, "日期后面缺少名称"},
        {14, "日期和名称之间要有空格"},
        {15, "日期写法不对，应为 MM-DD、YYYY-MM-DD、农历MM-DD 或 农历闰MM-DD"},
        {16, "日期写法不对，应为 MM-DD、YYYY-MM-DD、农历MM-DD 或 农历闰MM-DD"},
        {17, "名称不是有效的 UTF-8 文字"},
        {18, "名称含有空字符（NUL）"},
        {19, "日期写法不对，应为 MM-DD、YYYY-MM-DD、农历MM-DD 或 农历闰MM-DD"},
        {20, "名称含有控制字符"},
    };
    ASSERT_EQ(list.problems.size(), problems.size());
    for (const UserDateProblem& p : list.problems) {
        const auto want = problems.find(p.line);
        ASSERT_NE(want, problems.end()) << p.line << ' ' << p.reason;
        EXPECT_EQ(p.reason, want->second) << p.line;
    }
}

TEST(UserDates, EachEntryOnceAndEveryBadLineNamed) {
    const UserDateList list = ParseUserDates("05-20 结婚纪念日\n"  // 1
                                             "05-20 结婚纪念日\n"  // 2: a repeat
                                             "5/20 x\n"            // 3
                                             "5/21 x\n"            // 4
                                             "5/22 x\n"            // 5
                                             "02-30 不存在\n"      // 6
                                             "5/23 x\n"            // 7
                                             "05-20 我的生日\n"    // 8: same day, its own name
                                             "05-20  结婚纪念日\n" // 9: a repeat, other blanks
                                             "2026-05-20 结婚纪念日\n"); // 10: once, no repeat
    EXPECT_EQ(NamesOn(list, sys_days{2026y / May / 20}),
              (std::vector<std::string>{"结婚纪念日", "我的生日", "结婚纪念日"}));
    EXPECT_EQ(NamesOn(list, sys_days{2027y / May / 20}),
              (std::vector<std::string>{"结婚纪念日", "我的生日"}));
    EXPECT_EQ(UserDateNamesOn(list, sys_days{2027y / May / 20}, CalendarTable::Circulated),
              "结婚纪念日、我的生日");
    EXPECT_EQ(UserDatesWarning("/d/dates.txt", list),
              "自定义日期文件“/d/dates.txt” 有 7 行没有用上：第 2、9 行：与第 1 行重复；"
              "第 3 至 5、7 行：日期写法不对，应为 MM-DD、YYYY-MM-DD、农历MM-DD 或 农历闰MM-DD；"
              "第 6 行：公历没有这一天");
    EXPECT_EQ(UserDatesWarning("/d/dates.txt", ParseUserDates("05-20 a\n")), "");

    // A file full of bad lines names the first thirty numbers or ranges and
    // says where the rest are listed.
    std::string many;
    for (int i = 0; i < 100; ++i) {
        many += i % 2 == 0 ? "x\n" : "02-30 y\n";
    }
    const std::string warning = UserDatesWarning("/d/dates.txt", ParseUserDates(many));
    EXPECT_NE(warning.find("有 100 行没有用上：第 1、3、5"), std::string::npos) << warning;
    EXPECT_NE(warning.find("、59 行："), std::string::npos) << warning;
    EXPECT_EQ(warning.find("、61"), std::string::npos) << warning;
    EXPECT_TRUE(warning.ends_with("……（其余的行列在设置对话框“我的纪念日”的提示中）")) << warning;
}

TEST(UserDates, AFileOverTheLimitIsRefusedWithTheLimitNamed) {
    const std::string atLimit(kUserDatesMaxBytes, '\n');
    EXPECT_TRUE(ParseUserDates(atLimit).dates.empty());
    const std::string over = atLimit + "\n";
    try {
        ParseUserDates(over);
        FAIL() << "no error for " << over.size() << " bytes";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("1 MB"), std::string::npos) << e.what();
    }

    TempFolder folder;
    EXPECT_TRUE(LoadUserDates(folder / "dates.txt").dates.empty()); // no file: no dates
    WriteBytes(folder / "dates.txt", "05-20 纪念日\n");
    EXPECT_EQ(LoadUserDates(folder / "dates.txt").dates.size(), 1U);
    WriteBytes(folder / "big.txt", over);
    try {
        LoadUserDates(folder / "big.txt");
        FAIL() << "no error for a file over the limit";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("1 MB"), std::string::npos) << message;
        EXPECT_NE(message.find("big.txt"), std::string::npos) << message;
    }
    EXPECT_THROW(LoadUserDates(folder.path()), std::runtime_error); // a folder
}

TEST(UserDates, GregorianEntriesFallOnTheirDays) {
    const UserDateList list = ParseUserDates("05-20 纪念日\n"
                                             "2026-10-01 搬家\n"
                                             "02-29 闰日生日\n"
                                             "05-20 第二个\n");
    struct Case {
        year_month_day day;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {2025y / May / 20, {"纪念日", "第二个"}},
        {1900y / May / 20, {"纪念日", "第二个"}}, // outside the lunar table too
        {2025y / May / 21, {}},
        {2026y / October / 1, {"搬家"}},
        {2027y / October / 1, {}},
        {2024y / February / 29, {"闰日生日"}},
        {2024y / February / 28, {}},
        // Outside leap years 02-29 is kept on the month's last day.
        {2025y / February / 28, {"闰日生日"}},
        {2100y / February / 28, {"闰日生日"}},
        {2025y / March / 1, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NamesOn(list, sys_days{c.day}), c.names)
            << static_cast<int>(c.day.year()) << '-' << unsigned{c.day.month()} << '-'
            << unsigned{c.day.day()};
    }
}

TEST(UserDates, LunarEntriesKnownDays) {
    // lunar-javascript 1.7.7: 2025's eighth month has 29 days (八月廿九 is
    // 2025-10-20, 九月初一 10-21), 2024's has 30 (八月三十 2024-10-02);
    // 2025 has a leap sixth month of 29 days after a sixth month of 30
    // (六月三十 07-24, 闰六月廿九 08-22); 2023 has a leap second month
    // (二月十五 03-06, 闰二月十五 04-05); 2024 has none (二月十五 03-24).
    const UserDateList list = ParseUserDates("农历08-30 生日\n"
                                             "农历06-30 六月底\n"
                                             "农历闰06-30 闰六月底\n"
                                             "农历02-15 二月半\n"
                                             "农历闰02-15 闰二月半\n");
    struct Case {
        year_month_day day;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {2025y / October / 20, {"生日"}},
        {2025y / October / 21, {}},
        {2024y / October / 2, {"生日"}},
        {2024y / October / 1, {}},
        {2025y / July / 24, {"六月底"}},
        {2025y / August / 22, {"闰六月底"}},
        {2023y / March / 6, {"二月半"}},
        {2023y / April / 5, {"闰二月半"}},
        {2024y / March / 24, {"二月半", "闰二月半"}},
    };
    for (const CalendarTable table : {CalendarTable::Circulated, CalendarTable::Observatory}) {
        for (const Case& c : cases) {
            EXPECT_EQ(NamesOn(list, sys_days{c.day}, table), c.names)
                << lunar::TableName(table) << ' ' << static_cast<int>(c.day.year()) << '-'
                << unsigned{c.day.month()} << '-' << unsigned{c.day.day()};
        }
    }
    // Outside the lunar table a lunar entry falls nowhere.
    const UserDateList first = ParseUserDates("农历01-01 年初\n");
    EXPECT_TRUE(NamesOn(first, sys_days{1900y / January / 30}).empty());
    EXPECT_EQ(NamesOn(first, sys_days{1900y / January / 31}), std::vector<std::string>{"年初"});
}

TEST(UserDates, LunarThirtiethsAndLeapMonthsOverTwentyYears) {
    // For every month number: an entry on the 30th and one on the 30th of
    // the leap month. Each must fall exactly once in every lunar year
    // 2010-2029, on the day the conversion gives: the 30th where the month
    // has one, else the 29th; the leap month where the year has that leap
    // month, else the ordinary month. Month lengths and leap months come
    // from clsDate's own conversion here, not from the lookups under test.
    std::string text;
    for (int m = 1; m <= 12; ++m) {
        text += "农历" + std::to_string(m) + "-30 " + EntryName('m', m) + "\n";
        text += "农历闰" + std::to_string(m) + "-30 " + EntryName('L', m) + "\n";
    }
    const UserDateList list = ParseUserDates(text);
    ASSERT_EQ(list.dates.size(), 24U);
    ASSERT_TRUE(list.problems.empty());

    for (const CalendarTable table : {CalendarTable::Circulated, CalendarTable::Observatory}) {
        SCOPED_TRACE(lunar::TableName(table));
        // Where each entry should fall, lunar year by lunar year.
        std::map<std::pair<std::string, int>, sys_days> expected;
        int leapMonthsSeen = 0;
        for (int y = 2010; y <= 2029; ++y) {
            for (int m = 1; m <= 12; ++m) {
                clsDate probe(table);
                probe.lInitDate(y, m, 1, true);
                const bool leapExists = probe.IsLeap();
                leapMonthsSeen += leapExists ? 1 : 0;
                const auto lastDay = [&](bool leap) {
                    clsDate d(table);
                    d.lInitDate(y, m, 30, leap);
                    clsDate back(table);
                    const year_month_day ymd{d.sDate()};
                    back.sInitDate(static_cast<int>(ymd.year()),
                                   static_cast<int>(unsigned{ymd.month()}),
                                   static_cast<int>(unsigned{ymd.day()}));
                    // A month of 29 days carries the 30th into the next month.
                    return back.lDay() == 30 ? d.sDate() : d.sDate() - days{1};
                };
                expected[{EntryName('m', m), y}] = lastDay(false);
                expected[{EntryName('L', m), y}] = lastDay(leapExists);
            }
        }
        EXPECT_GE(leapMonthsSeen, 7); // about 7 leap months in 20 years

        clsDate first(table);
        first.lInitDate(2010, 1, 1, false);
        clsDate after(table);
        after.lInitDate(2030, 1, 1, false);
        std::map<std::pair<std::string, int>, std::vector<sys_days>> found;
        for (sys_days day = first.sDate(); day < after.sDate(); day += days{1}) {
            const year_month_day ymd{day};
            clsDate date(table);
            date.sInitDate(static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                           static_cast<int>(unsigned{ymd.day()}));
            for (const UserDate* entry : UserDatesOn(list, day, table)) {
                found[{entry->name, date.lYear()}].push_back(day);
            }
        }
        ASSERT_EQ(expected.size(), 20U * 24U);
        for (const auto& [key, day] : expected) {
            const auto it = found.find(key);
            ASSERT_NE(it, found.end()) << key.first << ' ' << key.second;
            EXPECT_EQ(it->second, std::vector<sys_days>{day}) << key.first << ' ' << key.second;
        }
        EXPECT_EQ(found.size(), expected.size());
    }
}
