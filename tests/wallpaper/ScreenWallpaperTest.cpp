// Wallpapers at each monitor's own pixels: where the picture and the box land
// on a monitor's file, which monitor gets the calendar, the files' tags, and
// a drawing passed on to a scaled surface.
//
// The placements are worked out by hand: the picture scaled by the larger of
// screen / picture on the two axes, the overflow cut evenly (1680 x 1050 on
// 1920 x 1080 is scaled by 8/7 to 1920 x 1200, 60 rows cut at the top).
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <variant>

#include "render/ScaledSurface.h"
#include "tests/support/RecordingSurface.h"
#include "tests/support/TempFolder.h"
#include "wallpaper/ScreenWallpaper.h"

std::ostream& operator<<(std::ostream& out, const CoverPlacement& p) {
    return out << "{x" << p.scale << " -" << p.offsetX << ",-" << p.offsetY << "}";
}

namespace {

constexpr PixelSize kLandscape{1680, 1050};
constexpr PixelSize kPhoto{4000, 3000};
constexpr PixelSize kPortrait{1080, 1920};

Screen MakeScreen(std::string name, int width, int height, double scale, bool primary = false) {
    Screen screen;
    screen.name = std::move(name);
    screen.width = width;
    screen.height = height;
    screen.scale = scale;
    screen.physicalWidth = PhysicalLength(width, scale);
    screen.physicalHeight = PhysicalLength(height, scale);
    screen.primary = primary;
    return screen;
}

TEST(ScreenWallpaper, CoverPlacementScalesToTheLargerRatioAndCentres) {
    struct Row {
        PixelSize picture;
        PixelSize screen; // device pixels
        CoverPlacement placement;
    };
    const Row rows[] = {
        {kLandscape, {1920, 1080}, {8.0 / 7, 0, 60}},
        {kLandscape, {3840, 2160}, {16.0 / 7, 0, 120}},
        {kLandscape, {1920, 1200}, {8.0 / 7, 0, 0}},
        {kLandscape, {1366, 768}, {1366.0 / 1680, 0, (1050 * 1366.0 / 1680 - 768) / 2}},
        {kLandscape, {2560, 1080}, {2560.0 / 1680, 0, (1050 * 2560.0 / 1680 - 1080) / 2}},
        {kPhoto, {1920, 1080}, {0.48, 0, 180}},
        {kPhoto, {2400, 3000}, {1, 800, 0}}, // narrower than the picture: columns cut
        {kPortrait, {1920, 1080}, {1920.0 / 1080, 0, (1920 * 1920.0 / 1080 - 1080) / 2}},
        {kLandscape, {1680, 1050}, {1, 0, 0}},
        {kLandscape, {0, 1080}, {1, 0, 0}}, // a size that is not one: left alone
    };
    for (const Row& row : rows) {
        const CoverPlacement got = CoverPlacementOf(row.picture, row.screen);
        SCOPED_TRACE(testing::Message() << row.picture.width << "x" << row.picture.height << " on "
                                        << row.screen.width << "x" << row.screen.height);
        EXPECT_NEAR(got.scale, row.placement.scale, 1e-9);
        EXPECT_NEAR(got.offsetX, row.placement.offsetX, 1e-6);
        EXPECT_NEAR(got.offsetY, row.placement.offsetY, 1e-6);
        if (row.screen.width > 0) {
            // The scaled picture covers the monitor exactly on one axis.
            const double width = row.picture.width * got.scale;
            const double height = row.picture.height * got.scale;
            EXPECT_TRUE(std::abs(width - row.screen.width) < 1e-6 ||
                        std::abs(height - row.screen.height) < 1e-6);
            EXPECT_GE(width + 1e-6, row.screen.width);
            EXPECT_GE(height + 1e-6, row.screen.height);
        }
    }
}

TEST(ScreenWallpaper, TheBoxKeepsItsPlaceOnThePictureAcrossMonitors) {
    // The box kept inside what a monitor shows lands inside that monitor's
    // file, at the same place relative to the picture, on every monitor.
    const BoxTwips box{3360, 0, 7000, 3210};
    for (const PixelSize picture : {kLandscape, kPhoto, kPortrait}) {
        for (const PixelSize screen : {PixelSize{1366, 768}, PixelSize{1920, 1080},
                                       PixelSize{3840, 2160}, PixelSize{2560, 1080}}) {
            SCOPED_TRACE(testing::Message() << picture.width << "x" << picture.height << " on "
                                            << screen.width << "x" << screen.height);
            const CoverPlacement placement = CoverPlacementOf(picture, screen);
            const BoxTwips kept =
                KeptInside(box, VisiblePart(picture, screen, WallpaperFit::Cover));
            const BoxTwips on = BoxOnScreen(kept, placement);
            EXPECT_GE(on.left, -1e-6);
            EXPECT_GE(on.top, -1e-6);
            EXPECT_LE(on.left + on.width, screen.width * 15.0 + 1e-6);
            EXPECT_LE(on.top + on.height, screen.height * 15.0 + 1e-6);
            // Twips scale with the picture.
            EXPECT_NEAR(on.width, kept.width * placement.scale, 1e-6);
            // Back to the picture: the same box.
            EXPECT_NEAR((on.left + placement.offsetX * 15) / placement.scale, kept.left, 1e-6);
            EXPECT_NEAR((on.top + placement.offsetY * 15) / placement.scale, kept.top, 1e-6);
        }
    }
    // The default box on the built-in picture at 1920 x 1080: pushed down by
    // the 52.5 rows the crop takes (53 whole rows), then 60 rows up again.
    const BoxTwips on = BoxOnScreen(
        KeptInside(box, VisiblePart(kLandscape, {1920, 1080}, WallpaperFit::Cover)),
        CoverPlacementOf(kLandscape, {1920, 1080}));
    EXPECT_NEAR(on.left, 3360 * 8.0 / 7, 1e-6);
    EXPECT_NEAR(on.top, (53 * 15) * 8.0 / 7 - 60 * 15, 1e-6);
    EXPECT_NEAR(on.height, 3210 * 8.0 / 7, 1e-6);
}

TEST(ScreenWallpaper, FileTagsAreSafeAndDistinct) {
    EXPECT_EQ(ScreenFileTag("HDMI-A-1"), "HDMI-A-1");
    EXPECT_EQ(ScreenFileTag("eDP_1"), "eDP_1");
    EXPECT_EQ(ScreenFileTag("../../etc/x"), "______etc_x");
    EXPECT_EQ(ScreenFileTag("DP 1.bmp"), "DP_1_bmp");
    EXPECT_EQ(ScreenFileTag("显示器"), std::string(9, '_'));
    EXPECT_EQ(ScreenFileTag(""), "screen");
    EXPECT_EQ(ScreenFileTag(std::string(50, 'a')), std::string(32, 'a'));

    const ScreenLayout layout = {
        MakeScreen("DP 1", 800, 600, 1), MakeScreen("DP/1", 800, 600, 1),
        MakeScreen("DP_1", 800, 600, 1), MakeScreen("HDMI-1", 800, 600, 1)};
    EXPECT_EQ(ScreenFileTags(layout),
              (std::vector<std::string>{"DP_1", "DP_1_2", "DP_1_3", "HDMI-1"}));
}

// A monitor, or the picture spanning them, beyond the picture limits
// (20000 pixels a side, 512 MB at 4 bytes a pixel) is named before anything
// is drawn; the span is the monitors' box at the largest scale.
TEST(ScreenWallpaper, MonitorsAndTheirSpanBeyondThePictureLimitsAreRefused) {
    Screen right = MakeScreen("DP-2", 2560, 1440, 2);
    right.x = 1920;
    const ScreenLayout pair = {MakeScreen("HDMI-1", 1920, 1080, 1), right};
    EXPECT_EQ(SpanningSize(pair), (PixelSize{8960, 2880})); // 4480 x 1440 at scale 2
    EXPECT_EQ(SpanningSize({}), (PixelSize{}));
    Screen farRight = MakeScreen("DP-3", 1920, 1080, 1);
    farRight.x = 18500;
    const struct {
        const char* what;
        ScreenLayout screens;
        std::string named; // in the message; "" for none
    } rows[] = {
        {"two real monitors", pair, ""},
        {"a side at the limit", {MakeScreen("A", 20000, 100, 1)}, ""},
        {"a side beyond it", {MakeScreen("WIDE", 20001, 100, 1)}, "WIDE"},
        {"30000 square", {MakeScreen("HUGE", 30000, 30000, 1)}, "HUGE"},
        {"20000 square: 1.6 GB", {MakeScreen("SQ", 20000, 20000, 1)}, "SQ"},
        {"each small, the span too wide",
         {MakeScreen("L", 1920, 1080, 1), farRight},
         "所有显示器拼成的画面（20420 × 1080 像素）"},
    };
    for (const auto& row : rows) {
        const std::string problem = ScreenLimitProblem(row.screens);
        if (row.named.empty()) {
            EXPECT_EQ(problem, "") << row.what;
        } else {
            EXPECT_NE(problem.find(row.named), std::string::npos) << row.what << ": " << problem;
            EXPECT_NE(problem.find("超出了程序能生成的图片大小"), std::string::npos) << problem;
        }
    }
}

class ScreenPlanTest : public testing::Test {
protected:
    SettingsSnapshot With(const std::string& text) {
        std::ofstream(folder / "config.ini") << text;
        return SettingsStore(folder / "config.ini").Read();
    }
    TempFolder folder;
    const ScreenLayout layout = {MakeScreen("HDMI-1", 1920, 1080, 1),
                                 MakeScreen("DP-2", 1920, 1080, 2, true)};
};

TEST_F(ScreenPlanTest, TheCalendarGoesToTheChosenMonitorElseThePrimary) {
    struct Row {
        std::string ini;
        std::string calendar; // "" for no plan
        bool all;
    };
    const Row rows[] = {
        {"", "", false},
        {"[basic]\nperscreen=0\nallscreens=1\n[pos]\nscreen=HDMI-1\n", "", false},
        {"[basic]\nperscreen=1\n", "DP-2", false},
        {"[basic]\nperscreen=1\n[pos]\nscreen=HDMI-1\n", "HDMI-1", false},
        {"[basic]\nperscreen=1\n[pos]\nscreen=VGA-9\n", "DP-2", false},
        {"[basic]\nperscreen=1\nallscreens=1\n[pos]\nscreen=HDMI-1\n", "HDMI-1", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ini);
        const SettingsSnapshot settings = With(row.ini);
        const ScreenPlan plan = PlanScreens(settings, layout);
        EXPECT_EQ(plan.empty(), row.calendar.empty());
        if (plan.empty()) {
            continue;
        }
        EXPECT_EQ(plan.calendarScreen, row.calendar);
        EXPECT_EQ(plan.calendarOnAll, row.all);
        for (const Screen& screen : layout) {
            EXPECT_EQ(plan.DrawsCalendarOn(screen), row.all || screen.name == row.calendar);
        }
        // The window keeps the box where that monitor's own file shows it.
        const DesktopView view =
            CalendarView(settings, {layout, "HDMI-1", WallpaperFit::Contain});
        EXPECT_EQ(view.screen, row.calendar);
        EXPECT_EQ(view.fit, WallpaperFit::Cover);
    }
    // No monitor known: no plan, whatever is chosen.
    EXPECT_TRUE(PlanScreens(With("[basic]\nperscreen=1\n"), {}).empty());
    // Off: the view stays the desktop's.
    const DesktopView desktop{layout, "HDMI-1", WallpaperFit::Contain};
    EXPECT_EQ(CalendarView(With("[pos]\nscreen=DP-2\n"), desktop), desktop);
}

// Off again after Orvanel set the desktop to span: the fit the user had
// (on record) is the one that counts, since the next picture set brings it
// back; a span the user chose, with nothing on record, stays.
TEST_F(ScreenPlanTest, TheUsersFitOnRecordCountsOverASpanOrvanelSet) {
    const struct {
        const char* ini;
        WallpaperFit desktop;
        WallpaperFit counted;
    } rows[] = {
        {"[screens]\nfitbefore=contain\n", WallpaperFit::Span, WallpaperFit::Contain},
        {"[screens]\nfitbefore=contain\n", WallpaperFit::SpanContain, WallpaperFit::Contain},
        {"[screens]\nfitbefore=contain\n", WallpaperFit::Stretch, WallpaperFit::Stretch},
        {"[screens]\nfitbefore=\n", WallpaperFit::Span, WallpaperFit::Span},
        {"[screens]\nfitbefore=sideways\n", WallpaperFit::Span, WallpaperFit::Span},
        {"[basic]\nperscreen=1\n[screens]\nfitbefore=contain\n", WallpaperFit::Span,
         WallpaperFit::Cover},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ini);
        EXPECT_EQ(CalendarView(With(row.ini), {layout, "HDMI-1", row.desktop}).fit, row.counted);
    }
}

TEST(ScaledSurface, PassesTheDrawingOnScaledAndMoved) {
    RecordingSurface inner;
    ScaledSurface scaled(inner, 2, 150, 300);
    scaled.SetFontSize(9);
    scaled.SetTextOutline(Colour{1, 2, 3}, 15);
    scaled.Line(100, 200, 400, 200);
    scaled.FillRoundedRect(0, 150, 1000, 500, 60, Colour{4, 5, 6}, 0.5);
    scaled.SetCurrentX(300);
    scaled.SetCurrentY(450);
    EXPECT_DOUBLE_EQ(scaled.CurrentX(), 300);
    EXPECT_DOUBLE_EQ(scaled.CurrentY(), 450);
    scaled.Print("1");
    // Like any surface, x is back at the caller's 0 after a text.
    EXPECT_DOUBLE_EQ(scaled.CurrentX(), 0);

    const auto& lines = inner.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].x1, 50);
    EXPECT_DOUBLE_EQ(lines[0].y1, 100);
    EXPECT_DOUBLE_EQ(lines[0].x2, 650);
    EXPECT_DOUBLE_EQ(lines[0].y2, 100);
    const auto& texts = inner.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_DOUBLE_EQ(texts[0].x, 450);
    EXPECT_DOUBLE_EQ(texts[0].y, 600);
    EXPECT_DOUBLE_EQ(texts[0].font.points, 18);
    EXPECT_DOUBLE_EQ(texts[0].outline.width, 30);

    // Measured in the scaled font, answered in the caller's twips.
    const FontState font{"宋体", 9, false};
    const TextMetrics direct = inner.Measure({"宋体", 18, false}, "12");
    const TextMetrics measured = scaled.Measure(font, "12");
    EXPECT_DOUBLE_EQ(measured.width, direct.width / 2);
    EXPECT_DOUBLE_EQ(measured.lineHeight, direct.lineHeight / 2);
    EXPECT_DOUBLE_EQ(scaled.PrintWidth("12"), inner.PrintWidth("12") / 2);
}

} // namespace
