// The colour editing of the settings dialog without its controls: which
// stored texts it takes, where the sliders go for a text, and the text the
// sliders make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings_dialog/ColourText.h"

namespace {

const std::vector<std::string> kDefaults = {"255,0,0", "0,0,255", "182, 189, 210"};

std::vector<std::string> Texts(const ColourTexts& colours) {
    return {colours.Text(0), colours.Text(1), colours.Text(2)};
}

TEST(ColourTexts, TakesStoredTextsAsTheDialogDoes) {
    const struct {
        const char* what;
        std::string sunday, other, line;
        std::vector<std::string> texts;
    } cases[] = {
        {"nothing stored", "", "", "", kDefaults},
        {"all three, blanks kept",
         "10, 20 ,30",
         "1,2,3",
         "4,5,6",
         {"10, 20 ,30", "1,2,3", "4,5,6"}},
        // Sunday needs a comma; the others are taken whatever they hold.
        {"words", "red", "red", "blue", {"255,0,0", "red", "blue"}},
        {"a Sunday of two parts", "10,20", "", "", {"10,20", "0,0,255", "182, 189, 210"}},
        {"a lone comma", ",", "", "", {",", "0,0,255", "182, 189, 210"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Texts(ColourTexts(c.sunday, c.other, c.line)), c.texts) << c.what;
    }
    EXPECT_EQ(Texts(ColourTexts()), kDefaults);
}

TEST(ColourTexts, SlidersReplaceOnlyTheirColourAndDefaultsComeBack) {
    ColourTexts colours("10, 20, 30", "red", "");
    colours.TakeSliders(1, {0, 128, 0});
    EXPECT_EQ(Texts(colours), (std::vector<std::string>{"10, 20, 30", "0,128,0", kDefaults[2]}));
    // The same numbers as stored, but the user's text has no blanks.
    colours.TakeSliders(0, {10, 20, 30});
    EXPECT_EQ(colours.Text(0), "10,20,30");
    colours.RestoreDefaults();
    EXPECT_EQ(Texts(colours), kDefaults);
}

TEST(SlidersForText, MovesTheSlidersAPartHasAPlaceFor) {
    const SliderValues start{255, 100, 100};
    const struct {
        const char* text;
        bool taken;
        SliderValues values;
        bool wholeColour;
    } cases[] = {
        {"red", false, start, false},
        {"", false, start, false},
        {"10,20,30", true, {10, 20, 30}, true},
        {"10, 20 ,30", true, {10, 20, 30}, true},
        {"10,20", true, {10, 20, 100}, false},
        {"7,", true, {7, 0, 100}, false},
        // 300 and -1 have no place: their sliders stay. Halves go to the
        // even number; a text without a number reads as 0; a fourth part has
        // no slider.
        {"300, 13.5,abc,7", true, {255, 14, 0}, true},
        {"-1,20,30", true, {255, 20, 30}, true},
        {"12.5,0.5,254.5", true, {12, 0, 254}, true},
        {"0.4,255.5,1e9", true, {0, 100, 100}, true},
        {"-0.4,255.4,2", true, {0, 255, 2}, true},
    };
    for (const auto& c : cases) {
        const auto places = SlidersForText(c.text, start);
        ASSERT_EQ(places.has_value(), c.taken) << c.text;
        if (places) {
            EXPECT_EQ(places->values, c.values) << c.text;
            EXPECT_EQ(places->wholeColour, c.wholeColour) << c.text;
        }
    }
}

TEST(SliderText, JoinsTheValuesWithCommas) {
    EXPECT_EQ(SliderText({0, 0, 0}), "0,0,0");
    EXPECT_EQ(SliderText({255, 10, 7}), "255,10,7");
}

} // namespace
