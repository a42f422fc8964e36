#include <gtest/gtest.h>

#include "tests/support/ColourPrinter.h"
#include "tests/support/TempFolder.h"
#include "wallpaper/BoxPlacement.h"
#include "wallpaper/CalendarSettings.h"

namespace {

constexpr Colour kRed{255, 0, 0};
constexpr Colour kBlue{0, 0, 255};
constexpr Colour kGrey{182, 189, 210};

// The six "basic" settings and the style the renderers get from them.
struct SettingsCase {
    const char* name;
    const char* font;
    const char* fontsize;
    const char* bold;
    const char* linecolor;
    const char* sundaycolor;
    const char* othercolor;
    CalendarStyle style;
};

const SettingsCase kSettings[] = {
    {"Empty", "", "", "", "", "", "", {"宋体", 8, false, kGrey, kRed, kBlue}},
    {"AllSet",
     "Noto Serif CJK SC",
     "12",
     "1",
     "10, 20, 30",
     "1,2,3",
     "0,128,0",
     {"Noto Serif CJK SC", 12, true, {10, 20, 30}, {1, 2, 3}, {0, 128, 0}}},
    {"BoldOnlyForExactlyOne",
     "",
     "10.5",
     "true",
     "12.5,0,0",
     "13.5,0,0",
     "0,0.5,1.5",
     {"宋体", 10.5, false, {12, 0, 0}, {14, 0, 0}, {0, 0, 2}}},
    {"YesIsNotBold",
     "",
     "abc",
     "yes",
     "0,0,256",
     "255,0",
     "300,0,0",
     {"宋体", 0, false, kGrey, kRed, kBlue}},
    {"BadColoursFallBack",
     "",
     "-3",
     "01",
     "1,2,3,4",
     "-1,0,0",
     ",,",
     {"宋体", -3, false, kGrey, kRed, {0, 0, 0}}},
    {"OneFollowedByBlankIsBold", "", "8", "1 ", "", "", "", {"宋体", 8, true, kGrey, kRed, kBlue}},
};

class CalendarSettingsTest : public testing::TestWithParam<SettingsCase> {};

TEST_P(CalendarSettingsTest, ReadsEverySetting) {
    const SettingsCase& c = GetParam();
    TempFolder folder;
    const SettingsStore settings(folder / "config.ini");
    ASSERT_TRUE(settings.WriteIniValues({
        {settings::kFont, c.font},
        {settings::kFontSize, c.fontsize},
        {settings::kBold, c.bold},
        {settings::kLineColour, c.linecolor},
        {settings::kSundayColour, c.sundaycolor},
        {settings::kOtherColour, c.othercolor},
    }));
    const CalendarStyle style = ReadCalendarStyle(settings.Read());
    EXPECT_EQ(style.font, c.style.font);
    EXPECT_EQ(style.points, c.style.points);
    EXPECT_EQ(style.bold, c.style.bold);
    EXPECT_EQ(style.line, c.style.line);
    EXPECT_EQ(style.sunday, c.style.sunday);
    EXPECT_EQ(style.other, c.style.other);
}

INSTANTIATE_TEST_SUITE_P(Settings, CalendarSettingsTest, testing::ValuesIn(kSettings),
                         [](const auto& info) { return std::string(info.param.name); });

// The box's start-up place: stored values, rounded half to even except the
// top, and the defaults for what reads as 0.
TEST(BoxPlacementTest, StoredPlaceAndDefaults) {
    struct Case {
        const char* x;
        const char* y;
        const char* width;
        const char* height;
        BoxTwips box;
    };
    const Case cases[] = {
        {"", "", "", "", {3360, 0, 7000, 3210}},
        {"0", "0", "0.4", "abc", {3360, 0, 7000, 3210}},
        {"1234.5", "12.25", "1235.5", "2000", {1234, 12.25, 1236, 2000}},
        {"-300", "-45", "9000", "5000", {-300, -45, 9000, 5000}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const SettingsStore settings(folder / "config.ini");
        ASSERT_TRUE(settings.WriteIniValues({{settings::kBoxLeft, c.x},
                                             {settings::kBoxTop, c.y},
                                             {settings::kBoxWidth, c.width},
                                             {settings::kBoxHeight, c.height}}));
        EXPECT_EQ(ReadStoredBox(settings.Read()), c.box) << c.x << "," << c.y;
    }
}

} // namespace
