#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <variant>

#include "render/DrawCalendar.h"
#include "tests/support/ColourPrinter.h"
#include "tests/support/DefaultStyle.h"
#include "tests/support/RecordingSurface.h"

using namespace std::chrono;

namespace {

const BoxMetrics kBox{3360, 150, 5715, 3210, 5655, 3150};

constexpr Colour kGreen{0, 255, 0};
constexpr Colour kRed{255, 0, 0};
constexpr Colour kBlue{0, 0, 255};
constexpr Colour kGrey{182, 189, 210};

enum class Variant { Wallpaper, Preview };

void PrintTo(Variant v, std::ostream* os) {
    *os << (v == Variant::Wallpaper ? "wallpaper" : "preview");
}

void Draw(Variant variant, RecordingSurface& surface, const CalendarStyle& style,
          year_month_day today) {
    const FakeMeasurer measurer;
    if (variant == Variant::Wallpaper) {
        DrawCalendar(surface, measurer, kBox, style, today);
    } else {
        DrawCalendar2(surface, measurer, kBox, style, today);
    }
}

class RenderStyleTest : public testing::TestWithParam<Variant> {
protected:
    RecordingSurface surface;

    void Draw(year_month_day today, const CalendarStyle& style = DefaultStyle()) {
        ::Draw(GetParam(), surface, style, today);
    }
    bool Wallpaper() const { return GetParam() == Variant::Wallpaper; }
};

// With no settings: "宋体" 8 pt, not bold; grey lines; Sunday label red,
// the others blue; today green, Sundays red, the other days blue.
TEST_P(RenderStyleTest, DefaultsAndDayColours) {
    const int today = 16; // a Sunday: today's colour wins
    Draw(2010y / May / day{today});
    for (const LineOp& line : surface.Lines()) {
        EXPECT_EQ(line.colour, kGrey);
    }
    const std::vector<TextOp> texts = surface.Texts();
    ASSERT_EQ(texts.size(), 7u + 62u);
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(texts[c].colour, c == 0 ? kRed : kBlue) << texts[c].text;
        EXPECT_EQ(texts[c].font.points, 8);
        EXPECT_FALSE(texts[c].font.bold);
    }
    for (int d = 1; d <= 31; ++d) {
        const bool sunday = (d - 2) % 7 == 0; // May 2010: the 2nd is a Sunday
        const Colour expected = d == today ? kGreen : sunday ? kRed : kBlue;
        for (int k = 0; k < 2; ++k) { // number, then caption
            const TextOp& t = texts[7 + 2 * (d - 1) + k];
            EXPECT_EQ(t.colour, expected) << "day " << d << " " << t.text;
            EXPECT_EQ(t.font, (FontState{"宋体", 8, false})) << "day " << d;
        }
    }
}

TEST_P(RenderStyleTest, DayOneOnSundayTakesSundayColour) {
    Draw(2010y / August / 31); // August 2010 begins on a Sunday
    const std::vector<TextOp> texts = surface.Texts();
    EXPECT_EQ(texts[7].text, "1");
    EXPECT_EQ(texts[7].colour, kRed);
    EXPECT_EQ(texts[8].colour, kRed);       // its caption
    EXPECT_EQ(texts[9].colour, kBlue);      // Monday the 2nd
    EXPECT_EQ(texts.back().colour, kGreen); // caption of the 31st, today
}

// Every part of a style reaches what it is for: the line colour every line,
// the typeface, size and weight every day text, the Sunday colour the Sunday
// label and Sundays, the other colour the other days. The labels stay 8 pt,
// not bold, and blue on weekdays whatever the other colour is.
TEST_P(RenderStyleTest, StyleReachesEveryText) {
    const CalendarStyle style{"Noto Serif CJK SC", 12, true, {10, 20, 30}, {1, 2, 3}, {0, 128, 0}};
    Draw(2010y / May / 31, style);

    const std::vector<LineOp> lines = surface.Lines();
    ASSERT_FALSE(lines.empty());
    for (const LineOp& line : lines) {
        EXPECT_EQ(line.colour, style.line);
    }
    const std::vector<TextOp> texts = surface.Texts();
    EXPECT_EQ(texts[0].colour, style.sunday);
    for (int i = 1; i < 7; ++i) {
        EXPECT_EQ(texts[i].colour, kBlue) << texts[i].text;
    }
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(texts[i].font.points, 8);
        EXPECT_FALSE(texts[i].font.bold);
    }
    // The preview's last row is shorter than the others (the box's border
    // takes from it), too short for two lines of 12 pt: its days, the 30th
    // and 31st, come out smaller there, in the same typeface and weight.
    const FontState dayFont{style.font, style.points, style.bold};
    for (std::size_t i = 7; i < texts.size(); ++i) {
        const bool lastRow = i >= texts.size() - 4;
        if (lastRow && !Wallpaper()) {
            EXPECT_EQ(texts[i].font.family, dayFont.family) << texts[i].text;
            EXPECT_EQ(texts[i].font.bold, dayFont.bold) << texts[i].text;
            EXPECT_LT(texts[i].font.points, dayFont.points) << texts[i].text;
        } else {
            EXPECT_EQ(texts[i].font, dayFont) << texts[i].text;
        }
    }
    EXPECT_EQ(texts[7 + 2].colour, style.sunday); // the 2nd, a Sunday
    EXPECT_EQ(texts[7 + 3].colour, style.sunday); // its caption
    EXPECT_EQ(texts[7 + 4].colour, style.other);  // the 3rd, a Monday
    EXPECT_EQ(texts[7 + 28].colour, style.other); // the 15th, a Saturday
    EXPECT_EQ(texts.back().colour, kGreen);       // the 31st, today
}

// A drawing begins by clearing the surface: what was there (an earlier
// calendar, anything else) is gone, and drawing twice leaves one calendar.
TEST_P(RenderStyleTest, DrawingReplacesWhatWasThere) {
    surface.Line(0, 0, 100, 100);
    Draw(2010y / May / 20);
    const std::size_t lines = surface.Lines().size();
    const std::size_t texts = surface.Texts().size();
    EXPECT_EQ(texts, 7u + 62u);
    EXPECT_EQ(lines, Wallpaper() ? 6u + 1u + 7u : 6u + 1u + 6u);
    EXPECT_NE(surface.Lines().front().x2, 100);

    Draw(2010y / May / 20);
    EXPECT_EQ(surface.Lines().size(), lines);
    EXPECT_EQ(surface.Texts().size(), texts);
}

// The wallpaper sets the typeface before the labels; the preview sets it only
// after them, so its labels come out in the typeface the box already has:
// the design's at the first call, the previous call's afterwards.
TEST_P(RenderStyleTest, LabelTypeface) {
    CalendarStyle style = DefaultStyle();
    style.font = "Noto Sans CJK SC";
    Draw(2010y / May / 1, style);
    style.font = "Noto Serif CJK SC";
    surface.Forget();
    Draw(2010y / May / 1, style);
    const std::vector<TextOp> second = surface.Texts();
    EXPECT_EQ(second[0].font.family, Wallpaper() ? "Noto Serif CJK SC" : "Noto Sans CJK SC");
    EXPECT_EQ(second.back().font.family, "Noto Serif CJK SC");
}

TEST(RenderPreviewTest, FirstCallLabelsInTheBoxDesignTypeface) {
    CalendarStyle style = DefaultStyle();
    style.font = "Noto Sans CJK SC";
    RecordingSurface box(FontState{"宋体", 12, false});
    Draw(Variant::Preview, box, style, 2010y / May / 1);
    const std::vector<TextOp> texts = box.Texts();
    EXPECT_EQ(texts[0].font, (FontState{"宋体", 8, false}));
    EXPECT_EQ(texts[7].font, (FontState{"Noto Sans CJK SC", 8, false}));
}

// Days outside the lunar table draw like any other, with an empty caption:
// January 1900 up to the 30th, January 2050 from the 23rd, and the whole
// month after it. Every day keeps its number and caption line.
TEST_P(RenderStyleTest, DaysOutsideTheTableHaveEmptyCaptions) {
    struct Case {
        year_month_day today;
        int firstCaptioned; // days before it have no caption
        int lastCaptioned;  // nor days after it
    };
    const Case cases[] = {
        {1900y / January / 15, 31, 31},
        {2050y / January / 15, 1, 22},
        {2050y / February / 15, 0, -1},
    };
    for (const Case& c : cases) {
        surface.Forget();
        ASSERT_NO_THROW(Draw(c.today));
        const std::vector<TextOp> texts = surface.Texts();
        const int days =
            static_cast<int>(unsigned{(c.today.year() / c.today.month() / last).day()});
        ASSERT_EQ(texts.size(), 7u + 2u * static_cast<unsigned>(days));
        for (int d = 1; d <= days; ++d) {
            const std::string& caption = texts[7 + 2 * (d - 1) + 1].text;
            EXPECT_EQ(caption.empty(), d < c.firstCaptioned || d > c.lastCaptioned)
                << static_cast<int>(c.today.year()) << " day " << d << " " << caption;
        }
    }
}

// Off by default: no panel and no outline. The backdrop is one rounded
// panel over the whole drawing, drawn before any line or text, at the
// setting's opacity, white behind the default blue and red, black behind
// pale texts. The halo outlines every text (lines get none) in black or
// white, whichever stands out more from the text's own colour, a twelfth of
// the em wide and never under a pixel.
TEST_P(RenderStyleTest, BackdropAndHaloOnlyWhenAskedFor) {
    Draw(2010y / May / 16d);
    EXPECT_TRUE(surface.Fills().empty());
    for (const TextOp& text : surface.Texts()) {
        EXPECT_EQ(text.outline.width, 0) << text.text;
    }

    const double width = Wallpaper() ? kBox.width : kBox.innerWidth;
    const double height = Wallpaper() ? kBox.height : kBox.innerHeight;
    struct Case {
        Colour other;
        Colour sunday;
        double points;
        Colour panel;
        double halo;
    };
    const Case cases[] = {
        {kBlue, kRed, 8, {255, 255, 255}, 15},
        {{250, 250, 200}, {255, 200, 200}, 24, {0, 0, 0}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        CalendarStyle style = DefaultStyle();
        style.other = c.other;
        style.sunday = c.sunday;
        style.points = c.points;
        style.backdrop = 60;
        style.halo = true;
        surface.Forget();
        Draw(2010y / May / 16d, style);

        const std::vector<FillOp> fills = surface.Fills();
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].x, Wallpaper() ? kBox.left : 0);
        EXPECT_EQ(fills[0].y, Wallpaper() ? kBox.top : 0);
        EXPECT_EQ(fills[0].width, width);
        EXPECT_EQ(fills[0].height, height);
        EXPECT_GT(fills[0].radius, 0);
        EXPECT_EQ(fills[0].colour, c.panel);
        EXPECT_DOUBLE_EQ(fills[0].opacity, 0.6);
        bool panelSeen = false;
        for (const DrawOp& op : surface.ops) {
            panelSeen = panelSeen || std::holds_alternative<FillOp>(op);
            if (std::holds_alternative<LineOp>(op) || std::holds_alternative<TextOp>(op)) {
                EXPECT_TRUE(panelSeen) << "drawn under the panel";
            }
        }

        const std::vector<TextOp> texts = surface.Texts();
        ASSERT_EQ(texts.size(), 7u + 62u);
        for (const TextOp& text : texts) {
            // Of these colours only pure blue is dark enough for white;
            // red (luminance 0.21), today's green and the pale ones get black.
            const Colour shade = text.colour == kBlue ? Colour{255, 255, 255} : Colour{0, 0, 0};
            EXPECT_EQ(text.outline.colour, shade) << text.text;
            EXPECT_EQ(text.outline.width, c.halo) << text.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, RenderStyleTest,
                         testing::Values(Variant::Wallpaper, Variant::Preview),
                         [](const auto& info) {
                             return info.param == Variant::Wallpaper ? "Wallpaper" : "Preview";
                         });

} // namespace
