// The short names of every festival, solar term and month the grid can
// show, the class of each festival, and the captions a day offers in order.
#include <gtest/gtest.h>

#include <chrono>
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

// Every name of a festival list, row by row, each with the kind its list
// implies for the grid: lunar for the lunar list and 除夕, a Gregorian class
// (main or observance) for the other two.
struct ListedName {
    std::string_view name;
    bool lunar;
};

std::vector<ListedName> ListedNames() {
    std::vector<ListedName> names;
    const auto add = [&](const auto& table, bool lunar) {
        for (const lunar::HolidayEntry& row : table) {
            std::size_t before = names.size();
            lunar::ForEachName(row.Name, [&](std::string_view n) { names.push_back({n, lunar}); });
            EXPECT_GT(names.size(), before) << row.Name; // a row names something
        }
    };
    add(lunar::sHolidayTable, false);
    add(lunar::wHolidayTable, false);
    add(lunar::lHolidayTable, true);
    names.push_back({lunar::kNewYearsEve, true});
    return names;
}

} // namespace

TEST(FestivalNames, EveryListedNameHasAShortFormOfAtMostFourCharacters) {
    const std::vector<ListedName> names = ListedNames();
    ASSERT_GT(names.size(), 80U);
    std::set<std::string_view> listed;
    for (const ListedName& n : names) {
        SCOPED_TRACE(std::string(n.name));
        listed.insert(n.name);
        const lunar::FestivalName* row = lunar::FindFestivalName(n.name);
        ASSERT_NE(row, nullptr);
        EXPECT_LE(CodePointCount(lunar::ShortFestivalName(n.name)), 4U);
        EXPECT_EQ(row->kind == FestivalKind::Lunar, n.lunar);
    }
    // A short form is given exactly where the name is longer than four
    // characters, and the table holds no name that no list has.
    for (const lunar::FestivalName& row : lunar::FestivalNames) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(listed.count(row.name), 1U);
        EXPECT_TRUE(IsValidUtf8(row.name) && IsValidUtf8(row.shortName));
        EXPECT_EQ(row.shortName.empty(), CodePointCount(row.name) <= 4);
        EXPECT_LE(CodePointCount(row.shortName), 4U);
    }
    std::set<std::string_view> unique;
    for (const lunar::FestivalName& row : lunar::FestivalNames) {
        EXPECT_TRUE(unique.insert(row.name).second) << row.name;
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
        {"世界足球日", "足球日"},
        {"国际盲人节(白手杖日)", "盲人节"},
        {"国际母亲节", "母亲节"},
        {"七夕情人节", "七夕"},
        {"春节", "春节"},
        {"世界水日", "世界水日"},
        {"妈妈的七十岁生日", "妈妈的七十岁生日"}, // no list's: as it is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lunar::ShortFestivalName(c.name), c.shortName) << c.name;
    }
    for (const std::string_view main :
         {"元旦", "劳动节", "国庆节", "儿童节", "妇女节", "青年节", "建军节", "教师节", "植树节",
          "情人节", "圣诞节", "国际母亲节", "父亲节", "感恩节"}) {
        ASSERT_NE(lunar::FindFestivalName(main), nullptr) << main;
        EXPECT_EQ(lunar::FindFestivalName(main)->kind, FestivalKind::Main) << main;
    }
    for (const std::string_view observance :
         {"世界湿地日", "南京大屠杀纪念日", "国际护士节", "本软件作者生日", "国际减轻自然灾害日",
          "全国助残日", "孙中山逝世纪念日", "世界足球日"}) {
        ASSERT_NE(lunar::FindFestivalName(observance), nullptr) << observance;
        EXPECT_EQ(lunar::FindFestivalName(observance)->kind, FestivalKind::Observance)
            << observance;
    }
}

TEST(CaptionCandidates, KnownDaysInTheGridsOrder) {
    // Lunar dates from lunar-javascript 1.7.7 (2024-02-10 正月初一,
    // 2024-08-18 七月十五, 2024-09-17 八月十五); terms from the tables;
    // festivals from the lists. 2024-09-17 is also the third Tuesday of
    // September, which names 国际和平日 a second time. 2022-09-20 is
    // 八月廿五.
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
        {2024y / March / 12,
         kCirculated,
         {{CaptionKind::MainFestival, "植树节", "植树节"},
          {CaptionKind::Observance, "孙中山逝世纪念日", "孙中山忌"}}},
        {2024y / August / 18,
         kObservatory,
         {{CaptionKind::LunarFestival, "中元节", "中元节"},
          {CaptionKind::LunarFestival, "盂兰盆节", "盂兰盆节"}}},
        {2024y / August / 8,
         kCirculated,
         {{CaptionKind::MainFestival, "父亲节", "父亲节"},
          {CaptionKind::Observance, "中国男子节", "男子节"}}},
        {2024y / September / 17,
         kCirculated,
         {{CaptionKind::LunarFestival, "中秋节", "中秋节"},
          {CaptionKind::Observance, "国际和平日", "和平日"}}},
        // 09-20 and the third Tuesday of September 2022: the date's
        // festival before the weekday rule's.
        {2022y / September / 20,
         kCirculated,
         {{CaptionKind::Observance, "国际爱牙日", "爱牙日"},
          {CaptionKind::Observance, "国际和平日", "和平日"}}},
        {2024y / December / 21, kCirculated, {{CaptionKind::SolarTerm, "冬至", "冬至"}}},
        {2025y / June / 15, kCirculated, {{CaptionKind::MainFestival, "父亲节", "父亲节"}}},
        {2025y / June / 22, kCirculated, {}},
        {2024y / December / 13,
         kCirculated,
         {{CaptionKind::Observance, "南京大屠杀纪念日", "公祭日"}}},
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
                EXPECT_LE(CodePointCount(candidates[i].shortName), 4U) << candidates[i].name;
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
