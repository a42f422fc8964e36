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
