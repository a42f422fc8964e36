// Texts stay inside their cells: for a table of box sizes and font sizes, in
// both drawings, no text's ink (from the recorded drawing and the surface's
// metrics) crosses a grid line or the drawing's edge, and no two texts
// overlap; texts that fit stay as the layout puts them, and none shrinks
// below its floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/RestDays.h"
#include "render/DrawCalendar.h"
#include "render/TextFit.h"
#include "tests/support/DefaultStyle.h"
#include "tests/support/RecordingSurface.h"
#include "tests/support/TextFitChecks.h"
#include "wallpaper/BoxPlacement.h"

using namespace std::chrono;

namespace {

constexpr double kPixel = textfit::kPixel;

enum class Variant { Wallpaper, Preview };

struct Drawing {
    std::vector<TextOp> texts;
    std::vector<LineOp> lines;
    textfit::Rect edges; // where the drawing may leave ink
};

Drawing Draw(Variant variant, const BoxTwips& box, const CalendarStyle& style,
             year_month_day today) {
    RecordingSurface surface;
    const FakeMeasurer measurer;
    const BoxMetrics metrics = MetricsOf(box);
    Drawing drawing;
    if (variant == Variant::Wallpaper) {
        DrawCalendar(surface, measurer, metrics, style, today);
        drawing.edges = {box.left, box.top, box.left + box.width, box.top + box.height};
    } else {
        DrawCalendar2(surface, measurer, metrics, style, today);
        drawing.edges = {0, 0, metrics.innerWidth, metrics.innerHeight};
    }
    drawing.texts = surface.Texts();
    drawing.lines = surface.Lines();
    return drawing;
}

std::vector<std::string> Faults(const Drawing& drawing) {
    std::vector<textfit::Text> texts;
    for (const TextOp& text : drawing.texts) {
        texts.push_back({text.x, text.y, text.text, text.font});
    }
    std::vector<textfit::Line> lines;
    for (const LineOp& line : drawing.lines) {
        lines.push_back({line.x1, line.y1, line.x2, line.y2});
    }
    return textfit::Faults(texts, lines, drawing.edges, RecordingSurface());
}

CalendarStyle StyleOf(double points, bool extras) {
    CalendarStyle style = DefaultStyle();
    style.points = points;
    if (extras) {
        style.bold = true;
        style.festivals = true;
        style.restDays = std::make_shared<const RestDays>();
    }
    return style;
}

// January 2027 fills six rows (the preview's shortest is its last); June
// 2025 five, with festivals and rest days; February 2026 four.
const year_month_day kMonths[] = {2027y / January / 13d, 2025y / June / 2d, 2026y / February / 9d};

struct SizeCase {
    double points;
    bool extras;
};
const SizeCase kSizes[] = {{8, false}, {8, true}, {12, true}, {24, false}, {72, false}, {5, false}};

// Outer sizes in twips: 246 x 124 pixels, the default, a wide
// flat one, a tall narrow one, a large one. Each is grown to the minimum the
// font size allows, which the window keeps it at.
struct BoxCase {
    double width;
    double height;
};
const BoxCase kBoxes[] = {{3690, 1860}, {7000, 3210}, {12000, 2400}, {3000, 9000}, {20000, 12000}};

TEST(TextFitTest, NoTextCrossesALineOrTheEdgeAtOrAboveTheMinimum) {
    const RecordingSurface metrics;
    for (const SizeCase& size : kSizes) {
        const CalendarStyle style = StyleOf(size.points, size.extras);
        const BoxTwips least = MinimumBoxSize(style, metrics);
        for (const BoxCase& b : kBoxes) {
            const BoxTwips box{900, 600, std::max(b.width, least.width),
                               std::max(b.height, least.height)};
            for (const Variant variant : {Variant::Wallpaper, Variant::Preview}) {
                for (const year_month_day& today : kMonths) {
                    SCOPED_TRACE(testing::Message()
                                 << size.points << " pt" << (size.extras ? " with extras" : "")
                                 << ", box " << box.width << " x " << box.height << ", "
                                 << (variant == Variant::Wallpaper ? "wallpaper" : "preview")
                                 << ", " << int(today.year()) << '-'
                                 << unsigned(today.month()));
                    const Drawing drawing = Draw(variant, box, style, today);
                    ASSERT_GE(drawing.texts.size(), 7u + 2 * 28u);
                    for (const std::string& fault : Faults(drawing)) {
                        ADD_FAILURE() << fault;
                    }
                    for (std::size_t i = 7; i < drawing.texts.size(); ++i) {
                        const TextOp& text = drawing.texts[i];
                        if (text.text != "休" && text.text != "班") {
                            EXPECT_GE(text.font.points, FloorPoints(size.points)) << text.text;
                        }
                    }
                }
            }
        }
    }
}

// The minimum height is tight: one pixel less, and the preview's last row
// of a six-row month no longer holds its day at the smallest size.
TEST(TextFitTest, OnePixelBelowTheMinimumTheLastRowSpills) {
    const RecordingSurface metrics;
    for (const double points : {8.0, 24.0}) {
        const CalendarStyle style = StyleOf(points, false);
        const BoxTwips least = MinimumBoxSize(style, metrics);
        SCOPED_TRACE(points);
        EXPECT_TRUE(Faults(Draw(Variant::Preview, least, style, 2027y / January / 13d)).empty());
        BoxTwips lower = least;
        lower.height -= kPixel;
        EXPECT_FALSE(Faults(Draw(Variant::Preview, lower, style, 2027y / January / 13d)).empty());
    }
}

// A 246 x 124 pixel box with the default style: the rows do not print
// over each other; the day texts shrink, to no less than 6 pt.
TEST(TextFitTest, SmallBoxRowsDoNotOverlap) {
    const CalendarStyle style = DefaultStyle();
    for (const Variant variant : {Variant::Wallpaper, Variant::Preview}) {
        const Drawing drawing = Draw(variant, {0, 0, 3690, 1860}, style, 2026y / December / 13d);
        for (const std::string& fault : Faults(drawing)) {
            ADD_FAILURE() << fault;
        }
        for (std::size_t i = 7; i < drawing.texts.size(); ++i) {
            EXPECT_GE(drawing.texts[i].font.points, 6) << drawing.texts[i].text;
            EXPECT_LT(drawing.texts[i].font.points, 8) << drawing.texts[i].text;
        }
    }
}

// A box stored smaller than the minimum (the window no longer makes one,
// an old config.ini may hold one): the weekday labels, fitted one by one,
// still keep to their cells, drawn smaller than their 8 pt.
TEST(TextFitTest, LabelsKeepToTheirCellsInATinyBox) {
    const CalendarStyle style = DefaultStyle();
    for (const Variant variant : {Variant::Wallpaper, Variant::Preview}) {
        SCOPED_TRACE(variant == Variant::Wallpaper ? "wallpaper" : "preview");
        Drawing drawing = Draw(variant, {0, 0, 1650, 3000}, style, 2026y / December / 13d);
        ASSERT_GE(drawing.texts.size(), 7u);
        drawing.texts.resize(7);
        for (const std::string& fault : Faults(drawing)) {
            ADD_FAILURE() << fault;
        }
        EXPECT_LT(drawing.texts[1].font.points, 8);
    }
}

// In a box with room to spare every text keeps the size it was given and
// the place the layout gives it: the same drawing with and without fitting
// (the layout's places are those RenderGeometryTest checks).
TEST(TextFitTest, TextsThatFitKeepTheirSize) {
    for (const SizeCase& size : kSizes) {
        const CalendarStyle style = StyleOf(size.points, size.extras);
        for (const Variant variant : {Variant::Wallpaper, Variant::Preview}) {
            const Drawing drawing =
                Draw(variant, {0, 0, 40000, 30000}, style, 2027y / January / 13d);
            for (std::size_t i = 7; i < drawing.texts.size(); ++i) {
                const TextOp& text = drawing.texts[i];
                if (text.text != "休" && text.text != "班") {
                    EXPECT_EQ(text.font.points, size.points) << text.text;
                }
            }
        }
    }
}

// Days past the lunar table have no caption: their numbers need no room
// for one and stay as laid out where a captioned day in the same place
// would move up and shrink (the preview's short last row, January 2050).
TEST(TextFitTest, ADayWithoutACaptionKeepsItsNumber) {
    CalendarStyle style = DefaultStyle();
    style.points = 12;
    const BoxTwips box{0, 0, 7000, 3210};
    const Drawing past = Draw(Variant::Preview, box, style, 2050y / January / 13d);
    const Drawing within = Draw(Variant::Preview, box, style, 2049y / May / 13d);
    int checked = 0;
    for (const Drawing* drawing : {&past, &within}) {
        for (std::size_t i = 7; i + 1 < drawing->texts.size(); ++i) {
            const TextOp& number = drawing->texts[i];
            if (number.text != " 30 " && number.text != " 31 ") {
                continue;
            }
            const bool captioned = !drawing->texts[i + 1].text.empty();
            EXPECT_EQ(captioned, drawing == &within) << number.text;
            EXPECT_EQ(number.font.points < 12, captioned) << number.text;
            ++checked;
        }
        EXPECT_TRUE(Faults(*drawing).empty());
    }
    EXPECT_EQ(checked, 4);
}

// A text too wide for its cell even when moved shrinks alone: a long
// caption under a number that fits keeps the number at the day's size.
TEST(TextFitTest, ACaptionTooWideShrinksWithoutItsNumber) {
    CalendarStyle style = DefaultStyle();
    style.points = 16;
    // 十一月 is 960 twips wide at 16 pt on the recording surface, its number
    // 320 at most; cells of 900 twips hold the number but not the caption.
    const Drawing drawing = Draw(Variant::Wallpaper, {0, 0, 6420, 12000}, style,
                                 2026y / December / 13d); // 12-9 is the first of 十一月
    EXPECT_TRUE(Faults(drawing).empty());
    for (std::size_t i = 7; i + 1 < drawing.texts.size(); ++i) {
        if (drawing.texts[i + 1].text == "十一月") {
            EXPECT_EQ(drawing.texts[i].font.points, 16);
            EXPECT_LT(drawing.texts[i + 1].font.points, 16);
            EXPECT_GE(drawing.texts[i + 1].font.points, FloorPoints(16));
            return;
        }
    }
    ADD_FAILURE() << "no 十一月 drawn";
}

} // namespace
