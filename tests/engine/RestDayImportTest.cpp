// Importing days off and make-up workdays: the iCalendar reader, the reader
// of the program's own list, and the merge into the user's rest-days.txt.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/RestDayImport.h"
#include "engine/YearName.h"

using namespace std::chrono;
using Kind = RestDays::Kind;

namespace {

std::string Fixture(const char* name) {
    std::ifstream in(std::string(ORVANEL_ENGINE_TEST_DATA) + "/" + name, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text.empty()) {
        ADD_FAILURE() << "no fixture " << name;
    }
    return text;
}

std::string Iso(sys_days day) {
    return lunar::IsoDateText(year_month_day{day});
}

// The days of an import as "2027-01-01 休 元旦 @15" lines, to compare whole.
std::vector<std::string> Described(const std::vector<ImportedRestDay>& days) {
    std::vector<std::string> out;
    for (const ImportedRestDay& d : days) {
        const char* mark = d.kind == Kind::Rest ? "休" : d.kind == Kind::Workday ? "班" : "无";
        out.push_back(Iso(d.day) + ' ' + mark + ' ' + d.name + " @" + std::to_string(d.line));
    }
    return out;
}

// Consecutive days first..last with one mark and name, from one line.
void AddRange(std::vector<std::string>& out, sys_days first, sys_days last, const char* mark,
              const std::string& name, int line) {
    for (sys_days d = first; d <= last; d += days{1}) {
        out.push_back(Iso(d) + ' ' + mark + ' ' + name + " @" + std::to_string(line));
    }
}

} // namespace

TEST(IcsRestDays, ReadsTheFixturesEventsAndReportsTheBadOnes) {
    // The fixture: a made-up 2027 schedule written the ways public holiday
    // feeds write it, CRLF line ends, a folded summary, an alarm with a
    // summary of its own inside an event, and 2026 days that the shipped
    // schedule already has.
    const std::string ics = Fixture("rest-days-2027.ics");
    ASSERT_NE(ics.find("\r\n"), std::string::npos) << "the fixture lost its CRLF line ends";
    const RestDayImport import = ParseIcsRestDays(ics);

    std::vector<std::string> expected;
    AddRange(expected, 2027y / 1 / 1, 2027y / 1 / 3, "休", "元旦", 15);   // 元旦假期
    AddRange(expected, 2027y / 2 / 6, 2027y / 2 / 13, "休", "春节", 21);  // 春节 休
    AddRange(expected, 2027y / 1 / 31, 2027y / 1 / 31, "班", "春节", 27); // 班 春节
    AddRange(expected, 2027y / 2 / 20, 2027y / 2 / 20, "班", "春节", 32); // 上班(补春节假期)
    AddRange(expected, 2027y / 4 / 3, 2027y / 4 / 5, "休", "清明节", 44); // 清明节（休）, P3D
    AddRange(expected, 2027y / 5 / 1, 2027y / 5 / 5, "休", "劳动节", 55); // 劳动节放假
    AddRange(expected, 2027y / 4 / 25, 2027y / 4 / 25, "班", "劳动节", 61); // 劳动节补班
    AddRange(expected, 2027y / 10 / 1, 2027y / 10 / 7, "休", "国庆节、中秋节", 66); // folded
    AddRange(expected, 2027y / 9 / 25, 2027y / 9 / 25, "班", "", 73);               // 补班
    AddRange(expected, 2027y / 6 / 11, 2027y / 6 / 11, "休", "端午节", 94);
    AddRange(expected, 2026y / 1 / 1, 2026y / 1 / 3, "休", "元旦", 100);
    AddRange(expected, 2026y / 1 / 4, 2026y / 1 / 4, "班", "元旦", 106);
    EXPECT_EQ(Described(import.days), expected);

    // A day that is no day, a summary without 休 or 班, a time of day; the
    // cancelled event goes without a word.
    struct Problem {
        std::size_t line;
        const char* reason;
    };
    const Problem problems[] = {
        {50, "日期写法不对，应为 YYYYMMDD"},
        {79, "标题没有说明是放假（休）还是调休上班（班）"},
        {83, "不是全天事件（开始或结束不在午夜）"},
    };
    ASSERT_EQ(import.problems.size(), std::size(problems));
    for (std::size_t i = 0; i < std::size(problems); ++i) {
        EXPECT_EQ(import.problems[i].line, problems[i].line) << i;
        EXPECT_EQ(import.problems[i].reason, problems[i].reason) << i;
    }
}

TEST(IcsRestDays, SummariesAndMalformedEvents) {
    // How a summary reads: the mark, then the name left over.
    struct Case {
        const char* summary;
        Kind kind;
        const char* name;
    };
    const Case summaries[] = {
        {"春节（休）", Kind::Rest, "春节"},
        {"春节 休", Kind::Rest, "春节"},
        {"休 春节", Kind::Rest, "春节"},
        {"春节假期 第1天/共8天", Kind::Rest, "春节"},
        {"国庆节假日", Kind::Rest, "国庆节"},
        {"班 春节", Kind::Workday, "春节"},
        {"春节补班", Kind::Workday, "春节"},
        {"补班", Kind::Workday, ""},
        {"上班(补国庆节、中秋节假期)", Kind::Workday, "国庆节、中秋节"},
        {"春节调休上班", Kind::Workday, "春节"},
        {"【班】劳动节", Kind::Workday, "劳动节"},
        {"元旦\\, 休", Kind::Rest, "元旦"},    // an escaped comma
        {"春节\r 休\x7F", Kind::Rest, "春节"}, // control characters
    };
    for (const Case& c : summaries) {
        const std::string ics = std::string("BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270101\nSUMMARY:") +
                                c.summary + "\nEND:VEVENT\n";
        const RestDayImport import = ParseIcsRestDays(ics);
        ASSERT_EQ(import.days.size(), 1U) << c.summary;
        EXPECT_EQ(import.days[0].kind, c.kind) << c.summary;
        EXPECT_EQ(import.days[0].name, c.name) << c.summary;
    }

    // Each event on its own, and the line its problem is reported on.
    struct Bad {
        const char* event;
        std::size_t line;
        const char* reason;
    };
    const Bad bad[] = {
        {"BEGIN:VEVENT\nSUMMARY:春节 休\nEND:VEVENT\n", 1, "事件缺少开始日期（DTSTART）"},
        {"BEGIN:VEVENT\nDTSTART;VALUE=DATE:2027011\nSUMMARY:休\nEND:VEVENT\n", 2,
         "日期写法不对，应为 YYYYMMDD"},
        {"BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270105\nDTEND;VALUE=DATE:20270105\nSUMMARY:休\n"
         "END:VEVENT\n",
         3, "结束日期不在开始日期之后"},
        {"BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270101\nDTEND;VALUE=DATE:20270301\nSUMMARY:休\n"
         "END:VEVENT\n",
         3, "事件超过 31 天，不像是一次放假"},
        {"BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270101\nRRULE:FREQ=YEARLY\nSUMMARY:元旦 休\n"
         "END:VEVENT\n",
         3, "重复事件（RRULE）无法导入"},
        {"BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270101\nSUMMARY:元旦\n", 1,
         "事件没有结束（缺少 END:VEVENT）"},
        {"BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270101\nSUMMARY:\xC3\x28 休\nEND:VEVENT\n", 3,
         "名称不是有效的 UTF-8 文字"},
    };
    for (const Bad& b : bad) {
        const RestDayImport import = ParseIcsRestDays(b.event);
        EXPECT_TRUE(import.days.empty()) << b.event;
        ASSERT_EQ(import.problems.size(), 1U) << b.event;
        EXPECT_EQ(import.problems[0].line, b.line) << b.event;
        EXPECT_EQ(import.problems[0].reason, b.reason) << b.event;
    }
}

TEST(IcsRestDays, TimedEventsFromMidnightToMidnightAreWholeDays) {
    // How calendar programs write all-day events with times: midnights in a
    // zone or floating, China's midnights in UTC, and Outlook's all-day mark
    // over the midnights of whatever zone the event was made in (Berlin
    // 23:00Z, New York 05:00Z). Times that are no midnights stay refused.
    struct Case {
        const char* what;
        const char* fields;
        std::vector<year_month_day> days; // none: refused as not all-day
    };
    const Case cases[] = {
        {"zone midnights", "DTSTART;TZID=China Standard Time:20270206T000000\n"
                           "DTEND;TZID=China Standard Time:20270208T000000\n",
         {2027y / 2 / 6, 2027y / 2 / 7}},
        {"floating midnight, a day's duration",
         "DTSTART;VALUE=DATE-TIME:20270206T000000\nDURATION:PT48H\n",
         {2027y / 2 / 6, 2027y / 2 / 7}},
        {"China's midnights in UTC", "DTSTART:20270205T160000Z\nDTEND:20270206T160000Z\n",
         {2027y / 2 / 6}},
        {"Outlook in Berlin", "X-MICROSOFT-CDO-ALLDAYEVENT:TRUE\nDTSTART:20270205T230000Z\n"
                              "DTEND:20270206T230000Z\n",
         {2027y / 2 / 6}},
        {"Outlook in New York", "DTSTART:20270206T050000Z\nDTEND:20270208T050000Z\n"
                                "X-MICROSOFT-CDO-ALLDAYEVENT:TRUE\n",
         {2027y / 2 / 6, 2027y / 2 / 7}},
        {"nine o'clock", "DTSTART;TZID=Asia/Shanghai:20270206T090000\n", {}},
        {"UTC midnight, 08:00 in China", "DTSTART:20270206T000000Z\nDTEND:20270207T000000Z\n", {}},
        {"ends at noon", "DTSTART:20270206T000000\nDTEND:20270206T120000\n", {}},
        {"Outlook says no", "X-MICROSOFT-CDO-ALLDAYEVENT:FALSE\nDTSTART:20270205T230000Z\n"
                            "DTEND:20270206T230000Z\n",
         {}},
        {"half a day's duration", "DTSTART:20270206T000000\nDURATION:PT12H\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RestDayImport import = ParseIcsRestDays(std::string("BEGIN:VEVENT\n") + c.fields +
                                                      "SUMMARY:春节 休\nEND:VEVENT\n");
        std::vector<year_month_day> got;
        for (const ImportedRestDay& d : import.days) {
            got.emplace_back(d.day);
        }
        EXPECT_EQ(got, c.days);
        if (c.days.empty()) {
            ASSERT_EQ(import.problems.size(), 1U);
            EXPECT_EQ(import.problems[0].reason, "不是全天事件（开始或结束不在午夜）");
        } else {
            EXPECT_TRUE(import.problems.empty());
        }
    }
}

TEST(RestDayList, ReadsTheProgramsOwnFormat) {
    const RestDayImport import = ParseRestDayList("# 公司的安排\n"
                                                  "2027-01-01\t休\t元旦\n"
                                                  "2027-13-01 休 不存在\n"
                                                  "\n"
                                                  "2027-01-02 无\n"
                                                  "2027-01-03 放假\n");
    EXPECT_EQ(Described(import.days),
              (std::vector<std::string>{"2027-01-01 休 元旦 @2", "2027-01-02 无  @5"}));
    ASSERT_EQ(import.problems.size(), 2U);
    EXPECT_EQ(import.problems[0].line, 3U);
    EXPECT_EQ(import.problems[1].line, 6U);
    EXPECT_EQ(import.problems[0].reason, "行的写法不对，应为 YYYY-MM-DD 休/班/无 名称");
}

TEST(RestDayMerge, AddsTheNewYearKeepsTheFileAndRefusesAShippedYear) {
    const RestDayImport import = ParseIcsRestDays(Fixture("rest-days-2027.ics"));
    // The user's file: CRLF line ends, a comment, a company day in 2028, a
    // company duty on a day the import makes a day off, no final line end.
    const std::string user = "# 公司的安排\r\n"
                             "2028-01-03 休 公司年假\r\n"
                             "2027-02-06 班 公司值班";
    const RestDayMerge merge = MergeRestDays(import.days, user, false);

    EXPECT_EQ(merge.text.substr(0, user.size()), user); // kept byte for byte
    EXPECT_EQ(merge.text.substr(user.size(), 2), "\r\n");
    EXPECT_NE(merge.text.find("# 导入的放假安排：2027\r\n"), std::string::npos) << merge.text;
    EXPECT_EQ(merge.text.find("2026-"), std::string::npos) << merge.text;
    EXPECT_EQ(merge.text.find("\n2027-01-01\t休\t元旦\r\n") != std::string::npos, true)
        << merge.text;
    EXPECT_EQ(merge.written, 31U);
    ASSERT_EQ(merge.problems.size(), 1U);
    EXPECT_EQ(merge.problems[0].line, 100U);
    EXPECT_EQ(merge.problems[0].reason,
              "2026 年的放假安排程序已经内置，没有导入（选择替换才会覆盖）");

    // Read back: every imported 2027 day as imported, the company day kept,
    // the shipped 2026 untouched.
    const RestDays schedule = RestDays::Load(merge.text);
    EXPECT_EQ(schedule.UserFileReport().skippedLines, 0U);
    for (const ImportedRestDay& d : import.days) {
        const RestDays::Day found = schedule.Find(d.day);
        if (year_month_day{d.day}.year() == 2027y) {
            EXPECT_EQ(found.kind, d.kind) << Iso(d.day);
            EXPECT_EQ(found.name, d.name) << Iso(d.day);
        }
    }
    EXPECT_TRUE(schedule.KnowsYear(2027));
    EXPECT_EQ(schedule.Find(2028y / January / 3).name, "公司年假");
    EXPECT_EQ(schedule.Find(2026y / January / 4).kind, Kind::Workday);
    EXPECT_EQ(schedule.Find(2026y / February / 15).name, "春节");

    // The same import again adds nothing.
    const RestDayMerge again = MergeRestDays(import.days, merge.text, false);
    EXPECT_EQ(again.written, 0U);
    EXPECT_EQ(again.text, merge.text);
}

TEST(RestDayMerge, ReplaceMakesAYearExactlyTheImport) {
    const RestDayImport import = ParseIcsRestDays(Fixture("rest-days-2027.ics"));
    const RestDayMerge merge = MergeRestDays(import.days, "", true);
    EXPECT_TRUE(merge.problems.empty());
    EXPECT_TRUE(merge.text.starts_with("# 导入的放假安排：2026、2027\n")) << merge.text;

    const RestDays schedule = RestDays::Load(merge.text);
    std::map<sys_days, const ImportedRestDay*> imported;
    for (const ImportedRestDay& d : import.days) {
        imported.emplace(d.day, &d);
    }
    int marked = 0;
    for (sys_days day = 2026y / January / 1; day <= sys_days{2027y / December / 31};
         day += days{1}) {
        const RestDays::Day found = schedule.Find(day);
        const auto it = imported.find(day);
        if (it == imported.end()) {
            EXPECT_EQ(found.kind, Kind::Ordinary) << Iso(day);
        } else {
            EXPECT_EQ(found.kind, it->second->kind) << Iso(day);
            EXPECT_EQ(found.name, it->second->name) << Iso(day);
            ++marked;
        }
    }
    EXPECT_EQ(marked, 35);
    // The shipped 2025 is left alone.
    EXPECT_EQ(schedule.Find(2025y / October / 8).kind, Kind::Rest);
}

TEST(RestDayMerge, DaysNamedTwiceAreRefused) {
    // 10-07 is in the break and is a make-up workday as well: neither is
    // taken, the other days are.
    const RestDayImport import = ParseIcsRestDays("BEGIN:VEVENT\n"
                                                  "DTSTART;VALUE=DATE:20271001\n"
                                                  "DTEND;VALUE=DATE:20271008\n"
                                                  "SUMMARY:国庆节 休\n"
                                                  "END:VEVENT\n"
                                                  "BEGIN:VEVENT\n"
                                                  "DTSTART;VALUE=DATE:20271007\n"
                                                  "SUMMARY:国庆节 班\n"
                                                  "END:VEVENT\n");
    ASSERT_EQ(import.days.size(), 8U);
    const RestDayMerge merge = MergeRestDays(import.days, "", false);
    EXPECT_EQ(merge.written, 6U);
    // The import lacks 2027's 春节 as well, which leaves the year unknown.
    ASSERT_EQ(merge.problems.size(), 2U);
    EXPECT_EQ(merge.problems[0].line, 7U);
    EXPECT_EQ(merge.problems[0].reason,
              "2027-10-07：同一天在导入的内容中出现了不止一次，这一天没有导入（第 2 行和第 7 行）");
    EXPECT_EQ(merge.problems[1].line, 2U);
    EXPECT_EQ(merge.problems[1].reason,
              "2027 年的放假安排不完整：没有春节和国庆节的放假，这一年仍按未收录处理");
    const RestDays schedule = RestDays::Load(merge.text);
    EXPECT_EQ(schedule.Find(2027y / October / 6).kind, Kind::Rest);
    EXPECT_EQ(schedule.Find(2027y / October / 7).kind, Kind::Ordinary);
}
