#include "platform/ImageDpi.h"

#include <QPainter>

#include "platform/TwipMapping.h"

void Set96Dpi(QImage& image) {
    // Changing the resolution of a shared image detaches it, a copy of every
    // pixel: callers set it while they hold the only reference.
    image.setDotsPerMeterX(kDotsPerMeter96Dpi);
    image.setDotsPerMeterY(kDotsPerMeter96Dpi);
}

const QImage& ReferenceDevice96Dpi() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        Set96Dpi(image);
        return image;
    }();
    return device;
}

QImage ToOpaqueRgb32(QImage image) {
    if (image.isNull()) {
        return image;
    }
    if (image.hasAlphaChannel()) {
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
        painter.end();
        image = QImage();
        image.swap(opaque);
    } else if (image.format() != QImage::Format_RGB32) {
        image.convertTo(QImage::Format_RGB32);
    }
    Set96Dpi(image);
    return image;
}
