// The part of the picture a desktop shows on a monitor, keeping the box
// inside it, and the monitors' layout as config.ini and `orvanel-cli
// screens` write it.
//
// The expected rectangles are worked out by hand from the crop itself: the
// picture scaled by the larger of screen / picture on the two axes, the
// overflow cut evenly from both sides, a pixel the cut goes through left out
// (1680 x 1050 on 16:9 keeps 1050 - 2 * 52.5 rows: 53 to 996).
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sys/stat.h>

#include "tests/support/TempFolder.h"
#include "wallpaper/DesktopView.h"
#include "wallpaper/VisiblePart.h"

std::ostream& operator<<(std::ostream& out, const PictureRect& r) {
    return out << "{" << r.left << "," << r.top << " " << r.width << "x" << r.height << "}";
}
std::ostream& operator<<(std::ostream& out, const BoxTwips& b) {
    return out << "{" << b.left << "," << b.top << " " << b.width << "x" << b.height << "}";
}

namespace {

constexpr PixelSize kLandscape{1680, 1050}; // the built-in picture, 16:10
constexpr PixelSize kPhoto{4000, 3000};     // 4:3
constexpr PixelSize kPortrait{1080, 1920};
constexpr double kScales[] = {1, 1.25, 2};

PictureRect Whole(PixelSize picture) {
    return {0, 0, picture.width, picture.height};
}

// A screen of the given logical size at a scale, in device pixels.
PixelSize Physical(PixelSize logical, double scale) {
    return {PhysicalLength(logical.width, scale), PhysicalLength(logical.height, scale)};
}

TEST(VisiblePart, CoverCutsTheOverflowEvenlyWhateverTheScale) {
    struct Row {
        PixelSize screen; // logical
        PixelSize picture;
        PictureRect visible;
    };
    const Row rows[] = {
        {{1366, 768}, kLandscape, {0, 53, 1680, 944}},   // 52.73 rows cut on each side
        {{1920, 1080}, kLandscape, {0, 53, 1680, 944}},  // 52.5
        {{1920, 1200}, kLandscape, {0, 0, 1680, 1050}},  // the picture's own proportions
        {{2560, 1080}, kLandscape, {0, 171, 1680, 708}}, // 170.625
        {{3840, 2160}, kLandscape, {0, 53, 1680, 944}},
        {{1366, 768}, kPhoto, {0, 376, 4000, 2248}}, // 375.55
        {{1920, 1080}, kPhoto, {0, 375, 4000, 2250}},
        {{1920, 1200}, kPhoto, {0, 250, 4000, 2500}},
        {{2560, 1080}, kPhoto, {0, 657, 4000, 1686}}, // 656.25
        {{3840, 2160}, kPhoto, {0, 375, 4000, 2250}},
        {{1366, 768}, kPortrait, {0, 657, 1080, 606}},  // 656.40
        {{1920, 1080}, kPortrait, {0, 657, 1080, 606}}, // 656.25
        {{1920, 1200}, kPortrait, {0, 623, 1080, 674}}, // 622.5
        {{2560, 1080}, kPortrait, {0, 733, 1080, 454}}, // 732.19
        {{3840, 2160}, kPortrait, {0, 657, 1080, 606}},
    };
    for (const Row& row : rows) {
        for (const double scale : kScales) {
            const PixelSize screen = Physical(row.screen, scale);
            SCOPED_TRACE(testing::Message()
                         << row.screen.width << "x" << row.screen.height << " at " << scale
                         << ", picture " << row.picture.width << "x" << row.picture.height);
            EXPECT_EQ(VisiblePart(row.picture, screen, WallpaperFit::Cover), row.visible);
        }
    }
    // A picture taller than the monitor's proportions loses columns instead.
    EXPECT_EQ(VisiblePart({1000, 1000}, {1920, 1080}, WallpaperFit::Cover),
              (PictureRect{0, 219, 1000, 562}));
    EXPECT_EQ(VisiblePart({3000, 1000}, {1920, 1080}, WallpaperFit::Cover),
              (PictureRect{612, 0, 1776, 1000}));
}

TEST(VisiblePart, CenterShowsAScreenfulOfDevicePixels) {
    struct Row {
        PixelSize screen; // logical
        double scale;
        PixelSize picture;
        PictureRect visible;
    };
    const Row rows[] = {
        // A picture smaller than the monitor is all there.
        {{1920, 1080}, 1, kLandscape, Whole(kLandscape)},
        {{1920, 1080}, 1.25, kLandscape, Whole(kLandscape)},
        {{1366, 768}, 1, kLandscape, {157, 141, 1366, 768}},
        {{1366, 768}, 1.25, kLandscape, {0, 45, 1680, 960}}, // 1708 x 960 device pixels
        {{1366, 768}, 2, kLandscape, Whole(kLandscape)},
        {{1920, 1080}, 1, kPhoto, {1040, 960, 1920, 1080}},
        {{1920, 1080}, 1.25, kPhoto, {800, 825, 2400, 1350}},
        {{1920, 1080}, 2, kPhoto, {80, 420, 3840, 2160}},
        {{3840, 2160}, 1.25, kPhoto, {0, 150, 4000, 2700}},
        {{2560, 1080}, 1, kPortrait, {0, 420, 1080, 1080}},
        // An odd overflow leaves half a pixel on each side: both go.
        {{1366, 768}, 1, {1681, 1050}, {158, 141, 1365, 768}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.screen.width << "x" << row.screen.height << " at " << row.scale
                     << ", picture " << row.picture.width << "x" << row.picture.height);
        EXPECT_EQ(VisiblePart(row.picture, Physical(row.screen, row.scale), WallpaperFit::Center),
                  row.visible);
    }
}

TEST(VisiblePart, OtherFitsShowAllOrTheTopLeftScreenful) {
    for (const PixelSize picture : {kLandscape, kPhoto, kPortrait}) {
        for (const WallpaperFit fit :
             {WallpaperFit::Contain, WallpaperFit::Stretch, WallpaperFit::None}) {
            EXPECT_EQ(VisiblePart(picture, {1920, 1080}, fit), Whole(picture))
                << FitName(fit) << " " << picture.width;
        }
    }
    EXPECT_EQ(VisiblePart(kPhoto, {1920, 1080}, WallpaperFit::Tile),
              (PictureRect{0, 0, 1920, 1080}));
    EXPECT_EQ(VisiblePart(kLandscape, {1920, 1080}, WallpaperFit::Tile), Whole(kLandscape));
    // Nothing known of the monitor: nothing is taken away.
    EXPECT_EQ(VisiblePart(kLandscape, {0, 1080}, WallpaperFit::Cover), Whole(kLandscape));
}

// A picture spanned over two monitors side by side, 3200 x 1080 logical in
// all: GNOME stretches it to that box (x 0.525 across, x 35/36 down), MATE
// fits it inside at 36/35, 1728 x 1080 from x 736 on, black either side.
// Each monitor shows its own part of it, not the whole crop of the box.
TEST(VisiblePart, SpanningFitsShowEachMonitorItsPartOfTheBox) {
    const Screen left{"A", 0, 0, 1920, 1080, 1, 1920, 1080, true};
    const Screen right{"B", 1920, 0, 1280, 1024, 1, 1280, 1024, false};
    const ScreenLayout layout{left, right};
    // A monitor wholly in MATE's black bars shows nothing of the picture.
    const Screen bar{"C", 0, 0, 1000, 1000, 1, 1000, 1000, true};
    const Screen wide{"D", 1000, 0, 3000, 1000, 1, 3000, 1000, false};
    const struct {
        const Screen& screen;
        const ScreenLayout layout;
        WallpaperFit fit;
        PictureRect part;
    } rows[] = {
        {left, layout, WallpaperFit::Span, {0, 0, 1008, 1050}},
        {right, layout, WallpaperFit::Span, {1008, 0, 672, 995}}, // 1024 rows of 1080
        {left, layout, WallpaperFit::SpanContain, {0, 0, 1151, 1050}},
        {right, layout, WallpaperFit::SpanContain, {1152, 0, 528, 995}},
        {bar, {bar, wide}, WallpaperFit::SpanContain, Whole(kLandscape)},
        {left, {left}, WallpaperFit::Span, Whole(kLandscape)},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SpannedPart(kLandscape, row.screen, row.layout, row.fit), row.part)
            << row.screen.name << " " << FitName(row.fit);
        EXPECT_EQ(VisiblePartOn(kLandscape, row.layout, row.screen.name, row.fit), row.part)
            << row.screen.name << " " << FitName(row.fit);
    }
    // Alone, without the layout, a spanning fit shows the picture whole.
    EXPECT_EQ(VisiblePart(kLandscape, {1280, 1024}, WallpaperFit::Span), Whole(kLandscape));
}

TEST(VisiblePart, TheRuleIsForTheNamedMonitorElseThePrimary) {
    const Screen wide{"DP-1", 0, 0, 2560, 1080, 1, 2560, 1080, false};
    const Screen main{"HDMI-1", 2560, 0, 1920, 1200, 1, 1920, 1200, true};
    const ScreenLayout layout{wide, main};
    EXPECT_EQ(RuleScreen(layout, "DP-1"), &layout[0]);
    EXPECT_EQ(RuleScreen(layout, "gone"), &layout[1]);
    EXPECT_EQ(RuleScreen(layout, ""), &layout[1]);
    const ScreenLayout noPrimary{wide};
    EXPECT_EQ(RuleScreen(noPrimary, "gone"), &noPrimary[0]);
    EXPECT_EQ(RuleScreen({}, "DP-1"), nullptr);
    EXPECT_EQ(VisiblePartOn(kLandscape, {}, "", WallpaperFit::Cover), std::nullopt);
    EXPECT_EQ(VisiblePartOn(kLandscape, layout, "DP-1", WallpaperFit::Cover),
              (PictureRect{0, 171, 1680, 708}));
}

TEST(KeptInside, MovedTheLeastWayInShrunkOnlyWhenLarger) {
    // 1680 x 1050 on 16:9: rows 53 to 996, so the box's top may be at 795
    // twips and its bottom edge, where the calendar's last line goes, at
    // 14940 (row 996); its right edge at 25185 (column 1679).
    const PictureRect area{0, 53, 1680, 944};
    struct Row {
        const char* what;
        BoxTwips box;
        BoxTwips kept;
    };
    const Row rows[] = {
        {"the default box, at the picture's top edge",
         {3360, 0, 7000, 3210},
         {3360, 795, 7000, 3210}},
        {"inside, kept to the last fraction",
         {3360, 1000.5f, 7000, 3210},
         {3360, 1000.5f, 7000, 3210}},
        {"off the right edge", {24000, 1000, 2000, 1000}, {23185, 1000, 2000, 1000}},
        {"off the top-left corner", {-3000, -500, 7000, 3210}, {0, 795, 7000, 3210}},
        {"below the bottom", {100, 14000, 7000, 3210}, {100, 11730, 7000, 3210}},
        {"larger than the area", {-10, 0, 30000, 20000}, {0, 795, 25185, 14145}},
        {"one twip into the last hidden row", {3360, 794, 7000, 3210}, {3360, 795, 7000, 3210}},
        // A right edge at 25199 twips still lies in column 1679, the last
        // one shown: the calendar's pixels count, not the twips.
        {"a right edge within the last pixel", {18199, 795, 7000, 3210}, {18199, 795, 7000, 3210}},
        {"a right edge in the first hidden column",
         {18200, 795, 7000, 3210},
         {18185, 795, 7000, 3210}},
    };
    for (const Row& row : rows) {
        const BoxTwips kept = KeptInside(row.box, area);
        EXPECT_EQ(kept, row.kept) << row.what;
        EXPECT_TRUE(LiesInside(kept, area)) << row.what;
        EXPECT_EQ(LiesInside(row.box, area), row.box == row.kept) << row.what;
    }
}

TEST(KeptInside, EveryPlaceNearTheEdgesEndsInside) {
    const PictureRect area{157, 141, 1366, 768};
    for (double left = 2000; left <= 2600; left += 7) {
        for (double top = 1900; top <= 2300; top += 11) {
            const BoxTwips box{left, top, 7000, 3210};
            const BoxTwips kept = KeptInside(box, area);
            ASSERT_TRUE(LiesInside(kept, area)) << box;
            EXPECT_EQ(kept.width, 7000);
            EXPECT_EQ(kept.height, 3210);
        }
    }
}

TEST(TwipsAndPixels, RoundTrips) {
    // Whole-pixel rectangles survive twips and back, whatever their place.
    for (const PictureRect rect : {PictureRect{0, 53, 1680, 944}, PictureRect{657, 0, 1686, 4000},
                                   PictureRect{-3, -7, 1, 1}, PictureRect{1317, 1116, 1366, 768}}) {
        EXPECT_EQ(PixelsOf(TwipsOf(rect)), rect);
    }
    EXPECT_EQ(TwipsOf({0, 53, 1680, 944}), (BoxTwips{0, 795, 25200, 14160}));
    // A box on whole pixels survives pixels and back; a fraction of a pixel
    // falls to the pixel that holds it.
    EXPECT_EQ(TwipsOf(PixelsOf({3360, 795, 7000, 3210})), (BoxTwips{3360, 795, 6990, 3210}));
    EXPECT_EQ(TwipsOf(PixelsOf({3360, 795, 6990, 3210})), (BoxTwips{3360, 795, 6990, 3210}));
    EXPECT_EQ(PixelsOf({3359.99999999, 14.5, 15, 0.5}), (PictureRect{224, 0, 1, 1}));
    // The calendar's lines end on the box's right and bottom edges.
    EXPECT_EQ(DrawnPixels({3360, 795, 7000, 3210}), (PictureRect{224, 53, 467, 215}));
    EXPECT_EQ(ReachOf({0, 53, 1680, 944}), (BoxTwips{0, 795, 25185, 14145}));
}

TEST(ScreenText, OneLineEachWayAndNothingForALineThatIsNone) {
    const Screen hidpi{"HEADLESS-2", 1920, -40, 960, 540, 2, 1920, 1080, false};
    const Screen laptop{"eDP-1", 0, 0, 1366, 768, 1.25, 1708, 960, true};
    EXPECT_EQ(ScreenText(hidpi), "HEADLESS-2 1920,-40 960x540 1920x1080 2 -");
    EXPECT_EQ(ScreenText(laptop, '\t'), "eDP-1\t0,0\t1366x768\t1708x960\t1.25\tprimary");
    for (const Screen& screen : {hidpi, laptop}) {
        EXPECT_EQ(ParseScreenText(ScreenText(screen)), screen);
        EXPECT_EQ(ParseScreenText(ScreenText(screen, '\t')), screen);
    }
    EXPECT_EQ(ParseLayoutText(LayoutText({laptop, hidpi})), (ScreenLayout{laptop, hidpi}));
    EXPECT_EQ(
        LayoutText({laptop, hidpi}),
        "eDP-1 0,0 1366x768 1708x960 1.25 primary; HEADLESS-2 1920,-40 960x540 1920x1080 2 -");
    EXPECT_EQ(ParseLayoutText(""), ScreenLayout());

    for (const char* bad : {
             "",
             "eDP-1 0,0 1366x768 1708x960 1.25",           // a field short
             "eDP-1 0,0 1366x768 1708x960 1.25 primary x", // one too many
             "eDP-1 0;0 1366x768 1708x960 1 -",            // no place
             "eDP-1 0,0 0x768 1708x960 1 -",               // no width
             "eDP-1 0,0 1366x768 1708x-960 1 -",
             "eDP-1 0,0 1366x768 1708x960 0 -", // no scale
             "eDP-1 0,0 1366x768 1708x960 nan -",
             "eDP-1 0,0 1366x768 1708x960 1 yes",
             "eDP-1 0,0 1366.5x768 1708x960 1 -",
         }) {
        EXPECT_EQ(ParseScreenText(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(ParseLayoutText("eDP-1 0,0 1366x768 1708x960 1 -; broken"), std::nullopt);

    // Names keep to one field.
    EXPECT_EQ(ScreenName("DP 1;\t\n2"), "DP_1___2");
    EXPECT_EQ(ScreenName(""), "screen");
    EXPECT_EQ(PhysicalLength(1366, 1.25), 1708); // 1707.5, to the even neighbour
    EXPECT_EQ(PhysicalLength(1365, 1.5), 2048);  // 2047.5
    EXPECT_EQ(PhysicalLength(768, 1.25), 960);
}

TEST(DesktopView, StoredOnlyWhenItChanged) {
    TempFolder folder;
    const SettingsStore settings(folder / "config.ini");
    EXPECT_EQ(ReadStoredView(settings.Read()), DesktopView());

    const DesktopView view{{{"HDMI 1", 0, 0, 1920, 1080, 1, 1920, 1080, true},
                            {"DP-2", 1920, 0, 1280, 720, 1.5, 1920, 1080, false}},
                           "DP-2",
                           WallpaperFit::Contain};
    ASSERT_TRUE(StoreView(settings, view));
    const std::string text = ReadBytes(folder / "config.ini");
    EXPECT_NE(text.find("layout=HDMI_1 0,0 1920x1080 1920x1080 1 primary; "
                        "DP-2 1920,0 1280x720 1920x1080 1.5 -"),
              std::string::npos)
        << text;
    DesktopView expected = view;
    expected.screens[0].name = "HDMI_1";
    EXPECT_EQ(ReadStoredView(settings.Read()), expected);

    // The same view again leaves the file alone (an atomic write would give
    // it a new inode).
    struct stat before {};
    struct stat after {};
    ASSERT_EQ(::stat((folder / "config.ini").c_str(), &before), 0);
    ASSERT_TRUE(StoreView(settings, view));
    ASSERT_EQ(::stat((folder / "config.ini").c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);

    // No monitors tell nothing: what is stored stays.
    ASSERT_TRUE(StoreView(settings, DesktopView{}));
    EXPECT_EQ(ReadStoredView(settings.Read()), expected);

    // A record that does not read is no monitor; an unknown fit is the assumed one.
    WriteBytes(folder / "config.ini", "[screens]\nlayout=HDMI-1 0,0\nfit=zoom\n");
    EXPECT_EQ(ReadStoredView(settings.Read()), DesktopView());
}

} // namespace
