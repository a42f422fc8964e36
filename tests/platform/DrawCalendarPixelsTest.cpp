// The whole wallpaper drawing on the real QImage surface, checked by its
// pixels: grid lines in the line colour at the pixel columns the layout
// puts them, today in green inside today's cell, Sundays in red in the
// Sunday column, and nothing of either anywhere else.
#include <QImage>
#include <gtest/gtest.h>

#include "platform/MeasuringFont.h"
#include "platform/QImageSurface.h"
#include "platform/TwipMapping.h"
#include "render/DrawCalendar.h"
#include "tests/support/DefaultStyle.h"

namespace {

using namespace std::chrono;

// A plain mid-grey picture, so every kind of ink stands out by its hue.
constexpr QRgb kGrey = qRgb(128, 128, 128);

enum class Ink { None, Green, Red, Blue, Other };

// Which ink a pixel carries: anti-aliased text lies between the grey and its
// colour, so the strongest component tells them apart.
Ink InkOf(QRgb pixel) {
    if (pixel == kGrey) {
        return Ink::None;
    }
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (g > 128 && r < 128 && b < 128) {
        return Ink::Green;
    }
    if (r > 128 && g < 128 && b < 128) {
        return Ink::Red;
    }
    if (b > 128 && r < 128 && g < 128) {
        return Ink::Blue;
    }
    return Ink::Other;
}

TEST(DrawCalendarPixels, LinesTodayAndSundaysLandWhereTheLayoutSays) {
    QImage picture(1680, 1050, QImage::Format_RGB32);
    picture.fill(kGrey);
    QImageSurface surface(picture);
    const MeasuringFont measurer;
    const CalendarStyle style = DefaultStyle(); // every setting at its fallback

    // May 2010 starts on a Saturday and needs six rows; the 14th is a Friday.
    const double X0 = 3360, Y0 = 0, W = 7000, H = 3210, SW = 6880, SH = 3090;
    DrawCalendar(surface, measurer, {X0, Y0, W, H, SW, SH}, style, 2010y / May / 14d);
    const QImage image = surface.image();

    const double CW = 983; // round(6880 / 7)
    const double CH = 482; // round((3090 - 200) / 6)
    // Column lines k = 1..6 at X0 + k CW, drawn in the line colour from the
    // top to the box's bottom (six rows).
    for (int k = 1; k <= 6; ++k) {
        const int x = PixelFromTwips(X0 + k * CW);
        for (const double y : {5.0, 1000.0, 3000.0}) {
            EXPECT_EQ(image.pixel(x, PixelFromTwips(y)), qRgb(182, 189, 210)) << "column " << k;
        }
    }
    // Row line r = 3 across the box.
    const int rowY = PixelFromTwips(Y0 + 200 + 3 * (H - 200) / 6);
    EXPECT_EQ(image.pixel(PixelFromTwips(X0 + 100), rowY), qRgb(182, 189, 210));

    // Today: index F - 2 + d = 7 - 2 + 14 = 19, column 5, week row 2.
    const QRect today(
        QPoint(PixelFromTwips(X0 + 5 * CW), PixelFromTwips(Y0 + 260 + 2 * CH)),
        QPoint(PixelFromTwips(X0 + 6 * CW) - 1, PixelFromTwips(Y0 + 260 + 3 * CH) - 1));
    const QRect sundayColumn(QPoint(PixelFromTwips(X0), 0),
                             QPoint(PixelFromTwips(X0 + CW) - 1, PixelFromTwips(Y0 + H)));
    int greenInside = 0, greenOutside = 0, redOutside = 0;
    int redInRow[6] = {};
    for (int y = 0; y < 260; ++y) {
        for (int x = 200; x < 760; ++x) {
            const Ink ink = InkOf(image.pixel(x, y));
            if (ink == Ink::Green) {
                (today.contains(x, y) ? greenInside : greenOutside) += 1;
            } else if (ink == Ink::Red) {
                if (!sundayColumn.contains(x, y)) {
                    ++redOutside;
                } else if (y * 15 >= 260) {
                    ++redInRow[std::min(5, int((y * 15 - 260) / CH))];
                }
            }
        }
    }
    EXPECT_GT(greenInside, 10);
    EXPECT_EQ(greenOutside, 0);
    EXPECT_EQ(redOutside, 0);
    // Sundays 2, 9, 16, 23 and 30 open rows 1 to 5; row 0 holds only the 1st.
    EXPECT_EQ(redInRow[0], 0);
    for (int row = 1; row <= 5; ++row) {
        EXPECT_GT(redInRow[row], 5) << "row " << row;
    }

    // Clearing brings back the bare picture.
    surface.Cls();
    EXPECT_EQ(surface.image(), picture);
}

} // namespace
