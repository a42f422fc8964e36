#include "app/ChoosePicture.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/Prompter.h"
#include "platform/PictureFile.h"

using namespace Qt::StringLiterals;

namespace {

// The folder the picture dialog opens in: that of the given picture when it
// still exists, else the user's pictures folder, else home.
QString PictureFolder(const QString& picture) {
    if (!picture.isEmpty()) {
        const QFileInfo file(picture);
        if (file.dir().exists()) {
            return file.absolutePath();
        }
    }
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QDir(pictures).exists() ? pictures : QDir::homePath();
}

// The name a user knows a format by.
QString FormatName(const QByteArray& format) {
    if (format == "jpeg" || format == "jpg") {
        return u"JPEG"_s;
    }
    if (format == "webp") {
        return u"WebP"_s;
    }
    return QString::fromLatin1(format).toUpper();
}

} // namespace

FilePreview PreviewPicture(const QString& path, QSize bounds) {
    const Result<PicturePreview> preview = LoadPicturePreview(path, bounds);
    if (!preview) {
        return {QImage(), preview.error()};
    }
    return {preview->image,
            u"%1 × %2 像素，%3"_s.arg(QString::number(preview->fullSize.width()),
                                      QString::number(preview->fullSize.height()),
                                      FormatName(preview->format))};
}

QList<OpenFile::FilterEntry> PictureFilter(const QList<QByteArray>& formats) {
    // The formats everybody knows come first in the list of all pictures,
    // then the others in the order given. A format's name is the ending
    // of its files ("jpg" and "jpeg", "tif" and "tiff" are both listed).
    static const QByteArray kFirst[] = {"jpg", "jpeg", "png", "bmp"};
    QStringList every;
    for (const QByteArray& format : kFirst) {
        if (formats.contains(format)) {
            every << u"*."_s + QString::fromLatin1(format);
        }
    }
    for (const QByteArray& format : formats) {
        const QString pattern = u"*."_s + QString::fromLatin1(format.toLower());
        if (!every.contains(pattern)) {
            every << pattern;
        }
    }
    QList<OpenFile::FilterEntry> filter = {
        {u"所有图片"_s, every.join(u' ')},
        {u"jpg文件"_s, u"*.jpg"_s},
        {u"bmp文件"_s, u"*.bmp"_s},
        {u"png文件"_s, u"*.png"_s},
        {u"jpeg文件"_s, u"*.jpeg"_s},
    };
    // GIF and WebP, and TIFF when a plugin reads it.
    const struct {
        const char* format;
        QString entry;
        QString pattern;
    } kMore[] = {
        {"gif", u"gif文件"_s, u"*.gif"_s},
        {"webp", u"webp文件"_s, u"*.webp"_s},
        {"tiff", u"tiff文件"_s, u"*.tif *.tiff"_s},
    };
    for (const auto& more : kMore) {
        if (formats.contains(QByteArray(more.format))) {
            filter.append({more.entry, more.pattern});
        }
    }
    filter.append({u"所有文件类型"_s, u"*.*"_s});
    return filter;
}

std::optional<ChosenPicture> ChoosePicture(OpenFile& dialog, Prompter& prompter,
                                           const PictureLoader& load, const QString& lastPicture) {
    // The dialog's own title, filter and folder every time, whatever the
    // wallpaper dialog showed last.
    dialog.DialogMode = OpenFile::Mode::OpenPicture;
    dialog.DialogTitle = u"选择背景墙纸"_s;
    dialog.DialogFilter = PictureFilter(ReadablePictureFormats());
    dialog.DialogInitDir = PictureFolder(lastPicture);
    dialog.DialogFileName.clear();
    dialog.ShowOpenFileDialog();
    if (dialog.DialogFileName.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const QString chosen = dialog.DialogFileName;
    Result<QImage> loaded = load(chosen);
    if (!loaded) {
        prompter.Warn(loaded.error());
        return std::nullopt;
    }
    return ChosenPicture{chosen, std::move(loaded).value()};
}
