#include "platform/QImageSurface.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "platform/TwipMapping.h"
#include "tests/platform/DrawingTestMain.h"
#include "tests/support/TestImages.h"

using namespace Qt::StringLiterals;

namespace {

constexpr Colour kRed{255, 0, 0};
const QColor kPaper(10, 20, 30);

QImageSurface PaperSurface(int width = 200, int height = 120) {
    return QImageSurface(QSize(width, height), kPaper);
}

// Every changed pixel is the paper blended towards pure red: red can only
// grow, green and blue only shrink. A background fill or a wrong colour
// breaks this.
bool OnlyRedInkOnPaper(const QImage& before, const QImage& after) {
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const QRgb was = before.pixel(x, y);
            const QRgb is = after.pixel(x, y);
            if (was == is) {
                continue;
            }
            if (qRed(is) < qRed(was) || qGreen(is) > qGreen(was) || qBlue(is) > qBlue(was)) {
                return false;
            }
        }
    }
    return true;
}

TEST(TwipMapping, PixelHoldingATwipPosition) {
    struct Row {
        double twips;
        int pixel;
    };
    // 15 twips per pixel at 96 DPI; a pixel owns [15 p, 15 p + 15).
    const Row rows[] = {
        {0, 0},
        {14.99, 0},
        {15, 1},
        {3360, 224},
        {3374.9, 224},
        {3359.999999999, 224},
        {3359.9, 223},
        {-0.5, -1},
        {-15, -1},
        {-15.5, -2},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(PixelFromTwips(row.twips), row.pixel) << row.twips;
    }
    EXPECT_EQ(PixelFromTwips(1e300), 1 << 24);
    EXPECT_EQ(PixelFromTwips(-std::numeric_limits<double>::infinity()), -(1 << 24));
}

TEST(QImageSurface, Is96DpiBeforeAndAfterTheApplicationExists) {
    EXPECT_EQ(gPreAppDpi.pictureX, kDotsPerMeter96Dpi);
    EXPECT_EQ(gPreAppDpi.pictureY, kDotsPerMeter96Dpi);
    EXPECT_EQ(gPreAppDpi.blankX, kDotsPerMeter96Dpi);
    EXPECT_EQ(gPreAppDpi.blankY, kDotsPerMeter96Dpi);

    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.setDotsPerMeterX(2835); // 72 DPI, as some files say
    picture.setDotsPerMeterY(2835);
    const QImageSurface fromPicture(picture);
    EXPECT_EQ(fromPicture.image().dotsPerMeterX(), kDotsPerMeter96Dpi);
    EXPECT_EQ(fromPicture.image().dotsPerMeterY(), kDotsPerMeter96Dpi);
    EXPECT_EQ(QImageSurface::Blank(QSize(3, 3), Qt::white).dotsPerMeterX(), kDotsPerMeter96Dpi);
}

TEST(QImageSurface, TakesThePictureSizeInPixelsAndTwips) {
    const QImageSurface surface(PatternPicture(168, 105));
    EXPECT_EQ(surface.sizeInPixels(), QSize(168, 105));
    EXPECT_DOUBLE_EQ(surface.widthTwips(), 2520);
    EXPECT_DOUBLE_EQ(surface.heightTwips(), 1575);
    EXPECT_EQ(surface.image().format(), QImage::Format_RGB32);
}

TEST(QImageSurface, LinesLeaveOutTheirRightOrBottomEndPixel) {
    struct Row {
        const char* what;
        double x1, y1, x2, y2;
        QRect pixels; // what the line covers
    };
    const Row rows[] = {
        {"column line at 3360 twips", 3360, 0, 3360, 150, QRect(224, 0, 1, 10)},
        {"fraction inside pixel 224", 3370.5, 15, 3370.5, 45, QRect(224, 1, 1, 2)},
        {"row line", 0, 3000, 1500, 3000, QRect(0, 200, 100, 1)},
        {"drawn leftwards, same pixels", 1500, 3000, 0, 3000, QRect(0, 200, 100, 1)},
    };
    for (const Row& row : rows) {
        QImageSurface surface = PaperSurface(260, 220);
        surface.SetForeColor(kRed);
        surface.Line(row.x1, row.y1, row.x2, row.y2);
        const ImageDifference diff = Difference(surface.picture(), surface.image());
        EXPECT_EQ(diff.bounds, row.pixels) << row.what;
        EXPECT_EQ(diff.count, row.pixels.width() * row.pixels.height()) << row.what;
        EXPECT_EQ(surface.image().pixel(row.pixels.topLeft()), qRgb(255, 0, 0)) << row.what;
    }
}

TEST(QImageSurface, LineOfNoPixelsDrawsNothingAndOutsideLinesAreClipped) {
    QImageSurface surface = PaperSurface();
    surface.Line(150, 150, 160, 164); // both ends in pixel (10, 10)
    surface.Line(-1e9, -30, 1e9, -30);
    EXPECT_EQ(surface.image(), surface.picture());
}

TEST(QImageSurface, ColourComponentsAreClampedToAByte) {
    QImageSurface surface = PaperSurface();
    surface.SetForeColor({300, -5, 128});
    surface.Line(0, 0, 0, 30);
    EXPECT_EQ(surface.image().pixel(0, 0), qRgb(255, 0, 128));
}

TEST(QImageSurface, ClsShowsTheBarePictureAgainWithoutCopyingIt) {
    QImageSurface surface(PatternPicture(120, 80));
    const QImage bare = surface.picture();
    surface.SetForeColor(kRed);
    surface.Line(0, 300, 1800, 300);
    surface.SetCurrentX(150);
    surface.SetCurrentY(450);
    surface.Print("正月");
    ASSERT_NE(surface.image(), bare);
    EXPECT_EQ(surface.picture(), bare) << "drawing leaked into the base picture";

    surface.Cls();
    EXPECT_EQ(surface.image(), bare);
    EXPECT_EQ(surface.image().constBits(), surface.picture().constBits());
    EXPECT_EQ(surface.CurrentX(), 0);
    EXPECT_EQ(surface.CurrentY(), 0);

    // Drawing again after clearing still leaves the base alone.
    surface.Line(0, 600, 1800, 600);
    EXPECT_EQ(surface.picture(), bare);
}

TEST(QImageSurface, AHandedOutImageDoesNotChangeWithLaterDrawing) {
    QImageSurface surface = PaperSurface();
    surface.SetForeColor(kRed);
    surface.Line(0, 0, 300, 0);
    const QImage snapshot = surface.image();
    const QImage expected = snapshot.copy();
    surface.Line(0, 150, 300, 150);
    EXPECT_EQ(snapshot, expected);
    EXPECT_NE(surface.image(), expected);
}

TEST(QImageSurface, SetPictureReplacesTheBaseAndDropsTheDrawing) {
    QImageSurface surface = PaperSurface();
    surface.SetFontSize(20);
    surface.Line(0, 0, 300, 0);
    surface.SetCurrentY(90);
    surface.SetPicture(QImageSurface::Blank(QSize(30, 20), Qt::white));
    EXPECT_EQ(surface.sizeInPixels(), QSize(30, 20));
    EXPECT_EQ(surface.image(), surface.picture());
    EXPECT_EQ(surface.CurrentY(), 90);
    EXPECT_EQ(surface.CurrentFont().pointSizeF(), 20);
}

TEST(QImageSurface, StartsInTheBoxDesignFont) {
    QImageSurface surface = PaperSurface();
    const QFont font = surface.CurrentFont();
    EXPECT_EQ(font.family(), u"宋体"_s);
    EXPECT_EQ(font.pointSizeF(), 12);
    EXPECT_FALSE(font.bold());

    // ... in black.
    surface.Print("十");
    const QImage image = surface.image();
    const ImageDifference diff = Difference(surface.picture(), image);
    ASSERT_GT(diff.count, 0);
    for (int y = diff.bounds.top(); y <= diff.bounds.bottom(); ++y) {
        for (int x = diff.bounds.left(); x <= diff.bounds.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            EXPECT_LE(qRed(pixel), qRed(kPaper.rgb()));
            EXPECT_LE(qGreen(pixel), qGreen(kPaper.rgb()));
            EXPECT_LE(qBlue(pixel), qBlue(kPaper.rgb()));
        }
    }
}

TEST(QImageSurface, TextIsDrawnInItsColourInsideItsCellOnly) {
    QImageSurface surface = PaperSurface(300, 160);
    surface.SetFontName("宋体");
    surface.SetFontSize(24);
    surface.SetFontBold(true);
    surface.SetForeColor(kRed);
    surface.SetCurrentX(1500); // pixel 100
    surface.SetCurrentY(750);  // pixel 50
    surface.Print("廿九");

    const QFont font = surface.CurrentFont();
    const QFontMetrics metrics(font, &surface.image());
    const QRect cell(100, 50, metrics.horizontalAdvance(u"廿九"_s),
                     static_cast<int>(surface.LineHeightTwips() / kTwipsPerPixel));
    const QImage image = surface.image();
    const ImageDifference diff = Difference(surface.picture(), image);
    ASSERT_GT(diff.count, 0);
    EXPECT_TRUE(cell.contains(diff.bounds)) << "ink outside the text cell";
    EXPECT_LT(diff.count, cell.width() * cell.height() / 2) << "background filled";
    EXPECT_TRUE(OnlyRedInkOnPaper(surface.picture(), image));
    // The strokes of a bold 24-point glyph are several pixels wide: their
    // middles carry the drawing colour itself.
    bool fullColour = false;
    for (int y = cell.top(); y <= cell.bottom() && !fullColour; ++y) {
        for (int x = cell.left(); x <= cell.right() && !fullColour; ++x) {
            fullColour = image.pixel(x, y) == qRgb(255, 0, 0);
        }
    }
    EXPECT_TRUE(fullColour);
}

TEST(QImageSurface, PointsAreMeasuredAt96Dpi) {
    // "十" is about as tall as the em square. A 12-point em is 16 pixels at
    // 96 DPI; at 72 DPI it would be 12.
    QImageSurface surface(QSize(60, 60), Qt::white);
    surface.Print("十");
    const ImageDifference diff = Difference(surface.picture(), surface.image());
    EXPECT_GE(diff.bounds.height(), 13);
    EXPECT_LE(diff.bounds.height(), 16);
}

TEST(QImageSurface, PrintMovesToTheStartOfTheNextLine) {
    QImageSurface surface = PaperSurface(200, 200);
    surface.SetForeColor(kRed);
    surface.SetFontSize(12);
    const double lineHeight = surface.LineHeightTwips();
    // Whole pixels, about 1.2 to 1.6 em of a 16-pixel em.
    EXPECT_EQ(std::fmod(lineHeight, kTwipsPerPixel), 0);
    EXPECT_GE(lineHeight / kTwipsPerPixel, 18);
    EXPECT_LE(lineHeight / kTwipsPerPixel, 26);

    surface.SetCurrentX(300);
    surface.SetCurrentY(600);
    surface.Print("三十");
    EXPECT_EQ(surface.CurrentX(), 0);
    EXPECT_EQ(surface.CurrentY(), 600 + lineHeight);
    const QImage firstLine = surface.image();

    surface.SetCurrentX(300);
    surface.Print("三十");
    EXPECT_EQ(surface.CurrentY(), 600 + 2 * lineHeight);

    // The two lines stack without overlapping, each within its own line.
    const int linePixels = static_cast<int>(lineHeight / kTwipsPerPixel);
    const ImageDifference first = Difference(surface.picture(), firstLine);
    const ImageDifference second = Difference(firstLine, surface.image());
    EXPECT_GE(first.bounds.top(), 40);
    EXPECT_LT(first.bounds.bottom(), 40 + linePixels);
    EXPECT_GE(second.bounds.top(), 40 + linePixels);
    EXPECT_LT(second.bounds.bottom(), 40 + 2 * linePixels);
    EXPECT_EQ(second.bounds.translated(0, -linePixels), first.bounds);

    // An empty text draws nothing but still moves down.
    surface.Print("");
    EXPECT_EQ(surface.CurrentY(), 600 + 3 * lineHeight);
}

TEST(QImageSurface, BoldReachesTheDrawing) {
    int ink[2] = {};
    for (int bold = 0; bold < 2; ++bold) {
        QImageSurface surface(QSize(120, 40), Qt::white);
        surface.SetFontBold(bold == 1);
        surface.Print("初十 28");
        ink[bold] = Difference(surface.picture(), surface.image()).count;
    }
    EXPECT_GT(ink[1], ink[0]);
}

TEST(QImageSurface, UnusableFontSizesAreClamped) {
    struct Row {
        double asked;
        double used;
    };
    const Row rows[] = {
        {0, 1}, {-8, 1}, {std::nan(""), 1}, {0.5, 1}, {8, 8}, {10.5, 10.5}, {1e9, 400},
    };
    for (const Row& row : rows) {
        QImageSurface surface(QSize(20, 20), Qt::white);
        surface.SetFontSize(row.asked);
        EXPECT_EQ(surface.CurrentFont().pointSizeF(), row.used) << row.asked;
        surface.Print("正");
        EXPECT_GT(surface.CurrentY(), 0) << row.asked;
    }
}

// Where black text on white leaves ink: pixels it covers at least a quarter
// of (fainter antialiasing fringes do not count).
QRect InkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) <= 191) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// Measure tells what Print then does: the line it moves down by, the advance
// width, where the visible characters start and end, and an ink band that
// holds the ink of the numbers, labels and Chinese captions, in the
// typefaces the calendar is drawn in, the design's (a Song face), a sans
// one and a Latin one whose Chinese glyphs come from a fallback.
TEST(QImageSurface, MeasureHoldsWhatPrintDraws) {
    const char* const texts[] = {" 28 ", "1", "十一月", "廿四", "正月", "初九", "三十",
                                 "一", "休", "班", "国庆节", "Wed"};
    for (const char* family : {"宋体", "Noto Sans CJK SC", "DejaVu Sans"}) {
        for (const double points : {6.0, 7.5, 8.0, 12.0, 24.0, 48.0}) {
            for (const bool bold : {false, true}) {
                const FontState font{family, points, bold};
                for (const char* text : texts) {
                    SCOPED_TRACE(testing::Message() << family << ' ' << points << " pt"
                                                    << (bold ? " bold " : " ") << text);
                    QImageSurface surface(QSize(400, 200), Qt::white);
                    surface.SetFontName(family);
                    surface.SetFontSize(points);
                    surface.SetFontBold(bold);
                    const TextMetrics m = surface.Measure(font, text);
                    EXPECT_EQ(std::fmod(m.lineHeight, kTwipsPerPixel), 0);
                    EXPECT_EQ(std::fmod(m.inkTop, kTwipsPerPixel), 0);
                    EXPECT_EQ(std::fmod(m.inkBottom, kTwipsPerPixel), 0);
                    EXPECT_DOUBLE_EQ(m.width, surface.PrintWidth(text));
                    surface.SetCurrentX(300); // pixel 20
                    surface.SetCurrentY(450); // pixel 30
                    surface.Print(text);
                    EXPECT_EQ(surface.CurrentY(), 450 + m.lineHeight);
                    const QRect ink = InkBounds(surface.image());
                    ASSERT_FALSE(ink.isEmpty());
                    EXPECT_GE(ink.top(), 30 + m.inkTop / kTwipsPerPixel);
                    EXPECT_LT(ink.bottom(), 30 + m.inkBottom / kTwipsPerPixel);
                    // Side bearings put ink up to a pixel outside the advance.
                    EXPECT_GE(ink.left() + 1, 20 + m.visibleLeft / kTwipsPerPixel);
                    EXPECT_LE(ink.right(), 20 + m.visibleRight / kTwipsPerPixel + 1);
                }
            }
        }
    }
    // The font asked about, not the one set: a larger size gives more.
    QImageSurface surface(QSize(10, 10), Qt::white);
    const TextMetrics small = surface.Measure({"宋体", 8, false}, "初一");
    const TextMetrics large = surface.Measure({"宋体", 16, false}, "初一");
    EXPECT_GT(large.width, 1.9 * small.width);
    EXPECT_GT(large.lineHeight, small.lineHeight);
    EXPECT_EQ(surface.FontName(), "宋体");
}

// An outline goes around every glyph in its colour, as wide as asked, under
// the glyph; lines get none, and a width of 0 turns it off.
TEST(QImageSurface, TextOutlineSurroundsTheGlyphs) {
    const auto draw = [](double width) {
        QImageSurface surface(QSize(120, 60), Qt::black);
        surface.SetFontSize(16);
        surface.SetForeColor({0, 0, 255});
        surface.SetTextOutline({255, 255, 255}, width);
        surface.SetCurrentX(150);
        surface.SetCurrentY(150);
        surface.Print("十五");
        surface.Line(0, 825, 1800, 825); // pixel row 55
        return surface.image();
    };
    const auto whiteish = [](const QImage& image, int rows) {
        int count = 0;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                count += qRed(p) > 200 && qGreen(p) > 200 ? 1 : 0;
            }
        }
        return count;
    };
    const QImage plain = draw(0);
    const QImage thin = draw(15);
    const QImage thick = draw(45);
    EXPECT_EQ(whiteish(plain, 50), 0);
    EXPECT_GT(whiteish(thin, 50), 20);
    EXPECT_GT(whiteish(thick, 50), 2 * whiteish(thin, 50));
    // The glyph itself stays blue on top: its strokes' middles.
    int blue = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < thin.width(); ++x) {
            blue += thin.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 10);
    // The line carries no outline: the rows beside it stay black.
    for (int x = 0; x < 110; ++x) {
        EXPECT_EQ(thin.pixel(x, 54), qRgb(0, 0, 0)) << x;
        EXPECT_EQ(thin.pixel(x, 56), qRgb(0, 0, 0)) << x;
    }
}

// A rounded rectangle blends its colour over the picture at its opacity,
// covers the pixels from its left and top up to its right and bottom, and
// leaves its corners partly uncovered.
TEST(QImageSurface, RoundedRectangleBlendsOverThePicture) {
    QImageSurface surface(QSize(100, 80), Qt::black);
    surface.FillRoundedRect(150, 300, 1200, 600, 120, {255, 255, 255}, 0.6); // 10,20 80x40 px
    const QImage image = surface.image();
    EXPECT_EQ(image.pixel(50, 40), qRgb(153, 153, 153));
    EXPECT_EQ(image.pixel(9, 40), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(90, 40), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(50, 19), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(50, 60), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(10, 40), qRgb(153, 153, 153));
    EXPECT_EQ(image.pixel(89, 59), qRgb(0, 0, 0)); // the round corner
    EXPECT_LT(qRed(image.pixel(11, 21)), 153);
    // Opacity 0, NaN or an empty rectangle draws nothing; beyond 1 is 1.
    for (const double opacity : {0.0, std::nan("")}) {
        QImageSurface none(QSize(20, 20), Qt::black);
        none.FillRoundedRect(0, 0, 300, 300, 0, {255, 255, 255}, opacity);
        EXPECT_EQ(Difference(none.picture(), none.image()).count, 0);
    }
    QImageSurface full(QSize(20, 20), Qt::black);
    full.FillRoundedRect(0, 0, 300, 300, 0, {255, 255, 255}, 7);
    EXPECT_EQ(full.image().pixel(10, 10), qRgb(255, 255, 255));
    full.FillRoundedRect(45, 45, 0, 100, 0, {255, 0, 0}, 1);
    EXPECT_EQ(full.image().pixel(3, 5), qRgb(255, 255, 255));
}

TEST(QImageSurface, AnEmptyPictureTakesEveryCallWithoutDrawing) {
    QImageSurface surface{QImage()};
    EXPECT_EQ(surface.sizeInPixels(), QSize(0, 0));
    surface.Line(0, 0, 150, 150);
    surface.Print("正月");
    EXPECT_GT(surface.CurrentY(), 0);
    surface.Cls();
    EXPECT_TRUE(surface.image().isNull());
}

} // namespace
