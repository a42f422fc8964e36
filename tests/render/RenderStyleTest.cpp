#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "render/DrawCalendar.h"
#include "tests/render/RecordingSurface.h"
#include "tests/settings_store/ColourPrinter.h"
#include "tests/settings_store/TempFolder.h"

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

void Draw(Variant variant, RecordingSurface& surface, const SettingsStore& settings,
          year_month_day today) {
    const FakeMeasurer measurer;
    if (variant == Variant::Wallpaper) {
        DrawCalendar(surface, measurer, kBox, settings, today);
    } else {
        DrawCalendar2(surface, measurer, kBox, settings, today);
    }
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

class RenderStyleTest : public testing::TestWithParam<Variant> {
protected:
    TempFolder folder;
    SettingsStore settings{folder / "config.ini"};
    RecordingSurface surface;

    void Draw(year_month_day today) { ::Draw(GetParam(), surface, settings, today); }
    bool Wallpaper() const { return GetParam() == Variant::Wallpaper; }
};

// The calls in the old program's order: the typeface (wallpaper only), the
// line colour, clearing, column lines and separator, seven labels each with
// bold off, 8 pt and its colour, then bold, line colour and size for the
// days, the row lines, and colour, number and caption for every day.
TEST_P(RenderStyleTest, StepOrder) {
    Draw(2010y / May / 20);
    const std::string expected = (Wallpaper() ? "FCX" : "CX") + Repeat("L", 7) + Repeat("FFCT", 7) +
                                 (Wallpaper() ? "FCF" : "FFCF") + Repeat("L", Wallpaper() ? 7 : 6) +
                                 Repeat("CTT", 31);
    EXPECT_EQ(surface.Kinds(), expected);
}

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

// The six "basic" settings and what the renderers make of them.
struct SettingsCase {
    const char* name;
    const char* font;
    const char* fontsize;
    const char* bold;
    const char* linecolor;
    const char* sundaycolor;
    const char* othercolor;
    FontState dayFont;
    Colour line, sunday, other;
};

const SettingsCase kSettings[] = {
    {"Empty", "", "", "", "", "", "", {"宋体", 8, false}, kGrey, kRed, kBlue},
    {"AllSet",
     "Noto Serif CJK SC",
     "12",
     "1",
     "10, 20, 30",
     "1,2,3",
     "0,128,0",
     {"Noto Serif CJK SC", 12, true},
     {10, 20, 30},
     {1, 2, 3},
     {0, 128, 0}},
    {"BoldOnlyForExactlyOne",
     "",
     "10.5",
     "true",
     "12.5,0,0",
     "13.5,0,0",
     "0,0.5,1.5",
     {"宋体", 10.5, false},
     {12, 0, 0},
     {14, 0, 0},
     {0, 0, 2}},
    {"YesIsNotBold",
     "",
     "abc",
     "yes",
     "0,0,256",
     "255,0",
     "300,0,0",
     {"宋体", 0, false},
     kGrey,
     kRed,
     kBlue},
    {"BadColoursFallBack",
     "",
     "-3",
     "01",
     "1,2,3,4",
     "-1,0,0",
     ",,",
     {"宋体", -3, false},
     kGrey,
     kRed,
     {0, 0, 0}},
};

void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderSettingsTest : public testing::TestWithParam<std::tuple<Variant, SettingsCase>> {};

TEST_P(RenderSettingsTest, ReadsEverySetting) {
    const auto& [variant, c] = GetParam();
    TempFolder folder;
    const SettingsStore settings(folder / "config.ini");
    settings.WriteIniValue("basic", "font", c.font);
    settings.WriteIniValue("basic", "fontsize", c.fontsize);
    settings.WriteIniValue("basic", "bold", c.bold);
    settings.WriteIniValue("basic", "linecolor", c.linecolor);
    settings.WriteIniValue("basic", "sundaycolor", c.sundaycolor);
    settings.WriteIniValue("basic", "othercolor", c.othercolor);
    RecordingSurface surface;
    Draw(variant, surface, settings, 2010y / May / 31);

    for (const LineOp& line : surface.Lines()) {
        EXPECT_EQ(line.colour, c.line);
    }
    const std::vector<TextOp> texts = surface.Texts();
    // Labels: 8 pt, not bold, Sunday's in the Sunday colour, the others blue
    // whatever "othercolor" holds.
    EXPECT_EQ(texts[0].colour, c.sunday);
    EXPECT_EQ(texts[1].colour, kBlue);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(texts[i].font.points, 8);
        EXPECT_FALSE(texts[i].font.bold);
    }
    EXPECT_EQ(texts[7 + 2].font, c.dayFont); // the 2nd, a Sunday
    EXPECT_EQ(texts[7 + 2].colour, c.sunday);
    EXPECT_EQ(texts[7 + 3].colour, c.sunday); // its caption
    EXPECT_EQ(texts[7 + 4].colour, c.other);  // the 3rd, a Monday
    EXPECT_EQ(texts[7 + 28].colour, c.other); // the 15th, a Saturday
    EXPECT_EQ(texts.back().font, c.dayFont);
}

INSTANTIATE_TEST_SUITE_P(Settings, RenderSettingsTest,
                         testing::Combine(testing::Values(Variant::Wallpaper, Variant::Preview),
                                          testing::ValuesIn(kSettings)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Variant::Wallpaper
                                                    ? "Wallpaper"
                                                    : "Preview") +
                                    std::get<1>(info.param).name;
                         });

// The wallpaper sets the typeface before the labels; the preview sets it only
// after them, so its labels come out in the typeface the box already has:
// the design's at the first call, the previous call's afterwards. Every call
// reads the settings anew.
TEST_P(RenderStyleTest, LabelTypefaceAndFreshSettings) {
    settings.WriteIniValue("basic", "font", "Noto Sans CJK SC");
    Draw(2010y / May / 1);
    settings.WriteIniValue("basic", "font", "Noto Serif CJK SC");
    surface.Forget();
    Draw(2010y / May / 1);
    const std::vector<TextOp> second = surface.Texts();
    EXPECT_EQ(second[0].font.family, Wallpaper() ? "Noto Serif CJK SC" : "Noto Sans CJK SC");
    EXPECT_EQ(second.back().font.family, "Noto Serif CJK SC");
}

TEST(RenderPreviewTest, FirstCallLabelsInTheBoxDesignTypeface) {
    TempFolder folder;
    const SettingsStore settings(folder / "config.ini");
    settings.WriteIniValue("basic", "font", "Noto Sans CJK SC");
    RecordingSurface box(FontState{"宋体", 12, false});
    Draw(Variant::Preview, box, settings, 2010y / May / 1);
    const std::vector<TextOp> texts = box.Texts();
    EXPECT_EQ(texts[0].font, (FontState{"宋体", 8, false}));
    EXPECT_EQ(texts[7].font, (FontState{"Noto Sans CJK SC", 8, false}));
}

// A caption outside the calendar engine's range fails the drawing; what was
// drawn so far stays and the error reaches the caller.
TEST_P(RenderStyleTest, FailureGoesToTheCaller) {
    EXPECT_THROW(Draw(2050y / February / 1), std::out_of_range);
    EXPECT_FALSE(surface.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Variants, RenderStyleTest,
                         testing::Values(Variant::Wallpaper, Variant::Preview),
                         [](const auto& info) {
                             return info.param == Variant::Wallpaper ? "Wallpaper" : "Preview";
                         });

} // namespace
