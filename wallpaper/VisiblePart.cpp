#include "wallpaper/VisiblePart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

using Wide = std::int64_t;

// Floor and ceiling of a / b for b > 0.
Wide FloorDiv(Wide a, Wide b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
Wide CeilDiv(Wide a, Wide b) {
    return -FloorDiv(-a, b);
}

// The axis the cover crop cuts. The picture is `length` long on it and
// `across` on the other axis; the monitor `along` and `acrossScreen`. The
// other axis fills the monitor, so this one shows across * along /
// acrossScreen of the picture, centred: the exact span runs from
// (length * acrossScreen - across * along) / (2 * acrossScreen) to
// (length * acrossScreen + across * along) / (2 * acrossScreen), here
// rounded inwards. Returns the first pixel and the count.
std::pair<int, int> CoveredSpan(Wide length, Wide across, Wide along, Wide acrossScreen) {
    const Wide twice = 2 * acrossScreen;
    const Wide first = CeilDiv(length * acrossScreen - across * along, twice);
    const Wide last = FloorDiv(length * acrossScreen + across * along, twice);
    return {static_cast<int>(first), static_cast<int>(last - first)};
}

PictureRect Cover(PixelSize picture, PixelSize screen) {
    const Wide pw = picture.width;
    const Wide ph = picture.height;
    const Wide sw = screen.width;
    const Wide sh = screen.height;
    if (sw * ph >= sh * pw) {
        // The monitor is wider: the picture's width fills it, rows are cut.
        const auto [top, height] = CoveredSpan(ph, pw, sh, sw);
        return {0, top, picture.width, height};
    }
    const auto [left, width] = CoveredSpan(pw, ph, sw, sh);
    return {left, 0, width, picture.height};
}

// One axis at one picture pixel a device pixel, centred.
std::pair<int, int> CentredSpan(int length, int shown) {
    if (length <= shown) {
        return {0, length};
    }
    const Wide first = CeilDiv(Wide{length} - shown, 2);
    const Wide last = FloorDiv(Wide{length} + shown, 2);
    return {static_cast<int>(first), static_cast<int>(last - first)};
}

} // namespace

PictureRect VisiblePart(PixelSize picture, PixelSize screen, WallpaperFit fit) {
    const PictureRect whole{0, 0, std::max(0, picture.width), std::max(0, picture.height)};
    if (picture.width <= 0 || picture.height <= 0 || screen.width <= 0 || screen.height <= 0) {
        return whole;
    }
    switch (fit) {
    case WallpaperFit::Cover:
        return Cover(picture, screen);
    case WallpaperFit::Center: {
        const auto [left, width] = CentredSpan(picture.width, screen.width);
        const auto [top, height] = CentredSpan(picture.height, screen.height);
        return {left, top, width, height};
    }
    case WallpaperFit::Tile:
        return {0, 0, std::min(picture.width, screen.width),
                std::min(picture.height, screen.height)};
    case WallpaperFit::Contain:
    case WallpaperFit::Stretch:
    case WallpaperFit::Span:
    case WallpaperFit::SpanContain:
    case WallpaperFit::None:
        break;
    }
    return whole;
}

PictureRect SpannedPart(PixelSize picture, const Screen& screen, const ScreenLayout& layout,
                        WallpaperFit fit) {
    const PictureRect whole{0, 0, std::max(0, picture.width), std::max(0, picture.height)};
    if (layout.empty() || picture.width <= 0 || picture.height <= 0) {
        return whole;
    }
    Wide left = layout.front().x;
    Wide top = layout.front().y;
    Wide right = left + layout.front().width;
    Wide bottom = top + layout.front().height;
    for (const Screen& each : layout) {
        left = std::min<Wide>(left, each.x);
        top = std::min<Wide>(top, each.y);
        right = std::max<Wide>(right, Wide{each.x} + each.width);
        bottom = std::max<Wide>(bottom, Wide{each.y} + each.height);
    }
    const double boxWidth = static_cast<double>(right - left);
    const double boxHeight = static_cast<double>(bottom - top);
    if (boxWidth <= 0 || boxHeight <= 0) {
        return whole;
    }
    // Picture pixels per logical unit on each axis, and where the picture's
    // corner lies in the box.
    double perX = picture.width / boxWidth;
    double perY = picture.height / boxHeight;
    double originX = 0;
    double originY = 0;
    if (fit == WallpaperFit::SpanContain) {
        const double scale = std::min(boxWidth / picture.width, boxHeight / picture.height);
        perX = perY = 1 / scale;
        originX = (boxWidth - picture.width * scale) / 2;
        originY = (boxHeight - picture.height * scale) / 2;
    }
    // Inwards, with room for the rounding of an exact edge.
    constexpr double kSlack = 1e-9;
    const auto first = [](double at, int length) {
        return static_cast<int>(std::clamp(std::ceil(at - kSlack), 0.0, double(length)));
    };
    const auto last = [](double at, int length) {
        return static_cast<int>(std::clamp(std::floor(at + kSlack), 0.0, double(length)));
    };
    const double x = static_cast<double>(screen.x - left) - originX;
    const double y = static_cast<double>(screen.y - top) - originY;
    const int x0 = first(x * perX, picture.width);
    const int x1 = last((x + screen.width) * perX, picture.width);
    const int y0 = first(y * perY, picture.height);
    const int y1 = last((y + screen.height) * perY, picture.height);
    if (x1 <= x0 || y1 <= y0) {
        return whole;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

const Screen* RuleScreen(const ScreenLayout& layout, std::string_view preferred) {
    if (layout.empty()) {
        return nullptr;
    }
    if (!preferred.empty()) {
        for (const Screen& screen : layout) {
            if (screen.name == preferred) {
                return &screen;
            }
        }
    }
    for (const Screen& screen : layout) {
        if (screen.primary) {
            return &screen;
        }
    }
    return &layout.front();
}

std::optional<PictureRect> VisiblePartOn(PixelSize picture, const ScreenLayout& layout,
                                         std::string_view preferred, WallpaperFit fit) {
    const Screen* screen = RuleScreen(layout, preferred);
    if (screen == nullptr) {
        return std::nullopt;
    }
    if (fit == WallpaperFit::Span || fit == WallpaperFit::SpanContain) {
        return SpannedPart(picture, *screen, layout, fit);
    }
    return VisiblePart(picture, {screen->physicalWidth, screen->physicalHeight}, fit);
}

BoxTwips TwipsOf(const PictureRect& pixels) {
    return {TwipsFromPixels(pixels.left), TwipsFromPixels(pixels.top),
            TwipsFromPixels(pixels.width), TwipsFromPixels(pixels.height)};
}

PictureRect PixelsOf(const BoxTwips& box) {
    const int left = PixelFromTwips(box.left);
    const int top = PixelFromTwips(box.top);
    return {left, top, PixelFromTwips(box.left + box.width) - left,
            PixelFromTwips(box.top + box.height) - top};
}

PictureRect DrawnPixels(const BoxTwips& box) {
    PictureRect pixels = PixelsOf(box);
    ++pixels.width;
    ++pixels.height;
    return pixels;
}

BoxTwips ReachOf(const PictureRect& area) {
    return TwipsOf(
        {area.left, area.top, std::max(0, area.width - 1), std::max(0, area.height - 1)});
}

bool LiesInside(const BoxTwips& box, const PictureRect& area) {
    const PictureRect pixels = DrawnPixels(box);
    return pixels.left >= area.left && pixels.top >= area.top && pixels.right() <= area.right() &&
           pixels.bottom() <= area.bottom();
}

BoxTwips KeptInside(const BoxTwips& box, const PictureRect& area) {
    if (LiesInside(box, area)) {
        return box;
    }
    const BoxTwips reach = ReachOf(area);
    BoxTwips kept = box;
    kept.width = std::min(box.width, reach.width);
    kept.height = std::min(box.height, reach.height);
    kept.left = std::clamp(box.left, reach.left, reach.left + reach.width - kept.width);
    kept.top = std::clamp(box.top, reach.top, reach.top + reach.height - kept.height);
    return kept;
}
