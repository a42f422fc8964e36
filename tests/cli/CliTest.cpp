// Runs the built orvanel-cli and checks what it prints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/RunCli.h"

using namespace clitest;

TEST(CliDays, KnownDaysGiveTheirFourteenFields) {
    // Fields: date, lYear, lMonth, lDay, IsLeap, caption, solar term,
    // Gregorian festival, rest day, lunar festival, weekday festival,
    // weekday (1 = Sunday), stem-branch and animal of the lunar year.
    // Answers: the almanac (new year 2024-02-10, leap 2nd month of 2023,
    // 冬至 2024-12-21, mid-autumn in 1995's leap 8th month) and the
    // festival lists.
    struct Case {
        const char* date;
        const char* line;
    };
    const Case cases[] = {
        {"2024-02-10", "2024-02-10\t2024\t1\t1\t0\t正月\t\t国际气象节\t0\t春节\t\t7\t甲辰\t龙"},
        {"2024-02-09", "2024-02-09\t2023\t12\t30\t0\t三十\t\t\t0\t除夕\t\t6\t癸卯\t兔"},
        {"2023-03-22", "2023-03-22\t2023\t2\t1\t1\t二月\t\t世界水日\t0\t\t\t4\t癸卯\t兔"},
        {"2024-12-21", "2024-12-21\t2024\t11\t21\t0\t廿一\t冬至\t\t0\t\t\t7\t甲辰\t龙"},
        {"2024-10-02", "2024-10-02\t2024\t8\t30\t0\t三十\t\t国庆节假日\t1\t\t\t4\t甲辰\t龙"},
        {"1995-10-09",
         "1995-10-09\t1995\t8\t15\t1\t十五\t寒露\t\t0\t中秋节\t国际住房日\t2\t乙亥\t猪"},
        {"2050-01-22", "2050-01-22\t2049\t12\t29\t0\t廿九\t\t\t0\t除夕\t\t7\t己巳\t蛇"},
    };
    for (const Case& c : cases) {
        const CliResult run = RunCli({"days", c.date, c.date});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, std::string(c.line) + "\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST(CliDays, TheWholeRangeIsOneLinePerDay) {
    const CliResult run = RunCli({"days", "1900-01-31", "2050-01-22"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> lines = Split(run.out, '\n');
    ASSERT_EQ(lines.back(), ""); // the output ends with a line feed
    lines.pop_back();
    EXPECT_EQ(lines.size(), 54779U);
    for (const std::string& line : lines) {
        ASSERT_EQ(Split(line, '\t').size(), 14U) << line;
    }
    EXPECT_EQ(lines.front(), "1900-01-31\t1900\t1\t1\t0\t正月\t\t\t0\t春节\t\t4\t庚子\t鼠");
}

TEST(CliErrors, BadArgumentsAreNamedAndExitWith2) {
    // Each bad command line, and the text its error message must contain.
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    const Case cases[] = {
        {{"days", "2024-02-30", "2024-03-01"}, "2024-02-30"},
        {{"days", "2024-01-01", "2024-1-02"}, "2024-1-02"},
        {{"days", "2024-01-01", "2024-01-01x"}, "2024-01-01x"},
        {{"days", "+024-01-01", "2024-01-01"}, "+024-01-01"},
        {{"days", "1900-01-30", "1900-02-01"}, "1900-01-30"},
        {{"days", "2024-01-01", "2050-01-23"}, "2050-01-23"},
        {{"days", "2024-03-01", "2024-02-01"}, "起始日期“2024-03-01”晚于结束日期“2024-02-01”"},
        {{"days", "2024-03-01"}, "days"},
        {{"days", "2024-03-01", "2024-03-02", "more"}, "more"},
        {{"day", "2024/01/01"}, "2024/01/01"},
        {{"day", "2024-01-01", "2024-01-02"}, "2024-01-02"},
        {{"month", "2024-13"}, "2024-13"},
        {{"month", "1899-12"}, "1899-12"},
        {{"month", "2050-02"}, "2050-02"},
        {{"fortnight"}, "fortnight"},
        {{}, "用法"},
    };
    for (const Case& c : cases) {
        const CliResult run = RunCli(c.args);
        SCOPED_TRACE(run.err);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.named), std::string::npos);
        EXPECT_EQ(run.err.rfind("错误：", 0), 0U);
    }
}

TEST(CliMonth, GridAlignsChineseCaptionsUnderTheirDays) {
    // February 2024 begins on a Thursday; lunar new year falls on the 10th,
    // so the title names both lunar years. Each column is eight terminal
    // columns wide, a Chinese character counting two.
    const CliResult run = RunCli({"month", "2024-02"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "        2024年2月  农历癸卯年（兔）/甲辰年（龙）\n"
                       "   日      一      二      三      四      五      六\n"
                       "                                   1       2       3\n"
                       "                                  廿二    廿三    廿四\n"
                       "   4       5       6       7       8       9       10\n"
                       "  廿五    廿六    廿七    廿八    廿九    三十    正月\n"
                       "   11      12      13      14      15      16      17\n"
                       "  初二    初三    初四    初五    初六    初七    初八\n"
                       "   18      19      20      21      22      23      24\n"
                       "  初九    初十    十一    十二    十三    十四    十五\n"
                       "   25      26      27      28      29\n"
                       "  十六    十七    十八    十九    二十\n");
}

TEST(CliMonth, EdgeMonthsAndToday) {
    // January 1900 has captions only from the 31st, the first day the
    // engine converts.
    const CliResult first = RunCli({"month", "1900-01"});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.out.find("正月"), std::string::npos);
    EXPECT_NE(first.out.find("农历庚子年（鼠）"), std::string::npos);

    const CliResult last = RunCli({"month", "2050-01"});
    EXPECT_EQ(last.exitCode, 0) << last.err;
    EXPECT_NE(last.out.find("廿九"), std::string::npos);

    // Today's month: whatever the clock says, a grid without terminal
    // escapes, since stdout is a file.
    const CliResult today = RunCli({"month"});
    EXPECT_EQ(today.exitCode, 0) << today.err;
    EXPECT_NE(today.out.find("   日      一"), std::string::npos);
    EXPECT_EQ(today.out.find('\x1b'), std::string::npos);
}

TEST(CliDay, ShowsTheDayInBothCalendars) {
    const CliResult run = RunCli({"day", "2024-02-10"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "公历：2024年2月10日 星期六\n"
                       "农历：甲辰年（龙） 正月初一\n"
                       "节气：无\n"
                       "公历节日：国际气象节\n"
                       "农历节日：春节\n"
                       "星期节日：无\n"
                       "公休日：否\n"
                       "星座：水瓶座\n"
                       "纪年：中华人民共和国成立七十五周年\n");

    const CliResult leap = RunCli({"day", "2023-03-22"});
    EXPECT_NE(leap.out.find("农历：癸卯年（兔） 闰二月初一\n"), std::string::npos) << leap.out;

    const CliResult today = RunCli({"day"});
    EXPECT_EQ(today.exitCode, 0) << today.err;
    EXPECT_NE(today.out.find("公历："), std::string::npos);
}

TEST(CliUsage, HelpGoesToStdout) {
    const CliResult run = RunCli({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("days"), std::string::npos);
}
