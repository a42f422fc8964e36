/*
 * Builds one picture covering every monitor from the files of the single monitors, for desktops
 * that stretch one picture across all of them. SpanningPicturePath picks where the picture goes.
 * WriteSpanningPicture loads each file, finds the layout's bounding box and one common scale, then
 * paints each file into its monitor's area. ShowSpanning writes the picture, shows it through the
 * caller's function and then sets the fit, stopping at the first failure.
 */
#include "platform/desktops/SpanningPicture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/PictureFile.h"
#include "platform/desktops/DesktopTools.h"

using namespace Qt::StringLiterals;

// An empty list gives an empty path. The make is the part of the name before the first dash; a
// name without a dash, or one that starts with a dash, is used whole, so "photo.jpg" gives
// "photo-span.jpg".
QString SpanningPicturePath(const std::vector<ScreenFile>& files) {
    if (files.empty()) {
        return {};
    }
    const QFileInfo first(files.front().path);
    const QString name = first.completeBaseName();
    const qsizetype dash = name.indexOf(u'-');
    const QString make = dash > 0 ? name.left(dash) : name;
    return first.dir().filePath(make + u"-span."_s + first.suffix());
}

Result<> WriteSpanningPicture(const std::vector<ScreenFile>& files, const QString& path) {
    if (files.empty()) {
        return Result<>::Failure(u"没有要拼接的显示器墙纸"_s);
    }
    struct Part {
        const ScreenFile* file;
        QImage image;
    };
    std::vector<Part> parts;
    double scale = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    for (const ScreenFile& file : files) {
        if (file.width <= 0 || file.height <= 0) {
            return Result<>::Failure(
                u"不知道显示器 %1 在桌面上的位置，无法拼接跨显示器的墙纸"_s.arg(file.screen));
        }
        Result<QImage> image = LoadPicture(file.path);
        if (!image) {
            return Result<>::Failure(image.error());
        }
        // The scale is taken from widths only. For example, 1920 logical pixels at x 0 with a
        // 3840-pixel file, beside 2560 at x 1920 with a 2560-pixel file, gives scale 2 and a span
        // 8960 pixels wide.
        scale = std::max(scale, static_cast<double>(image->width()) / file.width);
        // The first file seeds the bounding box, so that coordinates that are all positive, or all
        // negative, are not pulled toward zero.
        if (parts.empty()) {
            left = file.x;
            top = file.y;
            right = file.x + file.width;
            bottom = file.y + file.height;
        }
        left = std::min(left, file.x);
        top = std::min(top, file.y);
        right = std::max(right, file.x + file.width);
        bottom = std::max(bottom, file.y + file.height);
        parts.push_back({&file, std::move(*image)});
    }
    // The desktop maps the picture onto the layout at one scale for all
    // monitors. Taking the largest monitor scale means the sharpest monitor
    // gets its file pixel for pixel and the others are scaled down, never up:
    // no monitor shows a blown-up picture.
    const auto scaled = [scale](int logical) {
        return static_cast<int>(std::lround(logical * scale));
    };
    QImage span(scaled(right - left), scaled(bottom - top), QImage::Format_RGB32);
    // A null image means the pixels could not be allocated. The memory message is used when
    // MemoryShortage gives one, else a plain message with the size.
    if (span.isNull()) {
        QString why =
            MemoryShortage(u"跨显示器的墙纸"_s, scaled(right - left), scaled(bottom - top), 1);
        if (why.isEmpty()) {
            why = u"无法生成 %1 x %2 像素的跨显示器墙纸"_s.arg(scaled(right - left))
                      .arg(scaled(bottom - top));
        }
        return Result<>::Failure(why);
    }
    span.fill(Qt::black);
    {
        QPainter painter(&span);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const Part& part : parts) {
            const QRect area(scaled(part.file->x - left), scaled(part.file->y - top),
                             scaled(part.file->width), scaled(part.file->height));
            // Each file is stretched to its monitor's area whatever its proportions.
            painter.drawImage(area, part.image);
        }
    }
    return SaveWallpaperPicture(span, path);
}

Result<> ShowSpanning(DesktopTools& tools, const QString& schema,
                      const std::vector<ScreenFile>& files,
                      const std::function<Result<>(const QString&)>& show) {
    const QString span = SpanningPicturePath(files);
    // The fit is written only after the picture was shown, so a failure at either step leaves
    // picture-options as they were.
    if (Result<> written = WriteSpanningPicture(files, span); !written) {
        return written;
    }
    if (Result<> shown = show(span); !shown) {
        return shown;
    }
    return WritePictureOptions(tools, schema, WallpaperFit::Span);
}
