#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "render/DrawCalendar.h"
#include "render/TraceSurface.h"
#include "tests/support/DefaultStyle.h"
#include "tests/support/RecordingSurface.h"

using namespace std::chrono;

namespace {

TEST(TraceSurfaceTest, OneLinePerOperationAndEveryCallPassedOn) {
    std::ostringstream out;
    RecordingSurface inner;
    TraceSurface trace(inner, out, FontState{"宋体", 12, false});
    const FakeMeasurer fake;
    const TraceMeasurer measurer(fake, out);

    trace.SetFontSize(8);
    trace.SetFontBold(true);
    trace.SetFontName("Noto Sans CJK SC");
    trace.SetForeColor({182, 189, 210});
    trace.Cls();
    trace.FillRoundedRect(3360, 150, 7000, 3210, 120, {255, 255, 255}, 0.6);
    trace.Line(3360, 350, 9075.0 / 3.0, 851.6666666);
    trace.SetTextOutline({0, 0, 0}, 40.0 / 3);
    trace.SetCurrentX(807.5);
    trace.SetCurrentY(-0.0001);
    trace.Print("初一");
    trace.Print(" 12 ");
    EXPECT_EQ(measurer.TextWidth("Sun"), 270);

    EXPECT_EQ(out.str(), "font\t宋体\t8\t0\n"
                         "font\t宋体\t8\t1\n"
                         "font\tNoto Sans CJK SC\t8\t1\n"
                         "colour\t182\t189\t210\n"
                         "clear\n"
                         "fill\t3360\t150\t7000\t3210\t120\t255\t255\t255\t0.6\n"
                         "line\t3360\t350\t3025\t851.667\n"
                         "outline\t0\t0\t0\t13.333\n"
                         "text\t807.5\t0\t初一\n"
                         "text\t0\t180\t 12 \n"
                         "measure\tSun\t270\n");
    // The wrapped surface got every call: the clear, the panel, the line and
    // both texts in the font, colour and outline set before them.
    EXPECT_EQ(inner.Clears(), 1);
    ASSERT_EQ(inner.Lines().size(), 1u);
    EXPECT_EQ(inner.Lines()[0].colour, (Colour{182, 189, 210}));
    ASSERT_EQ(inner.Texts().size(), 2u);
    EXPECT_EQ(inner.Texts()[1].text, " 12 ");
    EXPECT_EQ(inner.Texts()[1].font, (FontState{"Noto Sans CJK SC", 8, true}));
    EXPECT_EQ(inner.Texts()[1].outline.width, 40.0 / 3);
    ASSERT_EQ(inner.Fills().size(), 1u);
    EXPECT_EQ(inner.Fills()[0].opacity, 0.6);
    EXPECT_EQ(trace.CurrentY(), 360 - 0.0001);
}

TEST(TraceSurfaceTest, Numbers) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{3360, "3360"},       {807.5, "807.5"}, {12.3333, "12.333"}, {2.0 / 3, "0.667"},
                 {-100.25, "-100.25"}, {-0.0004, "0"},   {1e9, "1000000000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TraceNumber(c.value), c.text) << c.value;
    }
}

// What orvanel-cli's trace of a preview starts with, with no settings.
TEST(TraceSurfaceTest, PreviewTraceBegins) {
    std::ostringstream out;
    RecordingSurface inner;
    TraceSurface trace(inner, out, FontState{"宋体", 12, false});
    const FakeMeasurer fake;
    const TraceMeasurer measurer(fake, out);
    DrawCalendar2(trace, measurer, BoxMetrics{0, 0, 5715, 3210, 5655, 3150}, DefaultStyle(),
                  2010y / May / 1);
    std::istringstream lines(out.str());
    const char* const expected[] = {
        "colour\t182\t189\t210",     "clear",
        "line\t808\t0\t808\t3210",   "line\t1616\t0\t1616\t3210",
        "line\t2424\t0\t2424\t3210", "line\t3232\t0\t3232\t3210",
        "line\t4040\t0\t4040\t3210", "line\t4848\t0\t4848\t3210",
        "line\t0\t200\t5655\t200",   "font\t宋体\t12\t0",
        "font\t宋体\t8\t0",          "colour\t255\t0\t0",
        "measure\tSun\t270",         "text\t269\t3\tSun",
    };
    for (const char* want : expected) {
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, want);
    }
}

} // namespace
