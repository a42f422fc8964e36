// The colour proposal on synthetic pictures: every proposed text colour
// reaches 4.5:1 and the line colour 3:1, counted here pixel by pixel under
// the texts and lines of the drawing made in the proposed colours; Sundays
// stay a red and stand apart from the other days; a colour that is good
// enough already stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "render/ColourProposal.h"
#include "render/DrawCalendar.h"
#include "tests/support/DefaultStyle.h"
#include "tests/support/RecordingSurface.h"
#include "wallpaper/BoxPlacement.h"

using namespace std::chrono;

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 300;
const BoxMetrics kBox = MetricsOf({900, 600, 7000, 3210});
constexpr year_month_day kToday = 2010y / May / 14d;

struct Picture {
    const char* name;
    std::vector<std::uint8_t> rgb;
};

Picture Flat(const char* name, Colour colour) {
    Picture picture{name, {}};
    for (int i = 0; i < kWidth * kHeight; ++i) {
        picture.rgb.insert(picture.rgb.end(), {static_cast<std::uint8_t>(colour.r),
                                               static_cast<std::uint8_t>(colour.g),
                                               static_cast<std::uint8_t>(colour.b)});
    }
    return picture;
}

// A bright sky going from pale blue to sand, with grain of up to 25 either
// way in every component.
Picture PhotoLike() {
    Picture picture{"photo-like", {}};
    std::uint32_t seed = 12345;
    const auto grain = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>(seed >> 24) % 51 - 25;
    };
    for (int y = 0; y < kHeight; ++y) {
        const double t = static_cast<double>(y) / kHeight;
        const double base[3] = {150 + 90 * t, 190 + 10 * t, 230 - 80 * t};
        for (int x = 0; x < kWidth; ++x) {
            for (const double c : base) {
                picture.rgb.push_back(
                    static_cast<std::uint8_t>(std::clamp(static_cast<int>(c) + grain(), 0, 255)));
            }
        }
    }
    return picture;
}

// WCAG 2 worked out here on its own terms, for the count.
double Lum(int r, int g, int b) {
    const auto lin = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double Ratio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The share of the pixels under `pixels` against which `colour` stays
// below `target`.
double ShareBelow(const Picture& picture, const std::set<std::pair<int, int>>& pixels,
                  Colour colour, double target) {
    const double own = Lum(colour.r, colour.g, colour.b);
    int below = 0;
    for (const auto& [x, y] : pixels) {
        const std::uint8_t* p = &picture.rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
        below += Ratio(own, Lum(p[0], p[1], p[2])) < target ? 1 : 0;
    }
    return static_cast<double>(below) / static_cast<double>(pixels.size());
}

int PixelOf(double twips) {
    return static_cast<int>(std::floor(twips / 15 + 1e-6));
}

// The pixels under the texts of each colour (by the recording surface's
// ink band and visible width) and under the lines.
struct Under {
    std::map<std::tuple<int, int, int>, std::set<std::pair<int, int>>> texts;
    std::set<std::pair<int, int>> lines;
};
Under PixelsUnder(const CalendarStyle& style) {
    RecordingSurface surface;
    DrawCalendar(surface, FakeMeasurer(), kBox, style, kToday);
    Under under;
    for (const TextOp& text : surface.Texts()) {
        const TextMetrics m = surface.Measure(text.font, text.text);
        auto& set = under.texts[{text.colour.r, text.colour.g, text.colour.b}];
        const double x = text.x;
        const double y = text.y;
        for (int py = PixelOf(y + m.inkTop); py * 15 < y + m.inkBottom; ++py) {
            for (int px = PixelOf(x + m.visibleLeft); px * 15 < x + m.visibleRight; ++px) {
                set.insert({px, py});
            }
        }
    }
    for (const LineOp& line : surface.Lines()) {
        for (int py = PixelOf(std::min(line.y1, line.y2));
             py < std::max(PixelOf(std::max(line.y1, line.y2)), PixelOf(line.y1) + 1); ++py) {
            for (int px = PixelOf(std::min(line.x1, line.x2));
                 px < std::max(PixelOf(std::max(line.x1, line.x2)), PixelOf(line.x1) + 1); ++px) {
                under.lines.insert({px, py});
            }
        }
    }
    return under;
}

const std::set<std::pair<int, int>>& TextPixels(const Under& under, Colour colour) {
    static const std::set<std::pair<int, int>> kNone;
    const auto found = under.texts.find({colour.r, colour.g, colour.b});
    return found == under.texts.end() ? kNone : found->second;
}

std::string Text(Colour c) {
    return std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b);
}

TEST(ColourProposal, ReadableOnEveryPicture) {
    const Picture pictures[] = {
        Flat("white", {255, 255, 255}), Flat("black", {0, 0, 0}),
        Flat("mid-grey", {128, 128, 128}), Flat("red", {255, 0, 0}),
        Flat("green", {0, 255, 0}),     Flat("blue", {0, 0, 255}),
        PhotoLike(),
    };
    for (const Picture& picture : pictures) {
        const CalendarStyle style = DefaultStyle();
        const RgbView view{kWidth, kHeight, picture.rgb, 0, 0};
        const std::vector<InkArea> areas =
            LayoutAreas(RecordingSurface(), FakeMeasurer(), kBox, style, kToday);
        const ColourProposal proposal = ProposeColours(view, areas, style);
        SCOPED_TRACE(testing::Message()
                     << picture.name << ": sunday " << Text(proposal.sunday) << ", other "
                     << Text(proposal.other) << ", line " << Text(proposal.line));

        CalendarStyle proposed = style;
        proposed.sunday = proposal.sunday;
        proposed.other = proposal.other;
        proposed.line = proposal.line;
        const Under under = PixelsUnder(proposed);
        for (const Colour colour : {proposal.sunday, proposal.other}) {
            const auto& pixels = TextPixels(under, colour);
            ASSERT_GT(pixels.size(), 1000u) << Text(colour);
            EXPECT_LE(ShareBelow(picture, pixels, colour, 4.5), 0.1) << Text(colour);
        }
        ASSERT_GT(under.lines.size(), 1000u);
        EXPECT_LE(ShareBelow(picture, under.lines, proposal.line, 3), 0.1);

        // Sundays a red, clear of the other days.
        const Colour s = proposal.sunday;
        EXPECT_TRUE(s.r > s.g && s.r > s.b) << "Sunday not a red";
        EXPECT_GE(std::hypot(s.r - proposal.other.r, s.g - proposal.other.g,
                             s.b - proposal.other.b),
                  80);
    }
}

// Colours that reach the targets already are left as the user chose them:
// the default blue and grey on white stay, the red Sunday (4:1) darkens.
TEST(ColourProposal, GoodColoursStay) {
    const Picture white = Flat("white", {255, 255, 255});
    CalendarStyle style = DefaultStyle();
    style.line = {100, 100, 100};
    const RgbView view{kWidth, kHeight, white.rgb, 0, 0};
    const std::vector<InkArea> areas =
        LayoutAreas(RecordingSurface(), FakeMeasurer(), kBox, style, kToday);
    const ColourProposal proposal = ProposeColours(view, areas, style);
    EXPECT_EQ(proposal.other, style.other);
    EXPECT_EQ(proposal.line, style.line);
    EXPECT_NE(proposal.sunday, style.sunday);
    EXPECT_EQ(ToHsl(proposal.sunday).hue, 0);
    EXPECT_LT(ToHsl(proposal.sunday).lightness, 0.5);
}

} // namespace
