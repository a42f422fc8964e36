#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// The smallest rectangle holding every pixel in which `after` differs from
// `before` (both the same size), and how many pixels differ.
struct ImageDifference {
    QRect bounds;
    int count = 0;
};

inline ImageDifference Difference(const QImage& before, const QImage& after) {
    ImageDifference diff;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                diff.bounds |= QRect(x, y, 1, 1);
                ++diff.count;
            }
        }
    }
    return diff;
}

// A picture whose every pixel differs from its neighbours, so that a stray
// fill or a shifted copy cannot go unnoticed.
inline QImage PatternPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x + y) % 256));
        }
    }
    return image;
}
