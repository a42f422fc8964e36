#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "render/DrawCalendar.h"
#include "render/getYDate.h"
#include "tests/support/DefaultStyle.h"
#include "tests/support/RecordingSurface.h"

using namespace std::chrono;

namespace {

constexpr double kTolerance = 0.001; // a thousandth of a twip

// A box 5715 x 3210 twips outside with a 2-pixel (30-twip) border on each
// side: CW = 5655 / 7 = 807.86 rounds to 808, CH = (3150 - 200) / 6 = 491.67
// rounds to 492.
const BoxMetrics kBox{3360, 150, 5715, 3210, 5655, 3150};

struct Place {
    double x, y;
    std::string text;
};

struct Segment {
    double x1, y1, x2, y2;
};

void ExpectSameTexts(const std::vector<TextOp>& got, const std::vector<Place>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("text #" + std::to_string(i) + " \"" + expected[i].text + "\"");
        EXPECT_EQ(got[i].text, expected[i].text);
        EXPECT_NEAR(got[i].x, expected[i].x, kTolerance);
        EXPECT_NEAR(got[i].y, expected[i].y, kTolerance);
    }
}

void ExpectSameLines(const std::vector<LineOp>& got, const std::vector<Segment>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("line #" + std::to_string(i));
        EXPECT_NEAR(got[i].x1, expected[i].x1, kTolerance);
        EXPECT_NEAR(got[i].y1, expected[i].y1, kTolerance);
        EXPECT_NEAR(got[i].x2, expected[i].x2, kTolerance);
        EXPECT_NEAR(got[i].y2, expected[i].y2, kTolerance);
    }
}

enum class Variant { Wallpaper, Preview };

// Draws a month with no settings file, today being its 15th.
RecordingSurface Draw(Variant variant, year_month month, const BoxMetrics& box = kBox) {
    const CalendarStyle style = DefaultStyle();
    RecordingSurface surface;
    const FakeMeasurer measurer;
    const year_month_day today{month.year(), month.month(), day{15}};
    if (variant == Variant::Wallpaper) {
        DrawCalendar(surface, measurer, box, style, today);
    } else {
        DrawCalendar2(surface, measurer, box, style, today);
    }
    return surface;
}

// May 2010 on the wallpaper, worked out by hand: the 1st is a Saturday, 31
// days, six week rows. X0 = 3360, Y0 = 150, CW = 808, CH = 492,
// row-line spacing (3210 - 200) / 6 = 501.667.
TEST(RenderGeometryTest, May2010WallpaperByHand) {
    const RecordingSurface s = Draw(Variant::Wallpaper, 2010y / May);
    const std::vector<LineOp> lines = s.Lines();
    ASSERT_EQ(lines.size(), 6u + 1u + 7u);
    const std::vector<Segment> some = {
        {4168, 150, 4168, 3360},        // column line 1, down to Y0 + H (six rows)
        {8208, 150, 8208, 3360},        // column line 6
        {3360, 350, 9075, 350},         // header separator over X0 ... X0 + W
        {3360, 350, 9075, 350},         // row line 0
        {3360, 851.667, 9075, 851.667}, // row line 1
        {3360, 3360, 9075, 3360},       // row line 6
    };
    ExpectSameLines({lines[0], lines[5], lines[6], lines[7], lines[8], lines[13]}, some);

    const std::vector<TextOp> texts = s.Texts();
    ASSERT_EQ(texts.size(), 7u + 2u * 31u);
    const auto day = [&](int d, bool caption) {
        return texts[7 + 2 * (d - 1) + (caption ? 1 : 0)];
    };
    ExpectSameTexts(
        {texts[0], texts[6], day(1, false), day(1, true), day(2, false), day(2, true),
         day(3, false), day(8, false), day(14, true), day(16, false), day(16, true), day(17, false),
         day(31, false)},
        {
            {3629, 153, "Sun"},   // 3360 + (808 - 270) / 2, Y0 + 3
            {8477, 153, "Sat"},   // + 6 * 808
            {8567, 410, "1"},     // 3360 + (808 - 90) / 2 + 6 * 808, Y0 + 260
            {8432, 590, "十八"},  // centred by its own width 360, one line lower
            {3599, 902, " 2 "},   // Sunday: 3360 + (808 - 90 - 240) / 2, one CH lower
            {3569, 1082, "十九"}, // 30 twips left of its number
            {4377, 902, " 3 "},   // 3360 + (808 - 90 - 100) / 2 + 808 - 100
            {8417, 902, " 8 "},   // ... + 6 * 808 - 100
            {7609, 1574, "四月"}, // Friday 14th, new lunar month: 3360 + 309 + 5 * 808 - 100
            {3554, 1886, " 16 "}, // two-digit Sunday: 3360 + (808 - 180 - 240) / 2
            {3524, 2066, "初三"},
            {4332, 1886, " 17 "}, // 3360 + (808 - 180 - 100) / 2 + 808 - 100
            {4332, 2870, " 31 "}, // sixth row, Monday
        });
}

// The same month in the preview: origin 0, 0; first row at 215, rows CH + 15
// apart, day 1's caption centred as if it were "初一".
TEST(RenderGeometryTest, May2010PreviewByHand) {
    const RecordingSurface s = Draw(Variant::Preview, 2010y / May);
    const std::vector<LineOp> lines = s.Lines();
    ASSERT_EQ(lines.size(), 6u + 1u + 6u);
    ExpectSameLines({lines[0], lines[6], lines[7], lines[12]},
                    {
                        {808, 0, 808, 3210},           // column line 1, 0 ... H
                        {0, 200, 5655, 200},           // separator 0 ... SW
                        {0, 200, 5715, 200},           // row line 0, 0 ... W
                        {0, 2708.333, 5715, 2708.333}, // row line 5
                    });
    const std::vector<TextOp> texts = s.Texts();
    ASSERT_EQ(texts.size(), 7u + 2u * 31u);
    ExpectSameTexts({texts[0], texts[7], texts[8], texts[9], texts[10], texts[7 + 2 * 29]},
                    {
                        {269, 3, "Sun"},
                        {5207, 215, "1"},
                        {5072, 395, "十八"}, // (808 - 360) / 2 + 6 * 808
                        {239, 722, " 2 "},   // 215 + 492 + 15
                        {209, 902, "十九"},
                        {194, 215 + 5 * 507, " 30 "},
                    });
}

// Months with their hand-checked facts: weekday of the 1st (1 = Sunday),
// length, and whether the wallpaper needs a sixth row.
struct MonthCase {
    year_month month;
    int first;
    int days;
    bool sixRows;
};

const MonthCase kMonths[] = {
    {2010y / May, 7, 31, true},       // 31 days from a Saturday
    {2010y / October, 6, 31, true},   // 31 days from a Friday
    {2012y / September, 7, 30, true}, // 30 days from a Saturday
    {2012y / June, 6, 30, false},     // 30 days from a Friday
    {2010y / December, 4, 31, false},
    {2015y / February, 1, 28, false}, // four full weeks, still row lines 0 ... 5
    {2016y / February, 2, 29, false},
    {2010y / August, 1, 31, false}, // starts on a Sunday
    {2011y / January, 7, 31, true}, // starts on a Saturday
};

void PrintTo(const MonthCase& c, std::ostream* os) {
    *os << int(c.month.year()) << "-" << unsigned(c.month.month());
}

class MonthGeometryTest : public testing::TestWithParam<MonthCase> {};

// Every line and text of both variants against the layout formulas, written
// out here independently of the renderer's own helpers.
TEST_P(MonthGeometryTest, MatchesFormulas) {
    const MonthCase m = GetParam();
    const double W = kBox.width, H = kBox.height;
    const double CW = std::nearbyint(kBox.innerWidth / 7);
    const double CH = std::nearbyint((kBox.innerHeight - 200) / 6);
    const char* const labels[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

    for (const Variant variant : {Variant::Wallpaper, Variant::Preview}) {
        const bool wall = variant == Variant::Wallpaper;
        SCOPED_TRACE(wall ? "wallpaper" : "preview");
        const double X0 = wall ? kBox.left : 0, Y0 = wall ? kBox.top : 0;
        const double bottom = wall ? (m.sixRows ? Y0 + H : Y0 + H - CH) : H;
        const int R = wall && m.sixRows ? 6 : 5;
        const double sepRight = wall ? X0 + W : kBox.innerWidth;
        const double T0 = wall ? Y0 + 260 : 215, P = wall ? CH : CH + 15;

        std::vector<Segment> lines;
        for (int k = 1; k <= 6; ++k) {
            lines.push_back({X0 + k * CW, Y0, X0 + k * CW, bottom});
        }
        lines.push_back({X0, Y0 + 200, sepRight, Y0 + 200});
        for (int r = 0; r <= R; ++r) {
            const double y = Y0 + 200 + r * (H - 200) / 6;
            lines.push_back({X0, y, X0 + W, y});
        }

        std::vector<Place> texts;
        for (int c = 0; c < 7; ++c) {
            texts.push_back({X0 + c * CW + (CW - 270) / 2, Y0 + 3, labels[c]});
        }
        for (int d = 1; d <= m.days; ++d) {
            const int i = m.first - 2 + d, c = i % 7, r = i / 7;
            const double y = T0 + r * P;
            const double ws = 90.0 * std::to_string(d - c).size(); // the row's Sunday
            double x = 0, captionX = 0;
            const std::string caption = getYDate(
                std::to_string(int(m.month.year()) * 10000 + unsigned(m.month.month()) * 100 + d));
            if (d == 1) {
                const double width = wall ? 180.0 * (caption.size() / 3) : 360;
                x = X0 + (CW - 90) / 2 + (m.first - 1) * CW;
                captionX = X0 + (CW - width) / 2 + (m.first - 1) * CW;
            } else if (r == 0) {
                x = captionX = X0 + (CW - 90) / 2 + c * CW - 100;
            } else if (c == 0) {
                x = X0 + (CW - ws - 240) / 2;
                captionX = X0 + (CW - ws - 100) / 2 - 100;
            } else {
                x = captionX = X0 + (CW - ws - 100) / 2 + c * CW - 100;
            }
            texts.push_back({x, y,
                             d == 1 ? std::string("1")
                                    : std::string(" ").append(std::to_string(d)).append(" ")});
            texts.push_back({captionX, y + RecordingSurface::kLineHeight, caption});
        }

        const RecordingSurface s = Draw(variant, m.month);
        ExpectSameLines(s.Lines(), lines);
        ExpectSameTexts(s.Texts(), texts);
    }
}

INSTANTIATE_TEST_SUITE_P(Months, MonthGeometryTest, testing::ValuesIn(kMonths));

// The wallpaper and the preview of one box differ only by their origins and
// the preview's extra 15 twips per row: the horizontal offsets are the same.
TEST(RenderGeometryTest, VariantsShareHorizontalOffsets) {
    const BoxMetrics odd{1000.5, 20.25, 7000, 3210, 6940, 3150}; // CW = 991.43 -> 991
    const std::vector<TextOp> wall = Draw(Variant::Wallpaper, 2010y / December, odd).Texts();
    const std::vector<TextOp> preview = Draw(Variant::Preview, 2010y / December, odd).Texts();
    ASSERT_EQ(wall.size(), preview.size());
    for (std::size_t i = 7; i < wall.size(); i += 2) { // day numbers
        const int row = static_cast<int>((preview[i].y - 215) / (492 + 15));
        EXPECT_NEAR(wall[i].x - odd.left, preview[i].x, kTolerance) << wall[i].text;
        EXPECT_NEAR(wall[i].y - odd.top - 260 - row * 492, preview[i].y - 215 - row * 507,
                    kTolerance)
            << wall[i].text;
    }
}

} // namespace
