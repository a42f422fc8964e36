#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "settings/SettingsStore.h"
#include "base/LenientNumber.h"
#include "tests/support/ColourPrinter.h"
#include "tests/support/TempFolder.h"

namespace {

// Colour settings as the renderers read them; fallback (1, 2, 3) marks where
// the value was refused. Rows from the settings file's description of the
// colour format and its edge cases.
struct ColourCase {
    const char* stored; // nullptr: key absent
    Colour expected;
};

constexpr Colour kFallback{1, 2, 3};

const ColourCase kColourCases[] = {
    {nullptr, kFallback},
    {"", kFallback},
    {"255,0,0", {255, 0, 0}},
    {"182, 189, 210", {182, 189, 210}},
    {"10, 20, 30", {10, 20, 30}},
    {"255,0", kFallback},   // two parts
    {"1,2,3,4", kFallback}, // four parts
    {"300,0,0", kFallback}, // above 255
    {"0,0,256", kFallback},
    {"255.4,0,0", kFallback}, // still above 255 before rounding
    {"12.5,0,0", {12, 0, 0}}, // halves go to the even neighbour
    {"13.5,0,0", {14, 0, 0}},
    {"0,0.5,254.5", {0, 0, 254}},
    {",,", {0, 0, 0}}, // three empty parts read as 0: black
    {"red,green,blue", {0, 0, 0}},
    {"12abc,7 7,1e2", {12, 77, 100}}, // leading number only, blanks skipped
    {"-1,0,0", kFallback},            // negative part
    {"0,-0.4,0", kFallback},
    {"-0,0,0", {0, 0, 0}},
};

void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << '"' << (c.stored ? c.stored : "(absent)") << '"';
}

class ColourTest : public testing::TestWithParam<ColourCase> {};

TEST_P(ColourTest, ReadColourSetting) {
    const ColourCase& c = GetParam();
    TempFolder folder;
    const SettingsStore store(folder / "config.ini");
    if (c.stored != nullptr) {
        store.WriteIniValue("basic", "linecolor", c.stored);
    }
    const SettingKey key{"basic", "linecolor", SettingType::Colour, "1,2,3"};
    EXPECT_EQ(ReadColourSetting(store.Read(), key), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Settings, ColourTest, testing::ValuesIn(kColourCases));

TEST(ColourSettingTest, ReadsTheNamedKeyOfSectionBasic) {
    TempFolder folder;
    const SettingsStore store(folder / "config.ini");
    store.WriteIniValue("basic", "sundaycolor", "9,8,7");
    store.WriteIniValue("pos", "othercolor", "6,5,4");
    const SettingKey sunday{"basic", "SundayColor", SettingType::Colour, "1,2,3"};
    const SettingKey other{"basic", "othercolor", SettingType::Colour, "1,2,3"};
    EXPECT_EQ(ReadColourSetting(store.Read(), sunday), (Colour{9, 8, 7}));
    EXPECT_EQ(ReadColourSetting(store.Read(), other), kFallback);
}

// Whole-number settings (box place and size, font size) are read with
// LenientNumber and rounded half to even.
struct WholeNumberCase {
    const char* stored;
    double expected;
};

const WholeNumberCase kWholeNumberCases[] = {
    {"", 0},      {"abc", 0},        {"5850", 5850},   {"  -15 ", -15},
    {"0.4", 0},   {"1234.5", 1234},  {"1235.5", 1236}, {"5 850", 5850},
    {"12pt", 12}, {"1.5E+03", 1500}, {"+7", 7},        {"-2.5", -2},
};

TEST(WholeNumberSettingTest, LenientNumberRoundedHalfToEven) {
    TempFolder folder;
    const SettingsStore store(folder / "config.ini");
    for (const WholeNumberCase& c : kWholeNumberCases) {
        store.WriteIniValue("pos", "width", c.stored);
        EXPECT_EQ(RoundHalfEven(LenientNumber(store.ReadIniValue("pos", "width"))), c.expected)
            << "\"" << c.stored << "\"";
    }
}

struct NumberTextCase {
    double value;
    const char* expected;
};

const NumberTextCase kNumberTextCases[] = {
    {5850, "5850"},
    {-15, "-15"},
    {1234.5, "1234.5"},
    {0.1F, "0.1"},
    {807.86, "807.86"},
    {1.0 / 3.0, "0.3333333"},
    {3360.0001, "3360"}, // beyond seven significant digits
    {9999999, "9999999"},
    {12345678, "1.234568E+07"},
    {0.00001, "1E-05"},
    {0.0, "0"},
    {-0.0, "0"},
    {std::numeric_limits<double>::quiet_NaN(), "0"},
    {1e300, "3.402823E+38"},
    {-1e300, "-3.402823E+38"},
};

TEST(NumberTextTest, SinglePrecisionText) {
    for (const NumberTextCase& c : kNumberTextCases) {
        EXPECT_EQ(NumberText(c.value), c.expected) << c.value;
    }
}

TEST(NumberTextTest, ReadsBackAsTheSameSinglePrecisionValue) {
    for (const double value : {5850.0, -15.0, 1234.5, 0.1, 807.86, 12345678.0, 0.00001, -1e30}) {
        const float single = static_cast<float>(value);
        EXPECT_FLOAT_EQ(static_cast<float>(LenientNumber(NumberText(value))), single) << value;
    }
}

} // namespace
