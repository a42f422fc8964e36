#pragma once

#include <optional>
#include <string_view>

#include "base/Screen.h"
#include "base/WallpaperFit.h"
#include "wallpaper/BoxPlacement.h"

// The part of the picture the desktop shows on a monitor, and keeping the
// calendar box inside it. Plain numbers: sizes and rectangles in whole
// pixels (of the picture, or of the monitor), the box in twips.

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// A rectangle of whole picture pixels: left and top included, left + width
// and top + height not.
struct PictureRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The pixels of a picture that a monitor of `screen` device pixels shows
// when the desktop fits the picture with `fit`. A pixel the fit cuts through
// (the cover crop of 1050 rows on 16:9 leaves 52.5 at the top) does not
// count: the rectangle is rounded inwards. Contain, Stretch and None show
// (or hide) the whole picture; Center and Tile show it at one picture pixel
// a device pixel, a picture smaller than the monitor whole. The spanning
// fits need the layout (SpannedPart); alone, a monitor shows all of it. A
// size that is not positive leaves the whole picture.
PictureRect VisiblePart(PixelSize picture, PixelSize screen, WallpaperFit fit);

// The pixels of a picture spanned over the bounding box of the layout's
// monitors (in logical units) that `screen`, one of them, shows: Span
// stretches the picture to the box, SpanContain fits it inside, centred,
// black around it (a monitor that shows only black keeps the whole
// picture: there is no better place). Rounded inwards like VisiblePart.
PictureRect SpannedPart(PixelSize picture, const Screen& screen, const ScreenLayout& layout,
                        WallpaperFit fit);

// The monitor the calendar is kept visible on: the one named `preferred`
// when the layout has it, else the primary one, else the first; none in an
// empty layout.
const Screen* RuleScreen(const ScreenLayout& layout, std::string_view preferred);

// VisiblePart (SpannedPart for the spanning fits) for RuleScreen of the
// layout; nothing when the layout is empty.
std::optional<PictureRect> VisiblePartOn(PixelSize picture, const ScreenLayout& layout,
                                         std::string_view preferred, WallpaperFit fit);

// A rectangle of picture pixels in twips, and back: the whole pixels whose
// 15-twip spans a box's edges fall in (PixelFromTwips), the far edges
// excluded. The two undo each other on whole pixels.
BoxTwips TwipsOf(const PictureRect& pixels);
PictureRect PixelsOf(const BoxTwips& box);

// The pixels the calendar drawn for the box may touch: its lines run from
// the box's left and top edges to its right and bottom ones, both ends
// drawn, so one pixel more to the right and below than PixelsOf.
PictureRect DrawnPixels(const BoxTwips& box);

// Where the edges of a box may lie for its calendar to stay in `area`, as a
// rectangle of twips: the right and bottom edges one pixel in.
BoxTwips ReachOf(const PictureRect& area);

// Whether the calendar drawn for the box lies wholly inside `area`.
bool LiesInside(const BoxTwips& box, const PictureRect& area);

// The box kept wholly inside `area`, by the rules the picture's edges follow
// (BoxOnPicture): a box that lies inside stays exactly as it is; else it is
// shrunk to the area where it is larger, then moved the least way in.
BoxTwips KeptInside(const BoxTwips& box, const PictureRect& area);
