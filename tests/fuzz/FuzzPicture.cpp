// Any file as a background picture: it loads as an opaque picture within
// the limits, or fails with a message; it never crashes or allocates beyond
// the limits.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>

#include "platform/PictureFile.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// The application object and a file to put each input in, made once.
const QString& PicturePath() {
    static const QString path = [] {
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
        static int argc = 1;
        static char name[] = "fuzz_picture";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
        static QTemporaryDir folder;
        return folder.filePath(QStringLiteral("picture"));
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& path = PicturePath();
    {
        std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const Result<QImage> loaded = LoadPicture(path);
    if (loaded) {
        FUZZ_CHECK(loaded->format() == QImage::Format_RGB32);
        FUZZ_CHECK(PictureSizeAllowed(loaded->width(), loaded->height()));
    } else {
        FUZZ_CHECK(loaded.error().contains(path));
    }
    // The deletion guard reads headers of anything too.
    IsBmpFile(path);
    return 0;
}
