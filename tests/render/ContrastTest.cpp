// The contrast measure: WCAG 2 ratios of known pairs, a low percentile of
// the pixels under a colour's own texts or lines rather than an average,
// and the backdrop laid over the picture before judging.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "render/Contrast.h"
#include "tests/support/DefaultStyle.h"
#include "tests/support/RecordingSurface.h"
#include "wallpaper/BoxPlacement.h"

using namespace std::chrono;

namespace {

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};

TEST(Contrast, KnownPairs) {
    struct Case {
        Colour a;
        Colour b;
        double ratio;
    };
    // The figures colour checkers give for these pairs.
    const Case cases[] = {
        {kBlack, kWhite, 21},          {kWhite, kWhite, 1},          {kBlack, kBlack, 1},
        {{255, 0, 0}, kWhite, 3.998},  {{0, 0, 255}, kWhite, 8.592}, {{118, 118, 118}, kWhite, 4.542},
        {{0, 255, 0}, kBlack, 15.304}, {{128, 128, 128}, kBlack, 5.317},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.r << ',' << c.a.g << ',' << c.a.b << " on " << c.b.r
                                        << ',' << c.b.g << ',' << c.b.b);
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.001);
        EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 0.001);
    }
    EXPECT_EQ(ContrastingShade({0, 0, 255}), kWhite);
    EXPECT_EQ(ContrastingShade({255, 255, 0}), kBlack);
}

// Per-pixel ratios, the one that nine pixels in ten reach: white text over
// pixels of which a few are white still reaches 21:1; once more than a tenth
// are, the white ones decide, although the average would still look fine.
TEST(Contrast, ALowPercentileNotTheAverage) {
    const double white = RelativeLuminance(kWhite);
    for (const int whites : {0, 5, 10, 11, 30}) {
        std::vector<double> luminances(100 - whites, 0.0);
        luminances.insert(luminances.end(), whites, 1.0);
        const double expected = whites <= 10 ? 21 : 1;
        EXPECT_NEAR(LowContrast(white, luminances), expected, 0.01) << whites << " white pixels";
    }
    // The ratio at the rank: greys of 0.05, 0.10, ..., 1.0 under black
    // text; the tenth percentile lets two of twenty be lower.
    std::vector<double> greys;
    for (int i = 1; i <= 20; ++i) {
        greys.push_back(i * 0.05);
    }
    EXPECT_NEAR(LowContrast(0, greys), (0.15 + 0.05) / 0.05, 0.01);
    EXPECT_TRUE(std::isnan(LowContrast(0, {})));
}

// A picture of 600 x 300 pixels, the calendar's box on it; each colour is
// judged by the pixels under its own texts or lines only.
class ContrastOnPicture : public testing::Test {
protected:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 300;
    const BoxMetrics box = MetricsOf({900, 600, 7000, 3210});
    std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(kWidth * kHeight * 3, 0);

    void Paint(int left, int top, int right, int bottom, Colour colour) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
                p[0] = static_cast<std::uint8_t>(colour.r);
                p[1] = static_cast<std::uint8_t>(colour.g);
                p[2] = static_cast<std::uint8_t>(colour.b);
            }
        }
    }
    ContrastReport Measure(const CalendarStyle& style) const {
        const RgbView view{kWidth, kHeight, rgb, 0, 0};
        const std::vector<InkArea> areas =
            LayoutAreas(RecordingSurface(), FakeMeasurer(), box, style, 2010y / May / 14d);
        return MeasureContrast(view, areas, style);
    }
};

TEST_F(ContrastOnPicture, EachColourByThePixelsUnderItsOwnInk) {
    CalendarStyle style = DefaultStyle();
    style.sunday = kBlack;
    style.other = kWhite;
    style.line = {255, 0, 0};
    // Black everywhere: the white days 21, black Sundays 1, red lines 5.25.
    ContrastReport report = Measure(style);
    ASSERT_TRUE(report.sunday && report.other && report.line);
    EXPECT_NEAR(*report.other, 21, 0.01);
    EXPECT_NEAR(*report.sunday, 1, 0.01);
    EXPECT_NEAR(*report.line, 5.25, 0.01);

    // The Sunday column (the box's first seventh) painted white: Sundays
    // now reach 21 and the other days keep theirs.
    Paint(60, 40, 60 + 7000 / 15 / 7, 40 + 3210 / 15, kWhite);
    report = Measure(style);
    EXPECT_NEAR(*report.sunday, 21, 0.01);
    EXPECT_NEAR(*report.other, 21, 0.01);

    // A white patch over the lowest third of the grid: the other days drop
    // to 1 although most of their pixels are still black.
    Paint(0, 40 + 3210 / 15 * 2 / 3, kWidth, kHeight, kWhite);
    EXPECT_NEAR(*Measure(style).other, 1, 0.01);
}

// The backdrop lies between the picture and the texts: on black, the
// default blue days stand out from a white panel of 90 % but not from none.
TEST_F(ContrastOnPicture, TheBackdropCounts) {
    CalendarStyle style = DefaultStyle();
    EXPECT_EQ(BackdropColour(style), kWhite);
    EXPECT_LT(*Measure(style).other, 3);
    style.backdrop = 90;
    EXPECT_GT(*Measure(style).other, 6);
    // Pale texts get a black panel.
    style.other = style.sunday = {250, 240, 200};
    EXPECT_EQ(BackdropColour(style), kBlack);
}

TEST_F(ContrastOnPicture, AColourThatDrawsNothingThereHasNoRatio) {
    CalendarStyle style = DefaultStyle();
    const RgbView elsewhere{kWidth, kHeight, rgb, 2000, 2000};
    const std::vector<InkArea> areas =
        LayoutAreas(RecordingSurface(), FakeMeasurer(), box, style, 2010y / May / 14d);
    const ContrastReport report = MeasureContrast(elsewhere, areas, style);
    EXPECT_FALSE(report.sunday || report.other || report.line);
}

} // namespace
