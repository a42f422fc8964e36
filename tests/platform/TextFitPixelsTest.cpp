// Texts stay inside their cells on the real surface, in the real fonts:
// checked once from the drawing's trace with the surface's own metrics, for
// a table of boxes and font sizes, and once by pixels alone, each text's ink
// found as what changes when that one text is left out.
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/RestDays.h"
#include "platform/MeasuringFont.h"
#include "platform/QImageSurface.h"
#include "platform/TwipMapping.h"
#include "render/DrawCalendar.h"
#include "render/TextFit.h"
#include "render/TraceSurface.h"
#include "tests/support/DefaultStyle.h"
#include "tests/support/TextFitChecks.h"
#include "wallpaper/BoxPlacement.h"

using namespace std::chrono;

namespace {

enum class Variant { Wallpaper, Preview };

const char* Name(Variant variant) {
    return variant == Variant::Wallpaper ? "wallpaper" : "preview";
}

// The surface a drawing goes on: the box on a white picture of its own size
// (the box at 0, 0), or the preview's inside with room below it, where a
// caption the box would cut off still shows.
QImageSurface SurfaceFor(Variant variant, const BoxTwips& box) {
    const BoxMetrics metrics = MetricsOf(box);
    const int height = PixelFromTwips(variant == Variant::Wallpaper ? box.height : metrics.innerHeight);
    const int width = PixelFromTwips(variant == Variant::Wallpaper ? box.width : metrics.innerWidth);
    return QImageSurface(QSize(width, height + 60), Qt::white);
}

textfit::Rect EdgesOf(Variant variant, const BoxTwips& box) {
    const BoxMetrics metrics = MetricsOf(box);
    return variant == Variant::Wallpaper
               ? textfit::Rect{0, 0, box.width, box.height}
               : textfit::Rect{0, 0, metrics.innerWidth, metrics.innerHeight};
}

void DrawOn(Surface& surface, const TextMeasurer& measurer, Variant variant, const BoxTwips& box,
            const CalendarStyle& style, year_month_day today) {
    if (variant == Variant::Wallpaper) {
        DrawCalendar(surface, measurer, MetricsOf(box), style, today);
    } else {
        DrawCalendar2(surface, measurer, MetricsOf(box), style, today);
    }
}

// The texts and lines of a trace, each text in the font the trace had then.
struct Traced {
    std::vector<textfit::Text> texts;
    std::vector<textfit::Line> lines;
};

Traced ReadTrace(const std::string& trace) {
    Traced traced;
    FontState font;
    std::istringstream in(trace);
    std::string row;
    while (std::getline(in, row)) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t tab = row.find('\t'); tab != std::string::npos;
             start = tab + 1, tab = row.find('\t', start)) {
            fields.push_back(row.substr(start, tab - start));
        }
        fields.push_back(row.substr(start));
        if (fields[0] == "font") {
            font = {fields[1], std::stod(fields[2]), fields[3] == "1"};
        } else if (fields[0] == "text") {
            traced.texts.push_back({std::stod(fields[1]), std::stod(fields[2]), fields[3], font});
        } else if (fields[0] == "line") {
            traced.lines.push_back({std::stod(fields[1]), std::stod(fields[2]),
                                    std::stod(fields[3]), std::stod(fields[4])});
        }
    }
    return traced;
}

CalendarStyle StyleOf(const char* font, double points, bool extras) {
    CalendarStyle style = DefaultStyle();
    style.font = font;
    style.points = points;
    if (extras) {
        style.bold = true;
        style.festivals = true;
        style.restDays = std::make_shared<const RestDays>();
    }
    return style;
}

TEST(TextFitPixels, NoTracedTextCrossesALineOrTheEdge) {
    struct StyleCase {
        const char* font;
        double points;
        bool extras;
    };
    const StyleCase styles[] = {
        {"宋体", 8, false}, {"Noto Sans CJK SC", 12, true}, {"宋体", 24, true}, {"宋体", 72, false}};
    // 246 x 124 pixels, the default box, a flat one; each at least the
    // minimum for its style.
    const BoxTwips boxes[] = {{0, 0, 3690, 1860}, {0, 0, 7000, 3210}, {0, 0, 9000, 2000}};
    const year_month_day months[] = {2027y / January / 13d, 2025y / June / 2d};
    const QImageSurface metrics(QSize(1, 1), Qt::white);
    const MeasuringFont measurer;
    for (const StyleCase& s : styles) {
        const CalendarStyle style = StyleOf(s.font, s.points, s.extras);
        const BoxTwips least = MinimumBoxSize(style, metrics);
        for (const BoxTwips& b : boxes) {
            const BoxTwips box{0, 0, std::max(b.width, least.width),
                               std::max(b.height, least.height)};
            for (const Variant variant : {Variant::Wallpaper, Variant::Preview}) {
                for (const year_month_day& today : months) {
                    SCOPED_TRACE(testing::Message()
                                 << s.font << ' ' << s.points << " pt, box " << box.width << " x "
                                 << box.height << ", " << Name(variant) << ", "
                                 << int(today.year()) << '-' << unsigned(today.month()));
                    QImageSurface surface = SurfaceFor(variant, box);
                    std::ostringstream trace;
                    TraceSurface traced(surface, trace);
                    DrawOn(traced, measurer, variant, box, style, today);
                    const Traced drawn = ReadTrace(trace.str());
                    ASSERT_GE(drawn.texts.size(), 7u + 2 * 30u);
                    for (const std::string& fault :
                         textfit::Faults(drawn.texts, drawn.lines, EdgesOf(variant, box), metrics)) {
                        ADD_FAILURE() << fault;
                    }
                }
            }
        }
    }
}

// Passes every call on to the real surface except the print numbered
// `skip`, whose line it moves down by without drawing; keeps the lines.
class LeaveOneOut final : public Surface {
public:
    LeaveOneOut(QImageSurface& inner, int skip) : inner_(inner), skip_(skip) {}

    void SetFontName(const std::string& family) override { inner_.SetFontName(family); }
    void SetFontSize(double points) override { inner_.SetFontSize(points); }
    void SetFontBold(bool bold) override { inner_.SetFontBold(bold); }
    void SetForeColor(Colour colour) override { inner_.SetForeColor(colour); }
    void SetTextOutline(Colour colour, double width) override {
        inner_.SetTextOutline(colour, width);
    }
    void Cls() override { inner_.Cls(); }
    void Line(double x1, double y1, double x2, double y2) override {
        lines.push_back({x1, y1, x2, y2});
        inner_.Line(x1, y1, x2, y2);
    }
    void FillRoundedRect(double x, double y, double w, double h, double r, Colour c,
                         double o) override {
        inner_.FillRoundedRect(x, y, w, h, r, c, o);
    }
    void SetCurrentX(double x) override { inner_.SetCurrentX(x); }
    void SetCurrentY(double y) override { inner_.SetCurrentY(y); }
    double CurrentX() const override { return inner_.CurrentX(); }
    double CurrentY() const override { return inner_.CurrentY(); }
    void Print(std::string_view text) override {
        texts.emplace_back(text);
        if (prints_++ == skip_) {
            inner_.SetCurrentX(0);
            inner_.SetCurrentY(inner_.CurrentY() + inner_.LineHeightTwips());
        } else {
            inner_.Print(text);
        }
    }
    double PrintWidth(std::string_view text) const override { return inner_.PrintWidth(text); }
    std::string FontName() const override { return inner_.FontName(); }
    TextMetrics Measure(const FontState& font, std::string_view text) const override {
        return inner_.Measure(font, text);
    }

    std::vector<textfit::Line> lines;
    std::vector<std::string> texts;

private:
    QImageSurface& inner_;
    int skip_;
    int prints_ = 0;
};

// Pixels where two images differ by a quarter of black on white or more.
QRect InkDifference(const QImage& with, const QImage& without) {
    QRect bounds;
    for (int y = 0; y < with.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(with.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(without.constScanLine(y));
        for (int x = 0; x < with.width(); ++x) {
            if (a[x] == b[x]) {
                continue;
            }
            const int change =
                std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                          std::abs(qBlue(a[x]) - qBlue(b[x]))});
            if (change >= 64) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// Each text's own ink, by pixels only: no text reaches past a line's pixel
// along it, nor past the drawing's edge, in boxes at least as large as the
// minimum (the preview's last row of a six-row month included, which the
// box's border makes shorter); and in a 246 x 124 pixel box, smaller than
// that, no text lies over another.
TEST(TextFitPixels, EachTextsInkStaysInItsCell) {
    struct Case {
        Variant variant;
        BoxTwips box;
        double points;
        year_month_day today;
        bool atLeastMinimum;
    };
    const Case cases[] = {
        {Variant::Preview, {0, 0, 7000, 3210}, 8, 2027y / January / 13d, true},
        {Variant::Wallpaper, {0, 0, 7000, 3210}, 8, 2027y / January / 13d, true},
        {Variant::Preview, {0, 0, 7000, 4500}, 14, 2027y / January / 13d, true},
        {Variant::Wallpaper, {0, 0, 3690, 1860}, 8, 2026y / December / 13d, false},
    };
    const MeasuringFont measurer;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Name(c.variant) << ", box " << c.box.width << " x "
                                        << c.box.height << ", " << c.points << " pt");
        CalendarStyle style = DefaultStyle();
        style.points = c.points;
        // Black text makes every text's ink stand out alike.
        style.sunday = style.other = {0, 0, 0};
        const BoxTwips least = MinimumBoxSize(style, QImageSurface(QSize(1, 1), Qt::white));
        ASSERT_EQ(c.box.width >= least.width && c.box.height >= least.height, c.atLeastMinimum);
        const auto draw = [&](Surface& surface) {
            if (c.variant == Variant::Wallpaper) {
                DrawCalendar(surface, measurer, MetricsOf(c.box), style, c.today);
            } else {
                DrawCalendar2(surface, measurer, MetricsOf(c.box), style, c.today);
            }
        };
        QImageSurface whole = SurfaceFor(c.variant, c.box);
        LeaveOneOut all(whole, -1);
        draw(all);
        const QImage image = whole.image();
        const textfit::Rect edges = EdgesOf(c.variant, c.box);
        const QRect inside(0, 0, PixelFromTwips(edges.right), PixelFromTwips(edges.bottom));
        ASSERT_GE(all.texts.size(), 7u + 62u);
        std::vector<QRect> inks;
        for (std::size_t k = 0; k < all.texts.size(); ++k) {
            QImageSurface surface = SurfaceFor(c.variant, c.box);
            LeaveOneOut without(surface, static_cast<int>(k));
            draw(without);
            const QRect ink = InkDifference(image, surface.image());
            SCOPED_TRACE(all.texts[k]);
            ASSERT_FALSE(ink.isEmpty());
            for (std::size_t i = 0; i < inks.size(); ++i) {
                EXPECT_FALSE(ink.intersects(inks[i])) << "over " << all.texts[i];
            }
            inks.push_back(ink);
            if (!c.atLeastMinimum) {
                continue;
            }
            EXPECT_TRUE(inside.contains(ink)) << "past the edge";
            for (const textfit::Line& line : all.lines) {
                if (line.y1 == line.y2) {
                    const int row = PixelFromTwips(line.y1);
                    const bool along = ink.right() >= PixelFromTwips(std::min(line.x1, line.x2)) &&
                                       ink.left() < PixelFromTwips(std::max(line.x1, line.x2));
                    EXPECT_FALSE(along && ink.top() < row && ink.bottom() > row)
                        << "across the row line at " << row;
                } else {
                    const int column = PixelFromTwips(line.x1);
                    const bool along = ink.bottom() >= PixelFromTwips(std::min(line.y1, line.y2)) &&
                                       ink.top() < PixelFromTwips(std::max(line.y1, line.y2));
                    EXPECT_FALSE(along && ink.left() < column && ink.right() > column)
                        << "across the column line at " << column;
                }
            }
        }
    }
}

} // namespace
