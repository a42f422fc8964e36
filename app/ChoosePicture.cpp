#include "app/ChoosePicture.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/Prompter.h"
#include "app/file_dialog/OpenFile.h"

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

} // namespace

std::optional<ChosenPicture> ChoosePicture(OpenFile& dialog, Prompter& prompter,
                                           const PictureLoader& load, const QString& lastPicture) {
    // The dialog's own title, filter and folder every time, whatever the
    // wallpaper dialog showed last.
    dialog.DialogMode = OpenFile::Mode::Open;
    dialog.DialogTitle = u"选择背景墙纸"_s;
    dialog.DialogFilter = {
        {u"所有图片"_s, u"*.jpg *.jpeg *.png *.bmp"_s},
        {u"jpg文件"_s, u"*.jpg"_s},
        {u"bmp文件"_s, u"*.bmp"_s},
        {u"png文件"_s, u"*.png"_s},
        {u"jpeg文件"_s, u"*.jpeg"_s},
        {u"所有文件类型"_s, u"*.*"_s},
    };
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
