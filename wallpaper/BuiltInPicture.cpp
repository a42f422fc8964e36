#include "wallpaper/BuiltInPicture.h"

#include "platform/PictureFile.h"
#include "platform/QtText.h"

using namespace Qt::StringLiterals;

QImage BuiltInPicture() {
    return LoadPicture(u":/orvanel/background.jpg"_s).value();
}

QImage StartPicture(const SettingsSnapshot& settings) {
    const QString lastPicture = QtText(settings.Value(settings::kLastPicture));
    if (!lastPicture.isEmpty()) {
        // A picture that is gone or unreadable just leaves the built-in one.
        if (Result<QImage> loaded = LoadPicture(lastPicture)) {
            return std::move(loaded).value();
        }
    }
    return BuiltInPicture();
}
