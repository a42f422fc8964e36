#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "app/file_dialog/OpenFile.h"
#include "platform/Result.h"

class Prompter;

// The background picture the user chose, loaded.
struct ChosenPicture {
    QString path;
    QImage picture;
};

// Reads a picture file (LoadPicture in the program).
using PictureLoader = std::function<Result<QImage>(const QString& path)>;

// The picture dialog's filter for the picture formats given (as Qt names
// them: "jpeg", "gif", "webp", ...): first every picture of these formats,
// then the JPEG, BMP and PNG files on their own, then GIF, WebP and TIFF
// where they are among them, last every file.
QList<OpenFile::FilterEntry> PictureFilter(const QList<QByteArray>& formats);

// The picture dialog's preview of a file: the picture decoded within the
// bounds (LoadPicturePreview) with its size and format under it
// ("4000 × 3000 像素，JPEG"), or the loader's reason in Chinese.
FilePreview PreviewPicture(const QString& path, QSize bounds);

// "选择背景墙纸" up to the loaded picture: shows the dialog for pictures
// with a preview and a filter for every format this machine reads,
// with its own title and filter every time and opening in the folder of
// `lastPicture` when that still exists (else the user's pictures folder,
// else home), and loads the file chosen. Nothing when the user cancels, or
// when the file is no picture `load` can read: the prompter then says why.
std::optional<ChosenPicture> ChoosePicture(OpenFile& dialog, Prompter& prompter,
                                           const PictureLoader& load, const QString& lastPicture);
