#include "platform/PictureFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include "platform/ImageDpi.h"

using namespace Qt::StringLiterals;

namespace {

// Writes under a temporary name in the target's folder and renames it into
// place, so a failure leaves the file there before (or nothing) rather than
// half a picture.
Result<> SaveAtomically(const QImage& image, const QString& path, const char* format) {
    const QString shown = QDir::toNativeSeparators(path);
    if (image.isNull()) {
        return Result<>::Failure(u"没有可保存的图片：%1"_s.arg(shown));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return Result<>::Failure(u"无法写入文件“%1”：%2"_s.arg(shown, file.errorString()));
    }
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
        const QString reason =
            file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        file.cancelWriting();
        return Result<>::Failure(u"无法写入文件“%1”：%2"_s.arg(shown, reason));
    }
    if (!file.commit()) {
        return Result<>::Failure(u"无法写入文件“%1”：%2"_s.arg(shown, file.errorString()));
    }
    return Result<>::Success();
}

bool IsAcceptedFormat(const QByteArray& format) {
    const QByteArray lower = format.toLower();
    return lower == "jpeg" || lower == "jpg" || lower == "bmp" || lower == "png";
}

Result<QImage> NotAPicture(const QString& path) {
    return Result<QImage>::Failure(
        u"无法读取图片文件“%1”：文件已损坏，或不是 JPEG、BMP、PNG 图片。"_s.arg(
            QDir::toNativeSeparators(path)));
}
} // namespace

Result<QImage> LoadPicture(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists()) {
        return Result<QImage>::Failure(u"图片文件“%1”不存在。"_s.arg(shown));
    }
    if (!info.isFile()) {
        return Result<QImage>::Failure(u"“%1”不是一个文件。"_s.arg(shown));
    }

    QImageReader::setAllocationLimit(kPictureAllocationMb);
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        if (reader.error() == QImageReader::DeviceError) {
            return Result<QImage>::Failure(
                u"无法打开图片文件“%1”：%2"_s.arg(shown, reader.errorString()));
        }
        return NotAPicture(path);
    }
    if (!IsAcceptedFormat(reader.format())) {
        return NotAPicture(path);
    }

    // Refused from the header, before a byte of pixels is allocated: too
    // long a side, or more pixels than the decoder may hold as 32-bit RGB.
    const QSize size = reader.size();
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
        bytes > qint64(kPictureAllocationMb) * 1024 * 1024) {
        return Result<QImage>::Failure(
            u"图片文件“%1”太大（%2 × %3 像素）；能用作墙纸的图片每边最多 %4 像素，"
            u"总共最多 %5 万像素。"_s.arg(
                shown, QString::number(size.width()), QString::number(size.height()),
                QString::number(kMaxPictureSide),
                QString::number(qint64(kPictureAllocationMb) * 1024 * 1024 / 4 / 10000)));
    }

    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        return NotAPicture(path);
    }
    return ToOpaqueRgb32(std::move(image));
}

Result<> SaveBmp(const QImage& image, const QString& path) {
    // 24 bits per pixel is what every desktop reads. Qt's BMP writer puts
    // opaque 32-bit images out as 24-bit rows directly; any other format is
    // brought to that first.
    return SaveAtomically(image.format() == QImage::Format_RGB32
                              ? image
                              : image.convertToFormat(QImage::Format_RGB32),
                          path, "bmp");
}

Result<> SavePng(const QImage& image, const QString& path) {
    return SaveAtomically(image, path, "png");
}
