// The official rest-day schedule: the shipped list and a user file over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/RestDays.h"

using namespace std::chrono;
using Kind = RestDays::Kind;

// Failures name the kind rather than dump its byte.
void PrintTo(Kind kind, std::ostream* out) {
    *out << (kind == Kind::Rest ? "Rest" : kind == Kind::Workday ? "Workday" : "Ordinary");
}

namespace {

// A literal's bytes, NULs included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

struct Expected {
    year_month_day date;
    Kind kind;
    const char* name;
};

void ExpectDays(const RestDays& days, std::span<const Expected> cases) {
    for (const Expected& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.date.year()) << '-' << unsigned{c.date.month()} << '-'
                     << unsigned{c.date.day()});
        const RestDays::Day day = days.Find(c.date);
        EXPECT_EQ(day.kind, c.kind);
        EXPECT_EQ(day.name, c.name);
    }
}

} // namespace

TEST(RestDays, ShippedScheduleFollowsTheAnnouncements) {
    const RestDays days;
    EXPECT_EQ(days.ShippedReport().skippedLines, 0U);
    const Expected cases[] = {
        // 国务院办公厅关于2024年部分节假日安排的通知, and the same notice of
        // each year below: 春节 2-10..17 with Sunday 2-4 and Sunday 2-18
        // worked; 端午 6-10 joins the weekend; 国庆 10-1..7 with Sunday 9-29
        // and Saturday 10-12 worked; 元旦 1-1 joins the weekend of 2023-12-30/31.
        {2023y / December / 30, Kind::Rest, "元旦"},
        {2024y / February / 4, Kind::Workday, "春节"},
        {2024y / February / 10, Kind::Rest, "春节"},
        {2024y / February / 12, Kind::Rest, "春节"},
        {2024y / February / 17, Kind::Rest, "春节"},
        {2024y / February / 18, Kind::Workday, "春节"},
        {2024y / June / 8, Kind::Rest, "端午节"},
        {2024y / June / 10, Kind::Rest, "端午节"},
        {2024y / September / 29, Kind::Workday, "国庆节"},
        {2024y / October / 1, Kind::Rest, "国庆节"},
        {2024y / October / 7, Kind::Rest, "国庆节"},
        {2024y / October / 12, Kind::Workday, "国庆节"},
        // 2025: 春节 from 除夕 1-28 to 2-4, Sunday 1-26 and Saturday 2-8
        // worked; 国庆 and 中秋 together 10-1..8, 10-6 being 中秋.
        {2025y / January / 26, Kind::Workday, "春节"},
        {2025y / January / 28, Kind::Rest, "春节"},
        {2025y / February / 4, Kind::Rest, "春节"},
        {2025y / February / 8, Kind::Workday, "春节"},
        {2025y / October / 6, Kind::Rest, "中秋节"},
        {2025y / October / 8, Kind::Rest, "国庆节"},
        {2025y / October / 11, Kind::Workday, "国庆节"},
        // 2006: 元旦 1-1..3, Saturday 2005-12-31 worked.
        {2005y / December / 31, Kind::Workday, "元旦"},
        // 2013: 清明 4-4..6 with Sunday 4-7 worked.
        {2013y / April / 7, Kind::Workday, "清明节"},
        // 2015: the 70th anniversary 9-3..5 with Sunday 9-6 worked;
        // 端午 6-20 with Monday 6-22 in lieu, Sunday 6-21 between them.
        {2015y / June / 21, Kind::Rest, "端午节"},
        {2015y / September / 3, Kind::Rest, "中国人民抗日战争暨世界反法西斯战争胜利70周年纪念日"},
        {2015y / September / 6, Kind::Workday,
         "中国人民抗日战争暨世界反法西斯战争胜利70周年纪念日"},
        // 2026: 春节 2-15..23, Saturday 2-14 worked.
        {2026y / February / 14, Kind::Workday, "春节"},
        {2026y / February / 23, Kind::Rest, "春节"},
        // Ordinary days of known years: a Tuesday, a Saturday, the Monday
        // after the May break, the Sunday before 2025's May break.
        {2024y / March / 12, Kind::Ordinary, ""},
        {2024y / March / 16, Kind::Ordinary, ""},
        {2024y / May / 6, Kind::Ordinary, ""},
        {2025y / April / 20, Kind::Ordinary, ""},
    };
    ExpectDays(days, cases);
}

TEST(RestDays, WholeBreaksAndTheirWorkdays) {
    // Whole breaks of the State Council notices: every day of the break is
    // 休, the days just outside it are not, and the make-up workdays around
    // it (two weekend days in a row in 2023) are 班.
    struct Break {
        year_month_day first;
        year_month_day last;
        const char* name;
        std::vector<year_month_day> workdays;
    };
    const Break breaks[] = {
        {2023y / January / 21,
         2023y / January / 27,
         "春节",
         {2023y / January / 28, 2023y / January / 29}},
        {2024y / February / 10,
         2024y / February / 17,
         "春节",
         {2024y / February / 4, 2024y / February / 18}},
        {2019y / October / 1,
         2019y / October / 7,
         "国庆节",
         {2019y / September / 29, 2019y / October / 12}},
        {2020y / October / 1,
         2020y / October / 8,
         "国庆节",
         {2020y / September / 27, 2020y / October / 10}},
        {2024y / October / 1,
         2024y / October / 7,
         "国庆节",
         {2024y / September / 29, 2024y / October / 12}},
    };
    const RestDays days;
    for (const Break& b : breaks) {
        SCOPED_TRACE(static_cast<int>(b.first.year()));
        for (sys_days day = sys_days{b.first}; day <= sys_days{b.last};
             day += std::chrono::days{1}) {
            EXPECT_EQ(days.Find(day).kind, Kind::Rest) << (day - sys_days{b.first}).count();
        }
        EXPECT_NE(days.Find(sys_days{b.first} - std::chrono::days{1}).kind, Kind::Rest);
        EXPECT_NE(days.Find(sys_days{b.last} + std::chrono::days{1}).kind, Kind::Rest);
        for (const year_month_day workday : b.workdays) {
            EXPECT_EQ(days.Find(workday).kind, Kind::Workday);
            EXPECT_EQ(days.Find(workday).name, b.name);
        }
    }
}

TEST(RestDays, KnowsTheYearsOfTheShippedList) {
    const RestDays days;
    for (const int known : {2004, 2005, 2015, 2024, 2026}) {
        EXPECT_TRUE(days.KnowsYear(known)) << known;
    }
    for (const int unknown : {1999, 2003, 2027, 2100}) {
        EXPECT_FALSE(days.KnowsYear(unknown)) << unknown;
    }
    // An unknown year reads as ordinary, even on a date that is a holiday
    // every year.
    const Expected cases[] = {{2027y / October / 1, Kind::Ordinary, ""},
                              {2003y / January / 1, Kind::Ordinary, ""}};
    ExpectDays(days, cases);
}

TEST(RestDays, UserFileOverridesAndAdds) {
    const RestDays days = RestDays::Load("\xEF\xBB\xBF# 我的调整\r\n"
                                         "\r\n"
                                         "2024-10-12\t休\t公司补假\r\n"
                                         "2024-09-29 无\n"
                                         "2024-10-01  -   \n"
                                         "  2027-01-01   休   元旦 新年  \n"
                                         "2027-02-06\t班\n"
                                         "2027-02-07\t班\t春节\n"
                                         "2027-02-07\t休\t春节\n"
                                         "2027-05-01\t无\n");
    EXPECT_EQ(days.UserFileReport().skippedLines, 0U);
    EXPECT_EQ(days.UserFileReport().firstSkippedLine, 0U);
    const Expected cases[] = {
        // A shipped 班 made a day off, two shipped days cancelled with either
        // mark, a neighbour left alone.
        {2024y / October / 12, Kind::Rest, "公司补假"},
        {2024y / September / 29, Kind::Ordinary, ""},
        {2024y / October / 1, Kind::Ordinary, ""},
        {2024y / October / 2, Kind::Rest, "国庆节"},
        // A new year; a name with a blank in it, a line without a name, and
        // the later of two lines for one date.
        {2027y / January / 1, Kind::Rest, "元旦 新年"},
        {2027y / February / 6, Kind::Workday, ""},
        {2027y / February / 7, Kind::Rest, "春节"},
        {2027y / May / 1, Kind::Ordinary, ""},
    };
    ExpectDays(days, cases);
    // Lines of 2027 without its 春节 (02-06) and 国庆节 breaks are no
    // schedule of 2027.
    EXPECT_FALSE(days.KnowsYear(2027));
    EXPECT_EQ(days.IncompleteYears(), std::vector<int>{2027});
    EXPECT_FALSE(days.KnowsYear(2028));
}

TEST(RestDays, AYearIsKnownOnlyWithItsTwoGreatBreaks) {
    // The lunar new year's day of 2027 is 02-06, of 2031 01-23 (lunar-
    // javascript 1.7.7). The feed's file lies beneath the user's.
    struct Case {
        const char* what;
        const char* feed;
        const char* user;
        int year;
        bool known;
    };
    const Case cases[] = {
        {"both breaks", "", "2027-02-06\t休\t春节\n2027-10-01\t休\t国庆节\n", 2027, true},
        {"only 春节", "", "2027-02-06\t休\t春节\n", 2027, false},
        {"only 国庆节", "", "2027-10-01\t休\t国庆节\n", 2027, false},
        {"春节 a day late", "", "2027-02-07\t休\t春节\n2027-10-01\t休\t国庆节\n", 2027, false},
        {"workdays alone", "", "2031-01-26\t班\t春节\n2031-10-11\t班\t国庆节\n", 2031, false},
        {"from the feed", "2031-01-23\t休\t春节\n2031-10-01\t休\t国庆节\n", "", 2031, true},
        {"feed and user together", "2031-01-23\t休\t春节\n", "2031-10-01\t休\t国庆节\n", 2031,
         true},
        {"the user cancels the feed's", "2031-01-23\t休\t春节\n2031-10-01\t休\t国庆节\n",
         "2031-10-01\t无\n", 2031, false},
        {"beyond the calendar", "", "2101-01-29\t休\t春节\n2101-10-01\t休\t国庆节\n", 2101,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RestDays days = RestDays::Load(c.user, c.feed);
        EXPECT_EQ(days.KnowsYear(c.year), c.known);
        EXPECT_EQ(days.IncompleteYears(), c.known ? std::vector<int>{} : std::vector<int>{c.year});
    }
}

TEST(RestDays, TheFeedsLinesLieBeneathTheUsersAndOverTheShipped) {
    const RestDays days = RestDays::Load("2027-02-08\t班\t公司值班\n",
                                         "2027-02-06\t休\t春节\n2027-02-08\t休\t春节\n"
                                         "2025-10-08\t班\t订阅\n");
    const Expected cases[] = {
        {2027y / February / 6, Kind::Rest, "春节"},
        {2027y / February / 8, Kind::Workday, "公司值班"},
        {2025y / October / 8, Kind::Workday, "订阅"},
    };
    ExpectDays(days, cases);
}

TEST(RestDays, MalformedLinesAreSkippedAndCounted) {
    const RestDays days = RestDays::Load("# 注释\n"
                                         "2027-01-01\t休\t元旦\n"
                                         "2027-13-01\t休\t没有十三月\n" // line 3
                                         "2027-02-29\t休\t不是闰年\n"
                                         "2027-1-2\t休\n"
                                         "2027/01/03\t休\n"
                                         "2027-01-04\n"
                                         "2027-01-05\t放\t不认识的标记\n"
                                         "2027-01-06休\n"
                                         "\t休\t没有日期\n"
                                         "２０２７-01-07\t休\n"
                                         "2027-10-01\t班\t国庆节\n"
                                         // Names no reader can take: a NUL cuts
                                         // it short, other bytes are no text.
                                         + Bytes("2027-01-08\t休\t半个\0名字\n") + // line 13
                                         "2027-01-09\t休\t\xD6\xD0\xCE\xC4\n"      // GBK
                                         "2027-01-10\t休\t\xED\xA0\x80\n"          // a surrogate
                                         "2027-01-11\t无\t\xFF\n");
    EXPECT_EQ(days.UserFileReport().skippedLines, 13U);
    EXPECT_EQ(days.UserFileReport().firstSkippedLine, 3U);
    EXPECT_EQ(days.UserFileReport().badTextLines, 4U);
    EXPECT_EQ(days.UserFileReport().firstBadTextLines, (std::vector<std::size_t>{13, 14, 15, 16}));
    // The good lines around them still count, and a bad line adds no year.
    const Expected cases[] = {
        {2027y / January / 1, Kind::Rest, "元旦"}, {2027y / October / 1, Kind::Workday, "国庆节"},
        {2027y / January / 2, Kind::Ordinary, ""}, {2027y / January / 8, Kind::Ordinary, ""},
        {2027y / January / 9, Kind::Ordinary, ""}, {2027y / January / 10, Kind::Ordinary, ""}};
    ExpectDays(days, cases);
    const RestDays onlyBad = RestDays::Load("2028-13-01\t休\n");
    EXPECT_EQ(onlyBad.UserFileReport().skippedLines, 1U);
    EXPECT_FALSE(onlyBad.KnowsYear(2028));
}

namespace {

struct TempDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("orvanel-restdays-" + std::to_string(::getpid()));
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() { std::filesystem::remove_all(path); }
};

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A list with one day of 2027 in it, padded with a comment to `size` bytes.
std::string ListOfSize(std::size_t size) {
    std::string text = "2027-01-01\t休\t元旦\n#";
    text.resize(size - 1, 'x');
    return text + '\n';
}

} // namespace

TEST(RestDays, LoadFileReadsTheGivenPath) {
    TempDir dir;
    const auto file = dir.path / "rest-days.txt";
    Write(file, "2027-01-01\t休\t元旦\n");
    const RestDays read = RestDays::LoadFile(file);
    EXPECT_EQ(read.Find(2027y / January / 1).kind, Kind::Rest);
    EXPECT_EQ(read.UserFileWarning(), "");
    // No file: the shipped list alone, and nothing to say.
    const RestDays missing = RestDays::LoadFile(dir.path / "missing.txt");
    EXPECT_FALSE(missing.KnowsYear(2027));
    EXPECT_EQ(missing.Find(2024y / October / 1).kind, Kind::Rest);
    EXPECT_EQ(missing.UserFileWarning(), "");

    // Skipped lines are named with the file and their numbers.
    Write(file, "2027-01-01\t休\t元旦\n2027-13-01\t休\n" + Bytes("2027-01-02\t休\tA\0B\n") +
                    "2027-01-03\t休\t\xFF\n");
    EXPECT_EQ(RestDays::LoadFile(file).UserFileWarning(),
              "节假日安排文件“" + file.string() +
                  "”有 3 行无法识别，已跳过（第一处在第 2 行）；其中第 3、4 行含有 NUL 或不是 "
                  "UTF-8 的文字");

    // The feed's file beside it is read beneath it, and named as well.
    const auto feed = dir.path / "rest-days-feed.txt";
    Write(file, "2027-01-02\t休\t补假\n");
    Write(feed, "2027-01-01\t休\t元旦\n2027-01-02\t班\n2027-02-30\t休\n");
    const RestDays both = RestDays::LoadFile(file, feed);
    EXPECT_EQ(both.Find(2027y / January / 1).kind, Kind::Rest);
    EXPECT_EQ(both.Find(2027y / January / 2).kind, Kind::Rest);
    EXPECT_EQ(both.UserFileWarning(),
              "节假日安排文件“" + feed.string() + "”有 1 行无法识别，已跳过（第一处在第 3 行）");
}

// A file that cannot be used as a list adds nothing: the shipped schedule
// stays in force, and the warning names the file and why.
TEST(RestDays, AnUnusableFileLeavesTheShippedScheduleAndIsNamed) {
    TempDir dir;
    const auto file = dir.path / "rest-days.txt";
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* why; // in the warning; "" when the file is read
    } const cases[] = {
        {"at the limit", [&] { Write(file, ListOfSize(RestDays::kMaxUserFileBytes)); }, ""},
        {"a byte over", [&] { Write(file, ListOfSize(RestDays::kMaxUserFileBytes + 1)); },
         "超过 1 MB"},
        {"a gigabyte, sparse",
         [&] {
             Write(file, "2027-01-01\t休\t元旦\n");
             std::filesystem::resize_file(file, std::uintmax_t{1} << 30);
         },
         "超过 1 MB"},
        {"a folder", [&] { std::filesystem::create_directory(file); }, "不是普通文件（是文件夹）"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "不是普通文件"},
        {"a link into a loop", [&] { std::filesystem::create_symlink(file, file); },
         "无法读取节假日安排文件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(file);
        c.make();
        const RestDays days = RestDays::LoadFile(file);
        // Shipped days are there in every case.
        EXPECT_EQ(days.Find(2024y / October / 1).kind, Kind::Rest);
        if (*c.why == '\0') {
            EXPECT_EQ(days.UserFileWarning(), "");
            EXPECT_EQ(days.Find(2027y / January / 1).kind, Kind::Rest);
            continue;
        }
        const std::string& warning = days.UserFileWarning();
        EXPECT_NE(warning.find(c.why), std::string::npos) << warning;
        EXPECT_NE(warning.find("“" + file.string() + "”"), std::string::npos) << warning;
        EXPECT_NE(warning.find("现在只用内置的节假日安排"), std::string::npos) << warning;
        EXPECT_FALSE(days.KnowsYear(2027));
        EXPECT_EQ(days.Find(2027y / January / 1).kind, Kind::Ordinary);
    }
    std::filesystem::remove_all(file);
}
