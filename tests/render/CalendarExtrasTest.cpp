// The extras a user may turn on: festival and solar-term names in place of
// the lunar text, the observatory's calendar, and 休/班 marks, on both
// renderers, recorded call by call.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/RestDays.h"
#include "engine/UserDates.h"
#include "render/CalendarSteps.h"
#include "render/DrawCalendar.h"
#include "render/FestivalCaption.h"
#include "render/TextFit.h"
#include "tests/support/ColourPrinter.h"
#include "tests/support/DefaultStyle.h"
#include "tests/support/RecordingSurface.h"

using namespace std::chrono;

namespace {

// CW = 808, CH = 492; the wallpaper's grid starts at (3360, 150), the
// preview's at (0, 0). Row lines are (3210 - 200) / 6 twips apart.
const BoxMetrics kBox{3360, 150, 5715, 3210, 5655, 3150};
constexpr double kCellWidth = 808;
constexpr double kRowLinePitch = (3210.0 - 200) / 6;
constexpr double kMargin = 30;

enum class Variant { Wallpaper, Preview };

// What was drawn for one day: its number, its caption and its rest mark.
struct DayTexts {
    TextOp number;
    TextOp caption;
    std::optional<TextOp> mark;
};

class CalendarExtrasTest : public testing::TestWithParam<Variant> {
protected:
    RecordingSurface surface;

    double GridLeft() const { return GetParam() == Variant::Wallpaper ? kBox.left : 0; }
    double GridTop() const { return GetParam() == Variant::Wallpaper ? kBox.top : 0; }
    double CellLeft(int column) const { return GridLeft() + column * kCellWidth; }
    double RowLine(int row) const { return GridTop() + 200 + row * kRowLinePitch; }

    // Draws the month of `today` and sorts the texts by day: a day number
    // opens a day, 休 or 班 after it is its mark.
    std::map<int, DayTexts> Draw(year_month_day today, const CalendarStyle& style,
                                 const BoxMetrics& box = kBox) {
        surface.Forget();
        const FakeMeasurer measurer;
        if (GetParam() == Variant::Wallpaper) {
            DrawCalendar(surface, measurer, box, style, today);
        } else {
            DrawCalendar2(surface, measurer, box, style, today);
        }
        std::map<int, DayTexts> days;
        const std::vector<TextOp> texts = surface.Texts();
        int day = 0;
        for (std::size_t i = 7; i < texts.size(); ++i) {
            if (texts[i].text == "休" || texts[i].text == "班") {
                days[day].mark = texts[i];
            } else if (texts[i].text == DayNumberText(day + 1)) {
                ++day;
                days[day].number = texts[i];
                days[day].caption = texts.at(++i);
            } else {
                ADD_FAILURE() << "unexpected text " << texts[i].text;
            }
        }
        return days;
    }
};

CalendarStyle WithFestivals(CalendarTable table = CalendarTable::Circulated) {
    CalendarStyle style = DefaultStyle();
    style.festivals = true;
    style.table = table;
    return style;
}

// Width of a recorded text as the recording surface measures it.
double WidthOf(const TextOp& text) {
    RecordingSurface measuring(text.font);
    return measuring.PrintWidth(text.text);
}

TEST_P(CalendarExtrasTest, FestivalsAndTermsTakeThePlaceOfTheLunarText) {
    // The lunar festival comes first, then the solar term, the lunar month
    // on its first day, the main festivals; the observances only when they
    // are chosen too. Every name shows whole, in its short form.
    struct Case {
        year_month_day day;
        const char* withFestivals;
        const char* withObservances;
        const char* without;
    };
    const Case cases[] = {
        {2024y / February / 10, "春节", "春节", "正月"},       // also 国际气象节
        {2024y / February / 9, "除夕", "除夕", "三十"},        // the last day of the lunar year
        {2024y / February / 24, "元宵节", "元宵节", "十五"},   // lunar 1-15
        {2024y / February / 4, "立春", "立春", "廿五"},        // a solar term
        {2024y / February / 14, "情人节", "情人节", "初五"},   // a main Gregorian festival
        {2024y / February / 12, "初三", "初三", "初三"},       // nothing to show
        {2024y / February / 2, "廿三", "湿地日", "廿三"},      // 世界湿地日, an observance
        {2024y / March / 5, "惊蛰", "惊蛰", "廿五"},           // also 学雷锋纪念日
        {2024y / March / 12, "植树节", "植树节", "初三"},      // before 孙中山逝世纪念日
        {2024y / March / 21, "十二", "森林日", "十二"},        // three observances
        {2024y / May / 19, "十二", "助残日", "十二"},          // 全国助残日, by weekday
        {2024y / May / 12, "母亲节", "母亲节", "初五"},        // the second Sunday of May
        {2026y / December / 9, "十一月", "十一月", "十一月"},  // the month's start before 世界足球日
        {2026y / December / 13, "初五", "公祭日", "初五"},     // 国家公祭日
        {2026y / December / 20, "十二", "澳门回归", "十二"},   // 澳门回归纪念日
        {2023y / June / 22, "端午节", "端午节", "初五"},       // also 夏至 by the formula
        {2009y / June / 27, "初五", "初五", "初五"},           // the leap fifth month's 初五
        {2008y / November / 27, "感恩节", "感恩节", "三十"},   // the fourth Thursday
        {2026y / November / 26, "感恩节", "感恩节", "十八"},   // the fourth Thursday
    };
    CalendarStyle observances = WithFestivals();
    observances.observances = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.day.year()) << '-'
                                        << unsigned{c.day.month()} << '-' << unsigned{c.day.day()});
        const int d = static_cast<int>(unsigned{c.day.day()});
        EXPECT_EQ(Draw(c.day, WithFestivals())[d].caption.text, c.withFestivals);
        EXPECT_EQ(Draw(c.day, observances)[d].caption.text, c.withObservances);
        EXPECT_EQ(Draw(c.day, DefaultStyle())[d].caption.text, c.without);
    }
}

TEST_P(CalendarExtrasTest, TheUserDatesComeFirst) {
    // 2025's eighth lunar month has 29 days: a 30th falls on its 29th,
    // 2025-10-20; 2025-10-01 is 国庆节, which the user's dates come before,
    // both of them, joined.
    CalendarStyle style = WithFestivals();
    style.userDates = std::make_shared<const UserDateList>(
        ParseUserDates("农历08-30 妈妈生日\n10-01 婚礼\n10-01 生日\n10-03 结婚纪念日\n"));
    const std::map<int, DayTexts> days = Draw(2025y / October / 1d, style);
    EXPECT_EQ(days.at(20).caption.text, "妈妈生日");
    EXPECT_EQ(days.at(1).caption.text, "婚礼、生日");
    EXPECT_EQ(days.at(3).caption.text, "结婚纪念日");
    EXPECT_EQ(days.at(6).caption.text, "中秋节");
    // Without the festivals the user's dates do not show either.
    style.festivals = false;
    EXPECT_EQ(Draw(2025y / October / 1d, style).at(20).caption.text, "廿九");
}

TEST_P(CalendarExtrasTest, LongNamesEndInAnEllipsisNeverBelowTheFloor) {
    // A name wider than its cell at the day font's floor (6 points, or two
    // thirds of a larger size) is cut after as many characters as fit there
    // with "…" behind them, never drawn below the floor, two pixels from the
    // lines. In the box of these tests a cell holds six characters at 6
    // points; what is left of a name may then fit a little larger.
    struct Case {
        double points;
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {8, "一个很长很长很长很长的名字", "一个很长很…"},
        {8, "Anniversary of the first day", "Anniversar…"},
        {8, "Birthdays of mum", "Birthdays…"}, // no blank before the dots
        {6, "一个很长很长的名字", "一个很长很…"},
        {12, "一个很长的名字", "一个很…"},
        {8, "爷爷奶奶结婚纪念", "爷爷奶奶结…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarStyle style = WithFestivals();
        style.points = c.points;
        style.userDates = std::make_shared<const UserDateList>(
            ParseUserDates(std::string("03-12 ") + c.name + "\n"));
        const TextOp caption = Draw(2024y / March / 1d, style).at(12).caption;
        EXPECT_EQ(caption.text, c.shown);
        EXPECT_GE(caption.font.points, FloorPoints(c.points));
        EXPECT_LE(caption.font.points, c.points);
        const double left = CellLeft(2); // 2024-03-12 is a Tuesday
        EXPECT_GE(caption.x, left + kMargin - 1e-9);
        EXPECT_LE(caption.x + WidthOf(caption), left + kCellWidth - kMargin + 1e-9);
    }
}

TEST_P(CalendarExtrasTest, ChineseWeekdayNames) {
    // With "weekdaynames=chinese" the labels read 日 一 二 三 四 五 六, from
    // Sunday or from Monday, Sunday's in the Sunday colour, each centred in
    // its column by its own width; off, they stay Sun ... Sat.
    for (const bool mondayFirst : {false, true}) {
        SCOPED_TRACE(mondayFirst ? "Monday first" : "Sunday first");
        CalendarStyle style = DefaultStyle();
        style.mondayFirst = mondayFirst;
        style.chineseWeekdays = true;
        Draw(2026y / March / 31d, style);
        const std::vector<TextOp> texts = surface.Texts();
        const char* const sundayFirst[] = {"日", "一", "二", "三", "四", "五", "六"};
        for (int column = 0; column < 7; ++column) {
            SCOPED_TRACE(column);
            const TextOp& label = texts.at(static_cast<std::size_t>(column));
            const int weekday = (column + (mondayFirst ? 1 : 0)) % 7;
            EXPECT_EQ(label.text, sundayFirst[weekday]);
            EXPECT_EQ(label.colour, weekday == 0 ? style.sunday : kWeekdayLabelColour);
            EXPECT_EQ(label.font.points, kLabelPoints);
            EXPECT_NEAR(label.x + WidthOf(label) / 2, CellLeft(column) + kCellWidth / 2, 15);
        }
        style.chineseWeekdays = false;
        Draw(2026y / March / 31d, style);
        EXPECT_EQ(surface.Texts().at(0).text, mondayFirst ? "Mon" : "Sun");
    }
}

TEST_P(CalendarExtrasTest, FestivalNamesStayInsideTheirCells) {
    // Every caption of a month full of long names lies within its cell, two
    // pixels from the lines; one that fits where the lunar text goes stays
    // there (but for day 1, which the wallpaper centres by its caption's
    // own width).
    for (const year_month_day month :
         {2024y / March / 1d, 2024y / May / 1d, 2024y / October / 1d}) {
        const std::map<int, DayTexts> festive = Draw(month, WithFestivals());
        const std::map<int, DayTexts> plain = Draw(month, DefaultStyle());
        const int firstColumn =
            static_cast<int>(weekday{sys_days{month}}.c_encoding()); // 0 = Sunday
        for (const auto& [d, texts] : festive) {
            SCOPED_TRACE(testing::Message()
                         << unsigned{month.month()} << '-' << d << ' ' << texts.caption.text);
            const double left = CellLeft((firstColumn + d - 1) % 7);
            EXPECT_GE(texts.caption.x, left + kMargin - 1e-9);
            EXPECT_LE(texts.caption.x + WidthOf(texts.caption), left + kCellWidth - kMargin + 1e-9);
            const TextOp& lunar = plain.at(d).caption;
            if (d > 1 && lunar.x + WidthOf(texts.caption) <= left + kCellWidth - kMargin) {
                EXPECT_EQ(texts.caption.x, lunar.x);
            }
            EXPECT_EQ(texts.caption.y, lunar.y);
            EXPECT_EQ(texts.caption.colour, lunar.colour);
        }
    }
}

TEST_P(CalendarExtrasTest, FestivalsFollowTheChosenTable) {
    // 夏至 2023 falls on 06-21 in the almanac, on 06-22 (端午节, which comes
    // first) by the mean-year formula; 2033-08-25 begins the observatory's
    // eighth month but the table's leap seventh.
    const auto observatory = Draw(2023y / June / 1d, WithFestivals(CalendarTable::Observatory));
    EXPECT_EQ(observatory.at(21).caption.text, "夏至");
    EXPECT_EQ(observatory.at(22).caption.text, "端午节");
    const auto circulated = Draw(2023y / June / 1d, WithFestivals());
    EXPECT_EQ(circulated.at(21).caption.text, "初四");

    CalendarStyle plain = DefaultStyle();
    plain.table = CalendarTable::Observatory;
    EXPECT_EQ(Draw(2033y / August / 1d, plain).at(25).caption.text, "八月");
    EXPECT_EQ(Draw(2033y / August / 1d, DefaultStyle()).at(25).caption.text, "七月");
    // The observatory's calendar has captions past 2050.
    EXPECT_EQ(Draw(2050y / January / 1d, plain).at(23).caption.text, "正月");
    EXPECT_EQ(
        Draw(2100y / February / 1d, WithFestivals(CalendarTable::Observatory)).at(9).caption.text,
        "春节");
}

TEST_P(CalendarExtrasTest, RestMarksAtTheTopRightOfTheirCells) {
    // 国务院办公厅关于2024年部分节假日安排的通知: 春节 2-10 to 2-17 off,
    // Sundays 2-4 and 2-18 worked.
    CalendarStyle style = DefaultStyle();
    style.sunday = {200, 0, 0};
    style.other = {1, 2, 3};
    style.restDays = std::make_shared<const RestDays>();
    const std::map<int, DayTexts> days = Draw(2024y / February / 20d, style);
    ASSERT_EQ(days.size(), 29u);
    const int firstColumn = 4; // 2024-02-01 is a Thursday
    for (const auto& [d, texts] : days) {
        SCOPED_TRACE(d);
        const bool rest = d >= 10 && d <= 17;
        const bool work = d == 4 || d == 18;
        ASSERT_EQ(texts.mark.has_value(), rest || work);
        if (!texts.mark) {
            continue;
        }
        const TextOp& mark = *texts.mark;
        EXPECT_EQ(mark.text, rest ? "休" : "班");
        EXPECT_EQ(mark.colour, rest ? style.sunday : style.other);
        // A third of 8 points is too small to read: the marks keep 7.
        EXPECT_EQ(mark.font, (FontState{style.font, 7, false}));
        const int cell = firstColumn + d - 1;
        EXPECT_DOUBLE_EQ(mark.x + WidthOf(mark), CellLeft(cell % 7) + kCellWidth - kMargin);
        EXPECT_DOUBLE_EQ(mark.y, RowLine(cell / 7) + kMargin / 2);
    }
    // The next day's number is in the day font again.
    EXPECT_EQ(days.at(11).number.font.points, style.points);

    // A third of a large day font, in a box with room for it.
    style.points = 24;
    const BoxMetrics large{0, 0, 20000, 12000, 19880, 11880};
    EXPECT_EQ(Draw(2024y / February / 20d, style, large).at(10).mark->font.points, 8);
}

TEST_P(CalendarExtrasTest, NoMarksWithoutASchedule) {
    CalendarStyle style = DefaultStyle();
    style.restDays = std::make_shared<const RestDays>();
    // October 2030 has its 国庆 holidays, but no schedule is known for 2030.
    for (const auto& [d, texts] : Draw(2030y / October / 1d, style)) {
        EXPECT_FALSE(texts.mark.has_value()) << d;
    }
    // Marks off: nothing drawn beyond the numbers and captions.
    for (const auto& [d, texts] : Draw(2024y / October / 1d, DefaultStyle())) {
        EXPECT_FALSE(texts.mark.has_value()) << d;
    }
}

TEST_P(CalendarExtrasTest, TheUserFileOverridesTheShippedSchedule) {
    CalendarStyle style = DefaultStyle();
    style.restDays = std::make_shared<const RestDays>(RestDays::Load("2024-02-05\t休\t公司年假\n"
                                                                     "2024-02-04\t无\n"));
    const std::map<int, DayTexts> days = Draw(2024y / February / 1d, style);
    ASSERT_TRUE(days.at(5).mark.has_value());
    EXPECT_EQ(days.at(5).mark->text, "休");
    EXPECT_FALSE(days.at(4).mark.has_value());
    EXPECT_EQ(days.at(18).mark->text, "班");
}

TEST_P(CalendarExtrasTest, WeeksFromMonday) {
    // March 2026 starts on a Sunday and has 31 days: Monday-first, the 1st
    // sits in the last column and the 30th and 31st open a sixth row, which
    // the wallpaper's lines reach; Sunday keeps its colour in its column.
    CalendarStyle style = DefaultStyle();
    style.mondayFirst = true;
    const std::map<int, DayTexts> days = Draw(2026y / March / 31d, style);
    const std::vector<TextOp> texts = surface.Texts();
    const char* const labels[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int column = 0; column < 7; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(texts.at(static_cast<std::size_t>(column)).text, labels[column]);
        EXPECT_GE(texts[static_cast<std::size_t>(column)].x, CellLeft(column));
        EXPECT_LT(texts[static_cast<std::size_t>(column)].x, CellLeft(column + 1));
        EXPECT_EQ(texts[static_cast<std::size_t>(column)].colour,
                  column == 6 ? style.sunday : kWeekdayLabelColour);
    }
    struct Case {
        int day;
        int column;
        int row;
    };
    const Case cases[] = {{1, 6, 0}, {2, 0, 1}, {8, 6, 1}, {9, 0, 2}, {29, 6, 4}, {30, 0, 5},
                          {31, 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        const TextOp& number = days.at(c.day).number;
        EXPECT_GE(number.x, CellLeft(c.column));
        EXPECT_LT(number.x, CellLeft(c.column + 1));
        EXPECT_GT(number.y, RowLine(c.row));
        EXPECT_LT(number.y, RowLine(c.row + 1));
        // Sundays in the Sunday colour; the 31st is today.
        if (c.day != 31) {
            EXPECT_EQ(number.colour, c.column == 6 ? style.sunday : style.other);
        }
    }
    if (GetParam() == Variant::Wallpaper) {
        // Six rows: seven row lines, and the column lines to the bottom.
        const std::vector<LineOp> lines = surface.Lines();
        const auto rowLines = std::count_if(lines.begin(), lines.end(),
                                            [](const LineOp& l) { return l.y1 == l.y2; });
        EXPECT_EQ(rowLines, 1 + 7); // the header separator and row lines 0 ... 6
        // Sunday-first, the same month fits five.
        Draw(2026y / March / 31d, DefaultStyle());
        const std::vector<LineOp> sunday = surface.Lines();
        EXPECT_EQ(std::count_if(sunday.begin(), sunday.end(),
                                [](const LineOp& l) { return l.y1 == l.y2; }),
                  1 + 6);
    }
}

TEST(ScheduleNote, OnlyThePreviewOfAnUnknownYearWithMarksOn) {
    // No schedule is known for 2027: the window's box says so at its
    // bottom right; a known year and marks off say nothing, and the
    // wallpaper never does.
    CalendarStyle marks = DefaultStyle();
    marks.restDays = std::make_shared<const RestDays>();
    const FakeMeasurer measurer;
    const auto notes = [&](bool preview, const CalendarStyle& style, year_month_day today) {
        RecordingSurface surface;
        if (preview) {
            DrawCalendar2(surface, measurer, kBox, style, today);
            DrawScheduleNote(surface, style, kBox.innerWidth, kBox.innerHeight, today);
        } else {
            DrawCalendar(surface, measurer, kBox, style, today);
        }
        std::vector<TextOp> found;
        for (const TextOp& text : surface.Texts()) {
            if (text.text.find("放假安排未收录") != std::string::npos) {
                found.push_back(text);
            }
        }
        return found;
    };
    const std::vector<TextOp> note = notes(true, marks, 2027y / January / 1d);
    ASSERT_EQ(note.size(), 1U);
    EXPECT_EQ(note[0].text, "2027 年放假安排未收录");
    EXPECT_GT(note[0].x, kBox.innerWidth / 2);
    EXPECT_LE(note[0].x + WidthOf(note[0]), kBox.innerWidth);
    EXPECT_GT(note[0].y, kBox.innerHeight / 2);
    EXPECT_TRUE(notes(true, marks, 2026y / January / 1d).empty());
    EXPECT_TRUE(notes(true, DefaultStyle(), 2027y / January / 1d).empty());
    EXPECT_TRUE(notes(false, marks, 2027y / January / 1d).empty());
}

TEST(FestivalCaption, DayCaptionOutsideTheLunarTable) {
    // 2050-05-01 lies beyond the circulated table: no lunar festival or
    // month, but the Gregorian festival still has its day.
    const auto caption = [](year_month_day day, CalendarTable table) {
        return std::string(DayCaption(sys_days{day}, {table, false, nullptr}));
    };
    EXPECT_EQ(caption(2050y / May / 1d, CalendarTable::Circulated), "劳动节");
    EXPECT_EQ(caption(2050y / January / 23d, CalendarTable::Circulated), "");
    EXPECT_EQ(caption(2050y / January / 23d, CalendarTable::Observatory), "春节");
    EXPECT_EQ(caption(2024y / May / 2d, CalendarTable::Circulated), "");
}

INSTANTIATE_TEST_SUITE_P(Variants, CalendarExtrasTest,
                         testing::Values(Variant::Wallpaper, Variant::Preview),
                         [](const auto& info) {
                             return info.param == Variant::Wallpaper ? "Wallpaper" : "Preview";
                         });

} // namespace
