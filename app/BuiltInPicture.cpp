#include "app/BuiltInPicture.h"

#include "platform/PictureFile.h"

QImage BuiltInPicture() {
    return LoadPicture(QStringLiteral(":/orvanel/background.jpg")).image;
}
