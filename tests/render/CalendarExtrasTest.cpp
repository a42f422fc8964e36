// The extras a user may turn on: festival and solar-term names in place of
// the lunar text, the observatory's calendar, and 休/班 marks, on both
// renderers, recorded call by call.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/RestDays.h"
#include "render/CalendarSteps.h"
#include "render/DrawCalendar.h"
#include "render/FestivalCaption.h"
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
    // The lunar festival comes first, then the solar term, then the
    // festivals of the Gregorian date and of the weekday; a text of several
    // names shows its first, cut to the cell's width (748 twips here: four
    // Chinese characters of 8 points).
    struct Case {
        year_month_day day;
        const char* withFestivals;
        const char* without;
    };
    const Case cases[] = {
        {2024y / February / 10, "春节", "正月"},    // also 国际气象节
        {2024y / February / 9, "除夕", "三十"},     // the last day of the lunar year
        {2024y / February / 24, "元宵节", "十五"},  // lunar 1-15
        {2024y / February / 4, "立春", "廿五"},     // a solar term
        {2024y / February / 14, "情人节", "初五"},  // a Gregorian festival
        {2024y / February / 12, "初三", "初三"},    // nothing to show
        {2024y / February / 2, "世界湿地", "廿三"}, // 世界湿地日, cut
        {2024y / March / 5, "惊蛰", "廿五"},        // also 学雷锋纪念日
        {2024y / March / 12, "植树节", "初三"},     // 植树节 孙中山逝世纪念日
        {2024y / March / 21, "世界森林", "十二"},   // three names, the first cut
        {2024y / May / 12, "08'汶川地", "初五"},    // before 国际母亲节
        {2024y / May / 19, "全国助残", "十二"},     // 全国助残日, a weekday festival
        {2023y / June / 22, "端午节", "初五"},      // also 夏至 by the formula
        {2008y / November / 27, "感恩节", "三十"},  // Thursday of week row 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.day.year()) << '-'
                                        << unsigned{c.day.month()} << '-' << unsigned{c.day.day()});
        const int d = static_cast<int>(unsigned{c.day.day()});
        EXPECT_EQ(Draw(c.day, WithFestivals())[d].caption.text, c.withFestivals);
        EXPECT_EQ(Draw(c.day, DefaultStyle())[d].caption.text, c.without);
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

TEST(FestivalCaption, NamesAndCuts) {
    struct Case {
        const char* text;
        const char* firstName;
    };
    const Case names[] = {
        {"植树节 孙中山逝世纪念日", "植树节"},
        {"世界森林日 消除种族歧视国际日 世界儿歌日", "世界森林日"},
        {"国际盲人节(白手杖日)", "国际盲人节"},
        {"08'汶川地震 护士节", "08'汶川地震"},
        {"春节", "春节"},
        {"", ""},
    };
    for (const Case& c : names) {
        EXPECT_EQ(FirstName(c.text), c.firstName) << c.text;
    }
    // Cuts never split a character.
    const Case cuts[] = {{"世界", "世"}, {"08'汶", "08'"}, {"ab", "a"}, {"休", ""}, {"", ""}};
    for (const Case& c : cuts) {
        EXPECT_EQ(WithoutLastCharacter(c.text), c.firstName) << c.text;
    }
}

TEST(FestivalCaption, FestivalOfDayInsideTheTableOnly) {
    // 2050-05-01 lies beyond the circulated table: no lunar date, so no
    // caption of any kind; the observatory's calendar has it.
    EXPECT_EQ(FestivalOfDay(2050, 5, 1, CalendarTable::Circulated), "");
    EXPECT_EQ(FestivalOfDay(2050, 5, 1, CalendarTable::Observatory), "劳动节");
    EXPECT_EQ(FestivalOfDay(2024, 5, 1, CalendarTable::Circulated), "劳动节");
    EXPECT_EQ(FestivalOfDay(2024, 5, 2, CalendarTable::Circulated), "");
}

INSTANTIATE_TEST_SUITE_P(Variants, CalendarExtrasTest,
                         testing::Values(Variant::Wallpaper, Variant::Preview),
                         [](const auto& info) {
                             return info.param == Variant::Wallpaper ? "Wallpaper" : "Preview";
                         });

} // namespace
