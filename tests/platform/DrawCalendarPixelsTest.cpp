// The whole wallpaper drawing on the real QImage surface, checked by its
// pixels: grid lines in the line colour at the pixel columns the layout
// puts them, today in green inside today's cell, Sundays in red in the
// Sunday column, and nothing of either anywhere else; rest marks in the
// corners of their days, festival names clear of the lines.
#include <QImage>
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/RestDays.h"
#include "platform/MeasuringFont.h"
#include "platform/QImageSurface.h"
#include "platform/TwipMapping.h"
#include "render/DrawCalendar.h"
#include "tests/support/DefaultStyle.h"
#include "wallpaper/BoxPlacement.h"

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

// The same box as above: CW = 983, row lines (3210 - 200) / 6 apart.
constexpr double kX0 = 3360, kCW = 983, kRowLinePitch = (3210.0 - 200) / 6;
const BoxMetrics kBox{kX0, 0, 7000, 3210, 6880, 3090};

// Inks in the top right corner of a day's cell, where its rest mark goes.
std::map<Ink, int> CornerInk(const QImage& image, int column, int row) {
    const double right = kX0 + (column + 1) * kCW;
    const double top = 200 + row * kRowLinePitch;
    std::map<Ink, int> inks;
    for (int y = PixelFromTwips(top) + 1; y < PixelFromTwips(top + 200); ++y) {
        for (int x = PixelFromTwips(right - 250); x < PixelFromTwips(right) - 1; ++x) {
            ++inks[InkOf(image.pixel(x, y))];
        }
    }
    return inks;
}

TEST(DrawCalendarPixels, RestMarksInTheCornersOfTheirDays) {
    // 国务院办公厅关于2024年部分节假日安排的通知: 10-1 to 10-7 off, Sunday 9-29
    // and Saturday 10-12 worked. October 2024 begins on a Tuesday.
    QImage picture(1680, 1050, QImage::Format_RGB32);
    picture.fill(kGrey);
    const MeasuringFont measurer;
    CalendarStyle style = DefaultStyle(); // Sundays red, other days blue
    style.restDays = std::make_shared<const RestDays>();

    QImageSurface surface(picture);
    DrawCalendar(surface, measurer, kBox, style, 2024y / October / 31d);
    const QImage marked = surface.image();
    struct Case {
        int day;
        Ink mark; // Ink::None: no mark
    };
    const Case cases[] = {
        {1, Ink::Red},  {6, Ink::Red},  {7, Ink::Red},   {12, Ink::Blue},
        {8, Ink::None}, {9, Ink::None}, {13, Ink::None}, {21, Ink::None},
    };
    for (const Case& c : cases) {
        const int cell = 2 + c.day - 1;
        const std::map<Ink, int> inks = CornerInk(marked, cell % 7, cell / 7);
        const auto count = [&inks](Ink ink) { return inks.count(ink) ? inks.at(ink) : 0; };
        SCOPED_TRACE(c.day);
        EXPECT_GT(count(c.mark), c.mark == Ink::None ? -1 : 8);
        for (const Ink other : {Ink::Red, Ink::Blue, Ink::Green}) {
            if (other != c.mark) {
                EXPECT_EQ(count(other), 0);
            }
        }
    }

    // Without the schedule the corners stay bare.
    QImageSurface plain(picture);
    DrawCalendar(plain, measurer, kBox, DefaultStyle(), 2024y / October / 31d);
    for (int day = 1; day <= 31; ++day) {
        const int cell = 2 + day - 1;
        const std::map<Ink, int> inks = CornerInk(plain.image(), cell % 7, cell / 7);
        EXPECT_EQ(inks.count(Ink::Red) + inks.count(Ink::Blue), 0u) << day;
    }
}

TEST(DrawCalendarPixels, FestivalNamesKeepOffTheColumnLines) {
    // A narrow box and a month of long names (国庆节假日, 国际减轻自然灾害日,
    // 国际盲人节(白手杖日) ...): no text ink right beside a column line.
    QImage picture(1680, 1050, QImage::Format_RGB32);
    picture.fill(kGrey);
    const MeasuringFont measurer;
    CalendarStyle style = DefaultStyle();
    style.festivals = true;
    style.restDays = std::make_shared<const RestDays>();
    const double W = 4200, SW = 4140, CW = 591; // round(4140 / 7)
    QImageSurface surface(picture);
    DrawCalendar(surface, measurer, {kX0, 0, W, 3210, SW, 3090}, style, 2024y / October / 31d);
    const QImage image = surface.image();
    int touching = 0;
    for (int k = 1; k <= 6; ++k) {
        const int line = PixelFromTwips(kX0 + k * CW);
        for (int y = PixelFromTwips(260); y < PixelFromTwips(3210); ++y) {
            for (const int x : {line - 1, line + 1}) {
                const Ink ink = InkOf(image.pixel(x, y));
                touching += (ink == Ink::Red || ink == Ink::Blue || ink == Ink::Green) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(touching, 0);
}

} // namespace

namespace {

// On a black picture, in both drawings: the backdrop (60 % white behind the
// default blue and red) covers the box and nothing outside it, with its
// corners rounded off; the halo puts white around the blue texts. Neither
// shows without its setting.
TEST(DrawCalendarPixels, BackdropAndHaloOnTheRealSurface) {
    const BoxTwips box{900, 600, 7000, 3210};
    const BoxMetrics metrics = MetricsOf(box);
    const QRect inBox(60, 40, PixelFromTwips(box.width), PixelFromTwips(box.height));
    const MeasuringFont measurer;
    struct Counts {
        int panel = 0;   // exactly the blended panel colour
        int outside = 0; // anything but black outside the box (its bottom line)
        int white = 0;   // white or nearly: halo
        QRgb corner = 0;
    };
    const auto draw = [&](bool wallpaper, const CalendarStyle& style) {
        Counts counts;
        QImage image;
        QRect area = inBox;
        if (wallpaper) {
            QImageSurface surface(QSize(600, 300), Qt::black);
            DrawCalendar(surface, measurer, metrics, style, 2010y / May / 14d);
            image = surface.image();
        } else {
            const QSize inner(PixelFromTwips(metrics.innerWidth), PixelFromTwips(metrics.innerHeight));
            QImageSurface surface(inner, Qt::black);
            DrawCalendar2(surface, measurer, metrics, style, 2010y / May / 14d);
            image = surface.image();
            area = QRect(QPoint(0, 0), inner);
        }
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (!area.contains(x, y)) {
                    counts.outside += pixel != qRgb(0, 0, 0) ? 1 : 0;
                    continue;
                }
                counts.panel += pixel == qRgb(153, 153, 153) ? 1 : 0;
                counts.white += qRed(pixel) > 230 && qGreen(pixel) > 230 && qBlue(pixel) > 230;
            }
        }
        counts.corner = image.pixel(area.topLeft());
        return counts;
    };
    for (const bool wallpaper : {true, false}) {
        SCOPED_TRACE(wallpaper ? "wallpaper" : "preview");
        CalendarStyle style = DefaultStyle();
        const Counts plain = draw(wallpaper, style);
        EXPECT_EQ(plain.panel, 0);
        EXPECT_EQ(plain.white, 0);

        style.backdrop = 60;
        const Counts backdrop = draw(wallpaper, style);
        const int area = wallpaper ? inBox.width() * inBox.height()
                                   : PixelFromTwips(metrics.innerWidth) *
                                         PixelFromTwips(metrics.innerHeight);
        EXPECT_GT(backdrop.panel, area / 2);
        EXPECT_EQ(backdrop.outside, plain.outside);
        EXPECT_LT(qRed(backdrop.corner), 100) << "corner not rounded";
        EXPECT_EQ(backdrop.white, 0);

        style.backdrop = 0;
        style.halo = true;
        const Counts halo = draw(wallpaper, style);
        EXPECT_LT(halo.panel, area / 100); // a few edge pixels of the halo
        EXPECT_GT(halo.white, 300);
        EXPECT_EQ(halo.outside, plain.outside);
    }
}

} // namespace
