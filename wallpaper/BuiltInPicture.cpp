#include "wallpaper/BuiltInPicture.h"

#include "platform/PictureFile.h"
#include "platform/QtText.h"

using namespace Qt::StringLiterals;

QImage BuiltInPicture() {
    return LoadPicture(u":/orvanel/background.jpg"_s).value();
}

Result<QImage> StoredPicture(const SettingsSnapshot& settings) {
    const QString lastPicture = QtText(settings.Value(settings::kLastPicture));
    if (lastPicture.isEmpty()) {
        return BuiltInPicture();
    }
    Result<QImage> loaded = LoadPicture(lastPicture);
    if (!loaded) {
        // The reason names the file.
        return Result<QImage>::Failure(u"选定的背景图片无法使用。"_s + loaded.error());
    }
    return loaded;
}

QImage StartPicture(const SettingsSnapshot& settings, QString* problem) {
    Result<QImage> stored = StoredPicture(settings);
    if (stored) {
        return std::move(stored).value();
    }
    if (problem != nullptr) {
        *problem = stored.error();
        if (!problem->endsWith(u'。')) {
            *problem += u'。';
        }
        *problem += u"窗口中暂时显示程序自带的图片。"_s;
    }
    return BuiltInPicture();
}
