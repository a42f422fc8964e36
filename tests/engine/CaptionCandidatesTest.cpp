// The short names of every festival, solar term and month the grid can
// show, the class of each festival, and the captions a day offers in order.
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Utf8.h"
#include "engine/CalendarTexts.h"
#include "engine/CaptionCandidates.h"
#include "engine/FestivalNames.h"

using namespace std::chrono;
using lunar::CaptionKind;
using lunar::FestivalKind;

namespace {

// Every festival row of the three lists, and 除夕.
std::vector<lunar::HolidayEntry> ListedRows() {
    std::vector<lunar::HolidayEntry> rows(lunar::sHolidayTable.begin(), lunar::sHolidayTable.end());
    rows.insert(rows.end(), lunar::wHolidayTable.begin(), lunar::wHolidayTable.end());
    rows.insert(rows.end(), lunar::lHolidayTable.begin(), lunar::lHolidayTable.end());
    rows.push_back({0, 0, 0, lunar::kNewYearsEve, FestivalKind::Lunar}); // on no fixed day
    return rows;
}

bool IsLunarRow(const lunar::HolidayEntry& row) {
    return std::any_of(lunar::lHolidayTable.begin(), lunar::lHolidayTable.end(),
                       [&](const lunar::HolidayEntry& r) {
                           return r.Name == row.Name && r.Month == row.Month && r.Day == row.Day;
                       });
}

} // namespace

TEST(FestivalNames, EveryNameTheGridShowsHasAShortFormThatReadsWhole) {
    const std::vector<lunar::HolidayEntry> rows = ListedRows();
    ASSERT_GT(rows.size(), 90U);
    std::set<std::string_view> listed;
    for (const lunar::HolidayEntry& row : rows) {
        SCOPED_TRACE(std::string(row.Name));
        listed.insert(row.Name);
        EXPECT_EQ(row.Name.find(' '), std::string_view::npos) << "one name a row";
        // The lunar list holds the lunar festivals, the others none.
        EXPECT_EQ(row.Kind == FestivalKind::Lunar, row.Month == 0 || IsLunarRow(row));
        if (row.Kind != FestivalKind::Personal && row.Kind != FestivalKind::Regional) {
            EXPECT_LE(CodePointCount(lunar::ShortFestivalName(row.Name)),
                      lunar::kLongestShortName);
        }
    }
    // A short form is given only where the name is longer than four
    // characters, and the table holds no name that no list has.
    std::set<std::string_view> unique;
    for (const lunar::FestivalName& row : lunar::FestivalNames) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(listed.count(row.name), 1U);
        EXPECT_TRUE(unique.insert(row.name).second);
        EXPECT_TRUE(IsValidUtf8(row.name) && IsValidUtf8(row.shortName));
        EXPECT_GT(CodePointCount(row.name), 4U);
        EXPECT_LE(CodePointCount(row.shortName), lunar::kLongestShortName);
    }
    // The solar terms and the month names, a leap month's included, fit too.
    for (const std::string_view term : lunar::TermNames) {
        EXPECT_LE(CodePointCount(term), 4U) << term;
    }
    for (const std::string_view month : lunar::LunarMonthNames) {
        EXPECT_LE(CodePointCount(month) + CodePointCount(lunar::kLeapMark), 4U) << month;
    }
}

TEST(FestivalNames, ShortFormsAndClasses) {
    struct Case {
        std::string_view name;
        std::string_view shortName;
    };
    const Case cases[] = {
        {"南京大屠杀纪念日", "公祭日"},
        {"澳门回归纪念", "澳门回归"},
        {"世界艾滋病日", "艾滋病日"},
        {"国际减轻自然灾害日", "减灾日"},
        {"国际盲人节(白手杖日)", "盲人节"},
        {"国际母亲节", "母亲节"},
        {"七夕情人节", "七夕"},
        // A person's day keeps 诞辰 and 逝世 whole.
        {"毛泽东诞辰纪念", "毛泽东诞辰"},
        {"孙中山逝世纪念日", "孙中山逝世"},
        {"春节", "春节"},
        {"世界水日", "世界水日"},
        {"妈妈的七十岁生日", "妈妈的七十岁生日"}, // no list's: as it is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lunar::ShortFestivalName(c.name), c.shortName) << c.name;
    }
    const auto kindOf = [](std::string_view name, int month, int day) {
        for (const lunar::HolidayEntry& row : ListedRows()) {
            if (row.Name == name && row.Month == month && row.Day == day) {
                return row.Kind;
            }
        }
        ADD_FAILURE() << "no row " << name;
        return FestivalKind::Lunar;
    };
    struct Kind {
        std::string_view name;
        int month, day;
        FestivalKind kind;
    };
    const Kind kinds[] = {
        {"元旦", 1, 1, FestivalKind::Main},
        {"国庆节", 10, 1, FestivalKind::Main},
        {"植树节", 3, 12, FestivalKind::Main},
        {"国际母亲节", 5, 2, FestivalKind::Main}, // the weekday list's month and ordinal
        {"父亲节", 6, 3, FestivalKind::Main},
        {"父亲节", 8, 8, FestivalKind::Regional},
        {"中国男子节", 8, 8, FestivalKind::Regional},
        {"本软件作者生日", 8, 28, FestivalKind::Personal},
        {"Lirune生日", 4, 19, FestivalKind::Personal},
        {"南京大屠杀纪念日", 12, 13, FestivalKind::Observance},
        {"国际减轻自然灾害日", 10, 13, FestivalKind::Observance},
        {"孙中山逝世纪念日", 3, 12, FestivalKind::Observance},
    };
    for (const Kind& k : kinds) {
        EXPECT_EQ(kindOf(k.name, k.month, k.day), k.kind) << k.name;
    }
}

TEST(CaptionCandidates, KnownDaysInTheGridsOrder) {
    // Lunar dates from lunar-javascript 1.7.7 (2024-02-10 正月初一,
    // 2024-08-18 七月十五, 2024-09-17 八月十五); terms from the tables;
    // festivals from the lists. 2024-09-17 is the third Tuesday of
    // September, 国际和平日 only until 2001. 2022-09-20 is 八月廿五.
    using C = lunar::CaptionCandidate;
    constexpr auto kCirculated = CalendarTable::Circulated;
    constexpr auto kObservatory = CalendarTable::Observatory;
    struct Case {
        year_month_day day;
        CalendarTable table;
        std::vector<C> candidates;
    };
    const Case cases[] = {
        {2024y / February / 10,
         kCirculated,
         {{CaptionKind::LunarFestival, "春节", "春节"},
          {CaptionKind::LunarMonth, "正月", "正月"},
          {CaptionKind::Observance, "国际气象节", "气象节"}}},
        {2024y / February / 9, kCirculated, {{CaptionKind::LunarFestival, "除夕", "除夕"}}},
        {2024y / March / 12,
         kCirculated,
         {{CaptionKind::MainFestival, "植树节", "植树节"},
          {CaptionKind::Observance, "孙中山逝世纪念日", "孙中山逝世"}}},
        {2024y / August / 18,
         kObservatory,
         {{CaptionKind::LunarFestival, "中元节", "中元节"},
          {CaptionKind::LunarFestival, "盂兰盆节", "盂兰盆节"}}},
        // Taiwan's father's day and the list's two birthdays are no captions.
        {2024y / August / 8, kCirculated, {}},
        {2024y / August / 28, kCirculated, {}},
        {2025y / April / 19, kCirculated, {}},
        {2024y / September / 17, kCirculated, {{CaptionKind::LunarFestival, "中秋节", "中秋节"}}},
        // The date's festival before the weekday rule's.
        {2001y / September / 18,
         kCirculated,
         {{CaptionKind::Observance, "九·一八事变纪念日", "九一八"},
          {CaptionKind::Observance, "国际和平日", "和平日"}}},
        {2024y / September / 21, kCirculated, {{CaptionKind::Observance, "国际和平日", "和平日"}}},
        {2022y / September / 20, kCirculated, {{CaptionKind::Observance, "全国爱牙日", "爱牙日"}}},
        {2024y / December / 21, kCirculated, {{CaptionKind::SolarTerm, "冬至", "冬至"}}},
        {2025y / June / 15, kCirculated, {{CaptionKind::MainFestival, "父亲节", "父亲节"}}},
        {2025y / June / 22, kCirculated, {}},
        {2024y / December / 13,
         kCirculated,
         {{CaptionKind::Observance, "南京大屠杀纪念日", "公祭日"}}},
        {2024y / December / 26,
         kCirculated,
         {{CaptionKind::Observance, "毛泽东诞辰纪念", "毛泽东诞辰"}}},
        // A memorial day not before the year after its event.
        {1950y / May / 12, kCirculated, {{CaptionKind::Observance, "护士节", "护士节"}}},
        {1990y / December / 20, kCirculated, {}},
        // 端午节 2023 and 夏至 by the mean-year formula fall on one day.
        {2023y / June / 22,
         kCirculated,
         {{CaptionKind::LunarFestival, "端午节", "端午节"},
          {CaptionKind::SolarTerm, "夏至", "夏至"}}},
        // Before lunar 1900 begins: the solar term, no lunar text.
        {1900y / January / 6, kObservatory, {{CaptionKind::SolarTerm, "小寒", "小寒"}}},
        {1900y / January / 6, kCirculated, {{CaptionKind::SolarTerm, "小寒", "小寒"}}},
        {2101y / January / 5, kObservatory, {{CaptionKind::SolarTerm, "小寒", "小寒"}}},
        // After the circulated table: the Gregorian festival alone.
        {2050y / October / 1,
         kCirculated,
         {{CaptionKind::MainFestival, "国庆节", "国庆节"},
          {CaptionKind::Observance, "国际音乐日", "音乐日"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.day.year()) << '-' << unsigned{c.day.month()} << '-'
                     << unsigned{c.day.day()} << ' ' << lunar::TableName(c.table));
        const std::vector<C> got = lunar::CaptionCandidates(sys_days{c.day}, c.table);
        ASSERT_EQ(got.size(), c.candidates.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, c.candidates[i].kind) << i;
            EXPECT_EQ(got[i].name, c.candidates[i].name) << i;
            EXPECT_EQ(got[i].shortName, c.candidates[i].shortName) << i;
        }
    }
}

TEST(CaptionCandidates, EveryDayOfAYearKeepsTheOrderAndTheLimit) {
    // Over 2033, whose lunar year has a leap month in both tables: the kinds
    // never go backwards, every short name fits, and the first day of each
    // lunar month offers its month's name.
    for (const CalendarTable table : {CalendarTable::Circulated, CalendarTable::Observatory}) {
        int monthNames = 0;
        for (sys_days day = 2033y / January / 1; day <= sys_days{2033y / December / 31};
             day += days{1}) {
            const auto candidates = lunar::CaptionCandidates(day, table);
            for (std::size_t i = 0; i < candidates.size(); ++i) {
                EXPECT_LE(CodePointCount(candidates[i].shortName), lunar::kLongestShortName)
                    << candidates[i].name;
                if (i > 0) {
                    EXPECT_LE(candidates[i - 1].kind, candidates[i].kind);
                }
                monthNames += candidates[i].kind == CaptionKind::LunarMonth ? 1 : 0;
            }
        }
        // Twelve or thirteen lunar months begin in a Gregorian year.
        EXPECT_GE(monthNames, 12) << lunar::TableName(table);
        EXPECT_LE(monthNames, 13) << lunar::TableName(table);
    }
}
