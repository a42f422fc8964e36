// Runs the built orvanel-cli and checks what it prints.
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "tests/cli/RunCli.h"
#include "tests/support/TempFolder.h"

using namespace clitest;

TEST(CliDays, KnownDaysGiveTheirFourteenFields) {
    // Fields: date, lYear, lMonth, lDay, IsLeap, caption, solar term,
    // Gregorian festival, rest day, lunar festival, weekday festival,
    // weekday (1 = Sunday), stem-branch and animal of the lunar year.
    // Answers: the almanac (new year 2024-02-10, leap 2nd month of 2023,
    // 冬至 2024-12-21, 1995-10-09 the 15th of a leap 8th month, which has no
    // mid-autumn, and the second Monday of October), the festival lists,
    // and for the rest day the law's days (2024-10-02 国庆, 春节 2024-02-10,
    // but not 除夕 2024-02-09 in the 2014 version; 除夕 again from 2025).
    struct Case {
        const char* date;
        const char* line;
    };
    const Case cases[] = {
        {"2024-02-10", "2024-02-10\t2024\t1\t1\t0\t正月\t\t国际气象节\t1\t春节\t\t7\t甲辰\t龙"},
        {"2024-02-09", "2024-02-09\t2023\t12\t30\t0\t三十\t\t\t0\t除夕\t\t6\t癸卯\t兔"},
        {"2023-03-22", "2023-03-22\t2023\t2\t1\t1\t二月\t\t世界水日\t0\t\t\t4\t癸卯\t兔"},
        {"2024-12-21", "2024-12-21\t2024\t11\t21\t0\t廿一\t冬至\t\t0\t\t\t7\t甲辰\t龙"},
        {"2024-10-02", "2024-10-02\t2024\t8\t30\t0\t三十\t\t国庆节假日\t1\t\t\t4\t甲辰\t龙"},
        {"1995-10-09", "1995-10-09\t1995\t8\t15\t1\t十五\t寒露\t\t0\t\t\t2\t乙亥\t猪"},
        {"2050-01-22", "2050-01-22\t2049\t12\t29\t0\t廿九\t\t\t1\t除夕\t\t7\t己巳\t蛇"},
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
        {{"days", "2050-01-23", "2050-01-23"}, "1900-01-31 至 2050-01-22"},
        {{"days", "--calendar", "observatory", "2101-01-29", "2101-01-29"}, "2101-01-28"},
        {{"days", "--calendar", "bogus", "2024-01-01", "2024-01-01"}, "“bogus”"},
        {{"days", "2024-01-01", "2024-01-01", "--calendar"}, "--calendar"},
        {{"days", "2024-01-01", "2024-01-01", "--frobnicate"}, "--frobnicate"},
        {{"day", "--extra"}, "--extra"},
        {{"day", "2024-02-30"}, "2024-02-30"},
        {{"diff-tables", "2024-01-01"}, "diff-tables"},
        {{"diff-tables", "2024-01-01", "2050-01-23"}, "2050-01-23"},
        {{"fortnight"}, "fortnight"},
        {{}, "用法"},
        // A settings file must be a file: its lock, its record of wallpapers
        // and rest-days.txt would be made beside it.
        {{"day", "2024-01-01", "--config", "/dev/null"}, "“/dev/null”位于系统文件夹 /dev/ 中"},
        {{"month", "2024-01", "--config", "/proc/self/status"}, "/proc/"},
        {{"rest-days", "import", "x.ics", "--config", "/dev/zero"}, "/dev/zero"},
        {{"make", "--config", "/dev/null"}, "/dev/null"},
        {{"--config", "/dev/stdout", "screens"}, "/dev/stdout"},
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
                       "公休日：是\n"
                       "放假安排：休（春节）\n"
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
    for (const char* word : {"days", "--extra", "diff-tables", "--calendar", "2101-01-28"}) {
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
}

TEST(CliDay, OfficialDaysOffAndWorkdays) {
    // 国务院办公厅关于2024年部分节假日安排的通知: 春节 2-10 to 2-17, Sunday
    // 2-4 worked; the 2025 notice: 中秋 10-6 inside the 国庆 break. No
    // schedule is known for 2027 yet.
    struct Case {
        const char* date;
        const char* line;
    };
    const Case cases[] = {
        {"2024-02-04", "放假安排：班（春节）\n"},
        {"2024-02-12", "放假安排：休（春节）\n"},
        {"2024-03-12", "放假安排：无\n"},
        {"2025-10-06", "放假安排：休（中秋节）\n"},
        {"2027-10-01", "放假安排：未收录该年的放假安排\n"},
    };
    for (const Case& c : cases) {
        const CliResult run = RunCli({"day", c.date});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find(c.line), std::string::npos) << c.date << "\n" << run.out;
    }
}

TEST(CliDay, DaysOutsideTheTable) {
    // Any real day has its Gregorian facts; outside the lunar table it says
    // so instead of a lunar date, and the observatory's calendar reaches on.
    const CliResult past = RunCli({"day", "2050-02-01"});
    EXPECT_EQ(past.exitCode, 0) << past.err;
    EXPECT_NE(past.out.find("公历：2050年2月1日 星期二\n"
                            "农历：超出农历表的范围（1900-01-31 至 2050-01-22）\n"
                            "节气：无\n"),
              std::string::npos)
        << past.out;
    EXPECT_NE(past.out.find("农历节日：无\n"), std::string::npos);

    const CliResult observatory = RunCli({"day", "2050-02-01", "--calendar", "observatory"});
    EXPECT_NE(observatory.out.find("农历：庚午年（马） 正月初十\n"), std::string::npos)
        << observatory.out;
    const CliResult before = RunCli({"day", "1899-12-31", "--calendar", "observatory"});
    EXPECT_NE(before.out.find("农历：超出农历表的范围（1900-01-31 至 2101-01-28）\n"),
              std::string::npos)
        << before.out;

    // The solar terms follow the sun, not the lunar months: they reach to
    // the ends of the Gregorian years the table touches.
    for (const char* date : {"1900-01-06", "2101-01-05"}) {
        const CliResult term = RunCli({"day", date, "--calendar", "observatory"});
        EXPECT_NE(term.out.find("节气：小寒\n"), std::string::npos) << date << '\n' << term.out;
    }
}

TEST(CliDays, ChosenTableAndExtraFields) {
    // The leap eleventh month of 2033 in the observatory's calendar, the
    // leap seventh in the circulated table; --extra adds 休/班, the holiday,
    // the observatory's lunar date, whichever table the rest follows, and the
    // user's own dates (none here).
    struct Case {
        std::vector<std::string> args;
        const char* line;
    };
    const Case cases[] = {
        {{"days", "--calendar", "observatory", "2033-12-22", "2033-12-22"},
         "2033-12-22\t2033\t11\t1\t1\t十一月\t\t\t0\t\t\t5\t癸丑\t牛"},
        {{"days", "--calendar", "table", "2033-12-22", "2033-12-22"},
         "2033-12-22\t2033\t11\t1\t0\t十一月\t\t\t0\t\t\t5\t癸丑\t牛"},
        {{"days", "2033-09-21", "2033-09-21", "--extra"},
         "2033-09-21\t2033\t7\t28\t1\t廿八\t\t国际和平日\t0\t\t\t4\t癸丑\t牛\t未知\t\t2033-08-28\t"},
        {{"days", "--extra", "2024-02-04", "2024-02-04"},
         "2024-02-04\t2023\t12\t25\t0\t廿五\t立春\t\t0\t\t\t1\t癸卯\t兔\t班\t春节\t2023-12-25\t"},
        {{"days", "--extra", "2024-02-12", "2024-02-12"},
         "2024-02-12\t2024\t1\t3\t0\t初三\t\t\t1\t\t\t2\t甲辰\t龙\t休\t春节\t2024-01-03\t"},
        {{"days", "--extra", "2024-03-12", "2024-03-12"},
         "2024-03-12\t2024\t2\t3\t0\t初三\t\t植树节 "
         "孙中山逝世纪念日\t0\t\t\t3\t甲辰\t龙\t\t\t2024-02-03\t"},
        {{"days", "--calendar", "observatory", "--extra", "2034-01-19", "2034-01-19"},
         "2034-01-19\t2033\t11\t29\t1\t廿九\t\t\t0\t\t\t5\t癸丑\t牛\t未知\t\t2033-闰11-29\t"},
        {{"days", "--calendar", "observatory", "2100-02-09", "2100-02-09"},
         "2100-02-09\t2100\t1\t1\t0\t正月\t\t\t1\t春节\t\t3\t庚申\t猴"},
    };
    for (const Case& c : cases) {
        const CliResult run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, std::string(c.line) + "\n");
    }
    // A whole year, 18 fields a line.
    const CliResult year = RunCli({"days", "--extra", "2024-01-01", "2024-12-31"});
    std::vector<std::string> lines = Split(year.out, '\n');
    lines.pop_back();
    ASSERT_EQ(lines.size(), 366U);
    for (const std::string& line : lines) {
        ASSERT_EQ(Split(line, '\t').size(), 18U) << line;
    }
}

TEST(CliDay, FestivalsOnTheirTrueDays) {
    // 父亲节 is the third Sunday of June (2025-06-15, not 06-22); 2009-06-27
    // is the fifth of the leap fifth month, which has no 端午节; the
    // observatory's 小寒 of 2101.
    struct Case {
        std::vector<std::string> args;
        const char* line;
        bool present;
    };
    const Case cases[] = {
        {{"day", "2025-06-15"}, "星期节日：父亲节\n", true},
        {{"day", "2025-06-22"}, "父亲节", false},
        {{"day", "2009-06-27"}, "端午节", false},
        {{"day", "2009-05-28"}, "农历节日：端午节\n", true},
        {{"day", "2101-01-05", "--calendar", "observatory"}, "节气：小寒\n", true},
    };
    for (const Case& c : cases) {
        const CliResult run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out.find(c.line) != std::string::npos, c.present)
            << c.args[1] << '\n' << run.out;
    }
}

TEST(CliConfig, TheUserDatesBesideTheSettings) {
    // 2025's eighth lunar month has 29 days: a birthday on its 30th falls on
    // the 29th, 2025-10-20. A line that cannot be read is named with its
    // number; the others still count.
    TempFolder folder;
    WriteBytes(folder / "config.ini", "[basic]\n");
    WriteBytes(folder / "dates.txt", "# 家里的日子\n农历08-30 妈妈生日\n10-20\t结婚纪念日\n"
                                     "13-01 不存在\n");
    const std::string config = (folder / "config.ini").string();

    const CliResult day = RunCli({"day", "2025-10-20", "--config", config});
    EXPECT_EQ(day.exitCode, 0) << day.err;
    EXPECT_NE(day.out.find("农历：乙巳年（蛇） 八月廿九\n"), std::string::npos) << day.out;
    EXPECT_NE(day.out.find("放假安排：无\n自定义日期：妈妈生日、结婚纪念日\n"), std::string::npos)
        << day.out;
    EXPECT_NE(day.err.find("警告：自定义日期文件“" + (folder / "dates.txt").string() + "”"),
              std::string::npos)
        << day.err;
    EXPECT_NE(day.err.find("第 4 行："), std::string::npos) << day.err;

    // A day without one has no such line.
    const CliResult other = RunCli({"day", "2025-10-21", "--config", config});
    EXPECT_EQ(other.out.find("自定义日期"), std::string::npos) << other.out;

    const CliResult days = RunCli({"days", "--extra", "2025-10-20", "2025-10-21", "--config", config});
    EXPECT_EQ(days.out, "2025-10-20\t2025\t8\t29\t0\t廿九\t\t\t0\t\t\t2\t乙巳\t蛇\t\t\t2025-08-29"
                        "\t妈妈生日、结婚纪念日\n"
                        "2025-10-21\t2025\t9\t1\t0\t九月\t\t\t0\t\t\t3\t乙巳\t蛇\t\t\t2025-09-01"
                        "\t\n");
    // Without --extra, the fourteen fields alone.
    const CliResult plain = RunCli({"days", "2025-10-20", "2025-10-20", "--config", config});
    EXPECT_EQ(Split(plain.out, '\t').size(), 14U) << plain.out;
}

TEST(CliRestDays, ImportsAnIcsIntoTheUserFile) {
    // The fixture (a made-up 2027 schedule) holds 休 and 班 events, events
    // that cannot be read and two of 2026, a year the program ships.
    TempFolder folder;
    WriteBytes(folder / "config.ini", "[basic]\n");
    WriteBytes(folder / "rest-days.txt", "# 我的安排\n2028-01-03\t休\t公司年假\n");
    const std::string config = (folder / "config.ini").string();
    const std::string ics = ORVANEL_ENGINE_TEST_DATA "/rest-days-2027.ics";
    const std::string file = (folder / "rest-days.txt").string();

    const CliResult run = RunCli({"rest-days", "import", ics, "--config", config});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("已把 ", 0), 0U) << run.out;
    EXPECT_NE(run.out.find("行放假安排写入“" + file + "”\n"), std::string::npos) << run.out;
    for (const char* named : {"日期写法不对", "不是全天事件", "标题没有说明",
                              "2026 年的放假安排程序已经内置"}) {
        EXPECT_NE(run.err.find(named), std::string::npos) << named << '\n' << run.err;
    }
    // Each problem on a line of its own, with its line of the file.
    for (const std::string& line : Split(run.err, '\n')) {
        if (!line.empty()) {
            EXPECT_EQ(line.rfind("警告：第 ", 0), 0U) << line;
        }
    }
    const std::string written = ReadBytes(folder / "rest-days.txt");
    EXPECT_EQ(written.rfind("# 我的安排\n2028-01-03\t休\t公司年假\n", 0), 0U) << written;

    struct Case {
        const char* date;
        const char* line;
    };
    const Case cases[] = {
        {"2027-02-06", "放假安排：休（春节）\n"}, {"2027-02-13", "放假安排：休（春节）\n"},
        {"2027-02-14", "放假安排：无\n"},         {"2027-01-31", "放假安排：班（春节）\n"},
        {"2027-10-01", "放假安排：休（国庆节、中秋节）\n"},
        {"2026-02-17", "放假安排：休（春节）\n"}, // the shipped 2026 stays
        {"2028-01-03", "放假安排：休（公司年假）\n"},
    };
    for (const Case& c : cases) {
        const CliResult day = RunCli({"day", c.date, "--config", config});
        EXPECT_NE(day.out.find(c.line), std::string::npos) << c.date << '\n' << day.out;
    }

    // Again: nothing new, and the refused year still refused.
    const CliResult again = RunCli({"rest-days", "import", ics, "--config", config});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.out, "没有新的放假安排需要写入\n");
    EXPECT_EQ(ReadBytes(folder / "rest-days.txt"), written);

    // --replace takes 2026 too, as exactly the file's: its 春节 is gone.
    const CliResult replaced =
        RunCli({"rest-days", "import", ics, "--replace", "--config", config});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(replaced.err.find("已经内置"), std::string::npos) << replaced.err;
    const CliResult day = RunCli({"day", "2026-02-17", "--config", config});
    EXPECT_NE(day.out.find("放假安排：无\n"), std::string::npos) << day.out;
    const CliResult kept = RunCli({"day", "2026-01-04", "--config", config});
    EXPECT_NE(kept.out.find("放假安排：班（元旦）\n"), std::string::npos) << kept.out;
}

// The import never writes a rest-days.txt the program would refuse (over
// 1 MB: every later run would ignore the whole file, the user's own lines
// with it), and a rest-days.txt kept elsewhere through a link stays a link
// with its permissions.
TEST(CliRestDays, WritesOnlyAFileItCanReadBackWhereTheUserKeepsIt) {
    TempFolder folder;
    const std::string config = (folder / "config.ini").string();
    WriteBytes(folder / "config.ini", "[basic]\n");
    const std::string ics = ORVANEL_ENGINE_TEST_DATA "/rest-days-2027.ics";
    const std::string nearlyFull = "# 公司的安排\n" + std::string(1024 * 1024 - 100, '#') + "\n";
    WriteBytes(folder / "rest-days.txt", nearlyFull);
    const CliResult full = RunCli({"rest-days", "import", ics, "--config", config});
    EXPECT_EQ(full.exitCode, 1) << full.err;
    EXPECT_NE(full.err.find("会超过 1 MB 的大小上限"), std::string::npos) << full.err;
    EXPECT_EQ(ReadBytes(folder / "rest-days.txt"), nearlyFull);

    std::filesystem::remove(folder / "rest-days.txt");
    std::filesystem::create_directory(folder / "dotfiles");
    WriteBytes(folder / "dotfiles/rest-days.txt", "2028-01-03\t休\t公司年假\n");
    std::filesystem::permissions(folder / "dotfiles/rest-days.txt",
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::owner_write);
    std::filesystem::create_symlink(folder / "dotfiles/rest-days.txt", folder / "rest-days.txt");
    const CliResult linked = RunCli({"rest-days", "import", ics, "--config", config});
    EXPECT_EQ(linked.exitCode, 0) << linked.err;
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "rest-days.txt"));
    const std::string merged = ReadBytes(folder / "dotfiles/rest-days.txt");
    EXPECT_NE(merged.find("2028-01-03\t休\t公司年假"), std::string::npos) << merged;
    EXPECT_NE(merged.find("2027-"), std::string::npos) << merged;
    EXPECT_EQ(std::filesystem::status(folder / "dotfiles/rest-days.txt").permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(CliRestDays, RefusesWhatItCannotUse) {
    TempFolder folder;
    WriteBytes(folder / "config.ini", "[basic]\n");
    const std::string config = (folder / "config.ini").string();
    WriteBytes(folder / "list.txt", "2027-02-06\t休\t春节\n2027-02-06\t班\t春节\n");
    std::filesystem::create_directory(folder / "folder.ics");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* named;
    };
    const Case cases[] = {
        {{"rest-days"}, 2, "rest-days import 文件"},
        {{"rest-days", "export", "x"}, 2, "rest-days import 文件"},
        {{"rest-days", "import"}, 2, "rest-days import 文件"},
        {{"rest-days", "import", (folder / "missing.ics").string()}, 1, "missing.ics"},
        {{"rest-days", "import", (folder / "folder.ics").string()}, 1, "不是普通文件"},
        // The same day twice: there is no telling which is meant.
        {{"rest-days", "import", (folder / "list.txt").string()}, 1, "出现了不止一次"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--config", config});
        const CliResult run = RunCli(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.named << '\n' << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
    // Nothing was written.
    EXPECT_FALSE(std::filesystem::exists(folder / "rest-days.txt"));
}

TEST(CliDiffTables, ListsTheDaysTheTablesPartOn) {
    // Over the whole circulated table: 328 days in seven stretches, and 113
    // solar terms the mean-year formula puts on another day.
    const CliResult all = RunCli({"diff-tables", "1900-01-31", "2050-01-22"});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    std::vector<std::string> lines = Split(all.out, '\n');
    lines.pop_back();
    EXPECT_EQ(lines.back(), "传统表与天文台历法在 1900-01-31 至 2050-01-22 间：农历日期不同 328 "
                            "天（7 段），节气不在同一天 113 个");
    // The stretch of 2033: the table's leap seventh month against the
    // observatory's leap eleventh; and 夏至 2023.
    const CliResult stretch = RunCli({"diff-tables", "2033-08-24", "2033-08-25"});
    EXPECT_EQ(stretch.out, "2033-08-25\t2033-闰07-01\t2033-08-01\t\t\n"
                           "传统表与天文台历法在 2033-08-24 至 2033-08-25 间：农历日期不同 1 "
                           "天（1 段），节气不在同一天 0 个\n");
    const CliResult summer = RunCli({"diff-tables", "2023-06-21", "2023-06-22"});
    EXPECT_EQ(summer.out, "2023-06-21\t2023-05-04\t2023-05-04\t\t夏至\n"
                          "2023-06-22\t2023-05-05\t2023-05-05\t夏至\t\n"
                          "传统表与天文台历法在 2023-06-21 至 2023-06-22 间：农历日期不同 0 "
                          "天（0 段），节气不在同一天 1 个\n");
}

TEST(CliConfig, TableAndRestDaysFromTheSettingsFolder) {
    // config.ini chooses the observatory's calendar; rest-days.txt beside it
    // turns a working Monday into a day off and holds a line it cannot read.
    TempFolder folder;
    WriteBytes(folder / "config.ini", "[basic]\ncalendar=observatory\n");
    WriteBytes(folder / "rest-days.txt", "2024-02-05\t休\t公司年假\n2024-02-06\t放\n");
    const std::string config = (folder / "config.ini").string();

    const CliResult day = RunCli({"day", "2024-02-05", "--config", config});
    EXPECT_EQ(day.exitCode, 0) << day.err;
    EXPECT_NE(day.out.find("放假安排：休（公司年假）\n"), std::string::npos) << day.out;
    EXPECT_NE(day.err.find("警告："), std::string::npos);
    EXPECT_NE(day.err.find("rest-days.txt"), std::string::npos);

    const CliResult leap = RunCli({"day", "2033-09-21", "--config", config});
    EXPECT_NE(leap.out.find("农历：癸丑年（牛） 八月廿八\n"), std::string::npos) << leap.out;
    // --calendar wins over the setting.
    const CliResult table =
        RunCli({"day", "2033-09-21", "--config", config, "--calendar", "table"});
    EXPECT_NE(table.out.find("农历：癸丑年（牛） 闰七月廿八\n"), std::string::npos) << table.out;
    const CliResult month = RunCli({"month", "2080-02", "--config", config});
    EXPECT_EQ(month.exitCode, 0) << month.err;

    // A rest-days.txt that cannot be used is named in a warning; the shipped
    // schedule stays in force (2024-02-10 is the Spring Festival).
    const std::string file = (folder / "rest-days.txt").string();
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* why;
    } const cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(file); }, "不是普通文件"},
        {"over 1 MB",
         [&] {
             WriteBytes(file, "2024-02-10\t班\t改成上班\n");
             std::filesystem::resize_file(file, 1024 * 1024 + 1);
         },
         "超过 1 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(file);
        c.make();
        const CliResult unusable = RunCli({"day", "2024-02-10", "--config", config});
        EXPECT_EQ(unusable.exitCode, 0) << unusable.err;
        EXPECT_NE(unusable.out.find("放假安排：休（春节）\n"), std::string::npos) << unusable.out;
        EXPECT_EQ(unusable.err.rfind("警告：节假日安排文件“" + file + "”", 0), 0U) << unusable.err;
        EXPECT_NE(unusable.err.find(c.why), std::string::npos) << unusable.err;
        EXPECT_NE(unusable.err.find("现在只用内置的节假日安排"), std::string::npos) << unusable.err;
    }
}

TEST(CliCommandLine, GlobalOptionsBeforeOrAfterTheCommandGiveTheSameOutput) {
    // config.ini chooses the observatory's calendar, which the output shows:
    // its 2033 has no leap seventh month, and it reaches 2080.
    TempFolder folder;
    WriteBytes(folder / "config.ini", "[basic]\ncalendar=observatory\n");
    const std::string config = (folder / "config.ini").string();
    struct Case {
        std::vector<std::vector<std::string>> lines; // each gives the same output
        const char* shows;
    };
    const Case cases[] = {
        {{{"day", "2033-09-21", "--config", config},
          {"--config", config, "day", "2033-09-21"},
          {"day", "--config", config, "2033-09-21"}},
         "农历：癸丑年（牛） 八月廿八\n"},
        {{{"day", "2033-09-21", "--config", config, "--calendar", "table"},
          {"--calendar", "table", "--config", config, "day", "2033-09-21"},
          {"--config", config, "day", "--calendar", "table", "2033-09-21"}},
         "农历：癸丑年（牛） 闰七月廿八\n"},
        {{{"month", "2080-02", "--config", config},
          {"--config", config, "month", "2080-02"},
          {"--calendar", "observatory", "month", "2080-02"}},
         "2080年2月"},
        {{{"days", "--extra", "2034-01-19", "2034-01-19", "--config", config},
          {"--config", config, "days", "2034-01-19", "--extra", "2034-01-19"},
          {"--calendar", "observatory", "days", "--extra", "2034-01-19", "2034-01-19"}},
         "\t2033-闰11-29\t\n"},
    };
    for (const Case& c : cases) {
        const CliResult first = RunCli(c.lines.front());
        SCOPED_TRACE(c.shows);
        EXPECT_EQ(first.exitCode, 0) << first.err;
        EXPECT_NE(first.out.find(c.shows), std::string::npos) << first.out;
        for (const auto& line : c.lines) {
            const CliResult run = RunCli(line);
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(run.out, first.out);
            EXPECT_EQ(run.err, first.err);
        }
    }
}

TEST(CliCommandLine, OptionsACommandDoesNotTakeAreRefusedWhereverTheyStand) {
    TempFolder folder;
    const std::string config = (folder / "config.ini").string();
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        // diff-tables reads no settings.
        {{"diff-tables", "2024-01-01", "2024-01-02", "--config", config}, "选项“--config”无法识别"},
        {{"--config", config, "diff-tables", "2024-01-01", "2024-01-02"}, "选项“--config”无法识别"},
        {{"--calendar", "table", "diff-tables", "2024-01-01", "2024-01-02"},
         "选项“--calendar”无法识别"},
        // Only global options go before the command.
        {{"--extra", "days", "2024-01-01", "2024-01-01"},
         "选项“--extra”不是全局选项，须放在子命令之后"},
        {{"--frobnicate", "day"}, "选项“--frobnicate”不是全局选项，须放在子命令之后"},
        // Given twice, before and after.
        {{"--config", config, "day", "2024-01-01", "--config", config},
         "选项“--config”只能给出一次"},
        {{"days", "--extra", "2024-01-01", "2024-01-01", "--extra"}, "选项“--extra”只能给出一次"},
        {{"--calendar", "bogus", "month"}, "--calendar 的取值“bogus”不是可用的历法"},
        {{"--config"}, "选项“--config”缺少取值"},
        {{"--config", config}, "缺少子命令"},
        {{"--config", config, "fortnight"}, "未知的子命令“fortnight”"},
    };
    for (const Case& c : cases) {
        const CliResult run = RunCli(c.args);
        SCOPED_TRACE(c.error);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(std::string("错误：") + c.error, 0), 0U) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "config.ini"));
}
