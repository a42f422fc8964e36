#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

#include "platform/Result.h"

class OpenFile;
class Prompter;

// The background picture the user chose, loaded.
struct ChosenPicture {
    QString path;
    QImage picture;
};

// Reads a picture file (LoadPicture in the program).
using PictureLoader = std::function<Result<QImage>(const QString& path)>;

// "选择背景墙纸" up to the loaded picture: shows the dialog for pictures,
// with its own title and filter every time and opening in the folder of
// `lastPicture` when that still exists (else the user's pictures folder,
// else home), and loads the file chosen. Nothing when the user cancels, or
// when the file is no picture `load` can read: the prompter then says why.
std::optional<ChosenPicture> ChoosePicture(OpenFile& dialog, Prompter& prompter,
                                           const PictureLoader& load, const QString& lastPicture);
