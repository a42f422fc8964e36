#include "app/BoxOnPicture.h"

#include <algorithm>

#include "wallpaper/WallpaperFile.h"

namespace {

// The box's size, no larger than the picture.
BoxTwips ShrunkTo(BoxTwips box, double width, double height) {
    box.width = std::min(box.width, width);
    box.height = std::min(box.height, height);
    return box;
}

} // namespace

bool BoxLiesOnPicture(const BoxTwips& box, QSize picturePixels) {
    return box.left >= 0 && box.top >= 0 &&
           box.left + box.width <= picturePixels.width() * kTwipsPerPixel &&
           box.top + box.height <= picturePixels.height() * kTwipsPerPixel;
}

BoxTwips PlaceOnNewPicture(const BoxTwips& box, double left, QSize picturePixels) {
    const BoxTwips rule{left, kTwipsPerPixel, box.width, box.height};
    if (BoxLiesOnPicture(rule, picturePixels)) {
        return rule;
    }
    const double width = picturePixels.width() * kTwipsPerPixel;
    const double height = picturePixels.height() * kTwipsPerPixel;
    BoxTwips corner = ShrunkTo(box, width, height);
    corner.left = std::max(0.0, width - corner.width);
    corner.top = std::clamp(height - corner.height, 0.0, kTwipsPerPixel);
    return corner;
}

BoxTwips BroughtOntoPicture(const BoxTwips& box, QSize picturePixels) {
    if (BoxOverlapsPicture(box, picturePixels)) {
        return box;
    }
    const double width = picturePixels.width() * kTwipsPerPixel;
    const double height = picturePixels.height() * kTwipsPerPixel;
    BoxTwips back = ShrunkTo(box, width, height);
    back.left = std::clamp(box.left, 0.0, std::max(0.0, width - back.width));
    back.top = std::clamp(box.top, 0.0, std::max(0.0, height - back.height));
    return back;
}
