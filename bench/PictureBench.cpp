// Reading a background picture: a 24-megapixel photo loaded whole, as the
// window and orvanel-cli do, against the picture dialog's preview of it,
// which asks the decoder for a picture of the preview's size only. The
// preview is read at every move through a folder of photos; it must stay
// a small part of a whole load.
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "platform/PictureFile.h"

using namespace Qt::StringLiterals;

namespace {

// A photo-sized JPEG with detail everywhere (smooth gradients under a fine
// pattern), written once.
const QString& Photo() {
    static QTemporaryDir folder;
    static const QString path = [] {
        QImage photo(6000, 4000, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x) {
                row[x] = qRgb((x / 24 + (x * y) % 7) % 256, (y / 16 + x % 5) % 256,
                              ((x + y) / 40) % 256);
            }
        }
        const QString file = folder.filePath(u"photo.jpg"_s);
        photo.save(file, "JPEG", 90);
        return file;
    }();
    return path;
}

void BM_LoadPictureWhole(benchmark::State& state) {
    for (auto _ : state) {
        const Result<QImage> loaded = LoadPicture(Photo());
        if (!loaded) {
            state.SkipWithError(loaded.error().toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(loaded->constBits());
    }
}
BENCHMARK(BM_LoadPictureWhole)->Unit(benchmark::kMillisecond);

void BM_PicturePreview(benchmark::State& state) {
    for (auto _ : state) {
        const Result<PicturePreview> preview = LoadPicturePreview(Photo(), QSize(256, 192));
        if (!preview) {
            state.SkipWithError(preview.error().toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(preview->image.constBits());
    }
}
BENCHMARK(BM_PicturePreview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
