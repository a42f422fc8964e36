#pragma once

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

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

// Writes an animated GIF of two frames of one colour each, `first` then
// `second`, with ImageMagick's convert: Qt reads GIF but does not write it.
// "" when it was written, else what went wrong.
inline QString WriteTwoFrameGif(const QString& path, QSize size, const QColor& first,
                                const QColor& second) {
    QProcess convert;
    const QString frame = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    convert.start(QStringLiteral("convert"),
                  {QStringLiteral("-size"), frame, QStringLiteral("xc:") + first.name(),
                   QStringLiteral("xc:") + second.name(), QStringLiteral("-loop"),
                   QStringLiteral("0"), path});
    if (!convert.waitForFinished(60000) || convert.exitStatus() != QProcess::NormalExit ||
        convert.exitCode() != 0) {
        return QStringLiteral("ImageMagick's convert could not write %1: %2 %3")
            .arg(path, convert.errorString(), QString::fromLocal8Bit(convert.readAllStandardError()));
    }
    return {};
}
