#include "platform/PicturePixels.h"

#include <algorithm>
#include <cstring>

#include "platform/TwipMapping.h"

PicturePixels::PicturePixels(const QImage& picture, const BoxMetrics& box) {
    const QRect onPicture =
        QRect(QPoint(PixelFromTwips(box.left), PixelFromTwips(box.top)),
              QPoint(PixelFromTwips(box.left + box.width) - 1,
                     PixelFromTwips(box.top + box.height) - 1)) &
        picture.rect();
    if (onPicture.isEmpty()) {
        return;
    }
    const QImage part = picture.copy(onPicture).convertToFormat(QImage::Format_RGB888);
    if (part.isNull()) {
        return;
    }
    width_ = part.width();
    height_ = part.height();
    left_ = onPicture.left();
    top_ = onPicture.top();
    const auto rowBytes = static_cast<std::size_t>(width_) * 3;
    rgb_.resize(rowBytes * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        std::memcpy(&rgb_[rowBytes * static_cast<std::size_t>(y)], part.constScanLine(y), rowBytes);
    }
}

RgbView PicturePixels::View() const {
    return {width_, height_, rgb_, left_, top_};
}
