#include "platform/ImageDpi.h"

#include <QPainter>

#include "platform/TwipMapping.h"

void Set96Dpi(QImage& image) {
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

QImage ToOpaqueRgb32(const QImage& image) {
    QImage result;
    if (image.isNull()) {
        return result;
    }
    if (image.hasAlphaChannel()) {
        result = QImage(image.size(), QImage::Format_RGB32);
        result.fill(Qt::white);
        QPainter painter(&result);
        painter.drawImage(0, 0, image);
    } else if (image.format() == QImage::Format_RGB32) {
        result = image; // shared, no copy
    } else {
        result = image.convertToFormat(QImage::Format_RGB32);
    }
    Set96Dpi(result);
    return result;
}
