#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "render/BoxMetrics.h"
#include "render/Contrast.h"

// The pixels of a picture under the calendar box, copied out as plain RGB
// bytes for the contrast measures (render/Contrast.h), which know no Qt.
// The box goes to pixels the way the wallpaper drawing takes it (TwipMapping:
// from the pixel holding its left or top edge up to, not including, the one
// holding its right or bottom edge); only the part on the picture is kept.
class PicturePixels {
public:
    PicturePixels(const QImage& picture, const BoxMetrics& box);

    // Empty when the box does not reach onto the picture.
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    RgbView View() const;

private:
    std::vector<std::uint8_t> rgb_;
    int width_ = 0;
    int height_ = 0;
    int left_ = 0;
    int top_ = 0;
};
