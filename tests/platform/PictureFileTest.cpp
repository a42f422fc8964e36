/*
 * Exercises PictureFile's loading, previewing, saving, deleting and path-naming functions against
 * files built on the fly in a temporary folder. Helpers make a four-colour picture and forge files
 * whose headers lie: a PNG or BMP claiming a size it lacks, a bare top-down BMP, and a JPEG
 * carrying an Exif orientation. Each test writes its inputs through the fixture, calls the
 * function under test, then checks sizes, pixel format, resolution, sampled colours and error
 * wording. Where saving or deleting is involved, Entries confirms the folder holds exactly the
 * expected names, so stray temporary files or followed links show up.
 */
#include "platform/PictureFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

#include "platform/TwipMapping.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/TestImages.h"

using namespace Qt::StringLiterals;

namespace {

// gtest builds a fresh fixture for every test, so dir_ starts as a new empty folder, and
// QTemporaryDir removes it with everything in it when the fixture goes.
class PictureFileTest : public ::testing::Test {
protected:
    QString PathOf(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    // ASSERT_* inside a void helper returns only from the helper, not from the calling test, so a
    // failed write is reported but the test carries on.
    void WriteBytes(const QString& path, const QByteArray& bytes) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Hidden and System make dot files, fifos and dangling links count, and NoDotAndDotDot drops
    // "." and "..", so an untouched folder yields an empty list.
    QStringList Entries() const {
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir_;
};

// Four flat quadrants: survives JPEG's loss well enough to be recognised.
QImage Quadrants() {
    QImage image(64, 48, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 32, 24, QColor(200, 30, 30));
    painter.fillRect(32, 0, 32, 24, QColor(30, 200, 30));
    painter.fillRect(0, 24, 32, 24, QColor(30, 30, 200));
    painter.fillRect(32, 24, 32, 24, QColor(240, 240, 240));
    return image;
}

// Compares red, green and blue separately and ignores alpha; a tolerance of 0 demands the three
// channels match exactly.
bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// CRC-32 as PNG chunks carry it (ISO 3309; ISO/IEC 15948, annex D).
quint32 Crc32(const QByteArray& bytes) {
    // Reflected CRC-32: the register starts all ones and is inverted at the end, so an empty input
    // gives 0.
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is XORed in only after a 1 bit has been shifted out, without a branch.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// A small real file of the format whose header is then made to claim
// width x height pixels: a header that parses, for a picture that is not
// there.
QByteArray ClaimingSize(const char* format, quint32 width, quint32 height) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A real 4 x 4 picture makes every other byte valid, so only the claimed size is false.
    PatternPicture(4, 4).save(&buffer, format);
    // Any format other than "BMP" is patched with the PNG layout.
    if (qstrcmp(format, "BMP") == 0) {
        // BITMAPINFOHEADER biWidth and biHeight, after the 14-byte file header.
        qToLittleEndian(static_cast<qint32>(width), bytes.data() + 18);
        // 18 and 22 are the 14-byte file header plus the 4-byte biSize, then the 4-byte width;
        // both fields are signed.
        qToLittleEndian(static_cast<qint32>(height), bytes.data() + 22);
    } else {
        // The IHDR chunk follows the 8-byte signature: length, type, width,
        // height, five more bytes, then the CRC of type and data.
        qToBigEndian(width, bytes.data() + 16);
        qToBigEndian(height, bytes.data() + 20);
        // The CRC covers the 4-byte type and 13 data bytes starting at 12 (8 signature + 4
        // length), so it lands at 12 + 17 = 29; a reader that checks chunk CRCs would otherwise
        // reject the file for the checksum rather than its size.
        qToBigEndian(Crc32(bytes.mid(12, 17)), bytes.data() + 29);
    }
    return bytes;
}

// An uncompressed 24-bit BMP stored top down (a negative height in its
// header), of the given size, black.
QByteArray TopDownBmp(qint32 width, qint32 height) {
    // Each BMP row is padded to a multiple of 4 bytes: width 4 gives 12, width 7 gives 21 rounded
    // up to 24.
    const qint32 row = (width * 3 + 3) / 4 * 4;
    // The size is widened to 64 bits before multiplying; for 4 x 65533 it is 54 + 12 * 65533 =
    // 786450 bytes, all zero, hence black.
    QByteArray bytes(54 + qint64(row) * height, '\0');
    char* p = bytes.data();
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian(static_cast<quint32>(bytes.size()), p + 2);
    qToLittleEndian(quint32(54), p + 10); // pixels start
    qToLittleEndian(quint32(40), p + 14); // BITMAPINFOHEADER
    qToLittleEndian(width, p + 18);
    // A negative height marks rows stored top to bottom; the fields not written stay zero, so the
    // compression field says uncompressed and there is no palette.
    qToLittleEndian(-height, p + 22);
    qToLittleEndian(quint16(1), p + 26);  // planes
    qToLittleEndian(quint16(24), p + 28); // bits per pixel
    return bytes;
}

// Each row saves the same picture in a format, reloads it, and checks the loader's normal form:
// same size, Format_RGB32 and 96 dpi on both axes.
TEST_F(PictureFileTest, LoadsJpegBmpAndPngAsOpaque96DpiPictures) {
    struct Row {
        const char* format;
        const char* name;
        int tolerance; // JPEG is lossy
    };
    const Row rows[] = {
        {"JPEG", "photo.jpg", 12},
        {"BMP", "picture.bmp", 0},
        {"PNG", "picture.png", 0},
        {"PNG", "png named as.jpg", 0}, // the content decides, not the name
    };
    const QImage source = Quadrants();
    for (const Row& row : rows) {
        const QString path = PathOf(row.name);
        // An explicit format makes QImage::save ignore the suffix, which is how the last row gets
        // PNG bytes under a .jpg name.
        ASSERT_TRUE(source.save(path, row.format)) << row.name;
        const Result<QImage> loaded = LoadPicture(path);
        ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
        EXPECT_EQ(loaded->size(), source.size()) << row.name;
        EXPECT_EQ(loaded->format(), QImage::Format_RGB32) << row.name;
        EXPECT_EQ(loaded->dotsPerMeterX(), kDotsPerMeter96Dpi) << row.name;
        EXPECT_EQ(loaded->dotsPerMeterY(), kDotsPerMeter96Dpi) << row.name;
        // The centres of the four 32 x 24 quadrants, well away from the edges where JPEG smears
        // one colour into the next.
        for (const QPoint centre :
             {QPoint(16, 12), QPoint(48, 12), QPoint(16, 36), QPoint(48, 36)}) {
            EXPECT_TRUE(Near(loaded->pixel(centre), source.pixel(centre), row.tolerance))
                << row.name << " at " << centre.x() << "," << centre.y();
        }
    }
}

TEST_F(PictureFileTest, ReadsEveryFormatTheMachineHasAReaderFor) {
    // Qt's own GIF reader, and WebP and TIFF from the image plugins the
    // program depends on.
    const QList<QByteArray> readable = ReadablePictureFormats();
    // Lower-case names are what the list must hold; it must also come back sorted, which is_sorted
    // checks below.
    for (const char* format : {"jpeg", "png", "bmp", "gif", "webp", "tiff"}) {
        EXPECT_TRUE(readable.contains(QByteArray(format)))
            << format << " is not read here: is qt6-image-formats-plugins installed?";
    }
    EXPECT_TRUE(std::is_sorted(readable.begin(), readable.end()));

    // Of an animation, the first frame.
    const QString gif = PathOf("animation.gif");
    const QString made = WriteTwoFrameGif(gif, {40, 30}, QColor(200, 30, 30), QColor(30, 200, 30));
    // An empty string from WriteTwoFrameGif means it succeeded; anything else is its error and is
    // printed.
    ASSERT_TRUE(made.isEmpty()) << made.toStdString();
    struct Row {
        const char* name;
        const char* format; // written by Qt; null: already there
        QRgb centre;
    };
    const Row rows[] = {
        {"animation.gif", nullptr, qRgb(200, 30, 30)},
        {"picture.webp", "WEBP", qRgb(240, 240, 240)},
        {"picture.tiff", "TIFF", qRgb(240, 240, 240)},
        {"picture.ppm", "PPM", qRgb(240, 240, 240)},
        {"webp named as.jpg", "WEBP", qRgb(240, 240, 240)},
    };
    const QImage source = Quadrants();
    for (const Row& row : rows) {
        const QString path = PathOf(row.name);
        // The GIF row has a null format because its file was written above with two frames; every
        // other row is written here from Quadrants.
        if (row.format != nullptr) {
            QImageWriter writer(path, row.format);
            writer.setQuality(100); // lossless WebP
            ASSERT_TRUE(writer.write(source)) << row.name << ": " << writer.errorString().toStdString();
        }
        const Result<QImage> loaded = LoadPicture(path);
        ASSERT_TRUE(loaded.ok()) << row.name << ": " << loaded.error().toStdString();
        EXPECT_EQ(loaded->format(), QImage::Format_RGB32) << row.name;
        EXPECT_EQ(loaded->dotsPerMeterX(), kDotsPerMeter96Dpi) << row.name;
        // The GIF is 40 x 30, so its centre (20, 15) must show the first frame's red; the others
        // sample (48, 36), the centre of the light bottom-right quadrant.
        const QSize expected = row.format != nullptr ? source.size() : QSize(40, 30);
        EXPECT_EQ(loaded->size(), expected) << row.name;
        const QPoint at = row.format != nullptr ? QPoint(48, 36) : QPoint(20, 15);
        EXPECT_TRUE(Near(loaded->pixel(at), row.centre, 2)) << row.name;
    }
}

// Text under a picture's name must fail with this exact message, the path filling %1 and the
// readable formats listed.
TEST_F(PictureFileTest, AFileNoReaderTakesNamesTheFormatsThatAreRead) {
    const QString path = PathOf("notes.jpg");
    WriteBytes(path, "just some words");
    const Result<QImage> loaded = LoadPicture(path);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error(),
              u"无法读取图片文件“%1”：文件已损坏，或不是本机能读取的图片"
              u"（JPEG、PNG、BMP、GIF、WebP、TIFF 等格式）。"_s.arg(path));
}

// A JPEG file whose Exif block says that the camera was turned: the stored
// picture is to be shown turned a quarter clockwise (orientation 6). Qt's
// writer turns the pixels themselves instead of writing the tag.
QByteArray TurnedJpeg(const QImage& stored) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 95 keeps the quarters' colours close enough for the 16-step tolerance used when the
    // preview is compared.
    stored.save(&buffer, "JPEG", 95);
    // APP1 of 34 bytes: "Exif", a little-endian TIFF header, and one
    // directory of one entry, Orientation (0x0112), a SHORT of value 6.
    static const char kExif[] = "\xFF\xE1\x00\x22"
                                "Exif\0\0"
                                "II\x2A\x00\x08\x00\x00\x00"
                                "\x01\x00"
                                "\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00"
                                "\x00\x00\x00\x00";
    // Inserting at offset 2 puts the APP1 segment straight after the two start bytes, ahead of
    // everything Qt wrote; sizeof minus 1 drops the literal's terminating null, since the embedded
    // nulls rule out strlen.
    bytes.insert(2, QByteArray(kExif, sizeof kExif - 1)); // after the start marker
    return bytes;
}

// Each preview is scaled to fit within bounds keeping its aspect ratio, never enlarged, and turned
// by Exif as the full load is.
TEST_F(PictureFileTest, PreviewIsDecodedSmallAndUpright) {
    struct Row {
        const char* name;
        QSize stored; // as the file holds it
        bool turned;  // with an Exif orientation that turns it upright
        QSize bounds;
        QSize full;    // the picture as it is loaded
        QSize preview; // what the dialog shows
    };
    // Worked fits for 256 x 192: 3000 x 2000 scales by 256/3000, giving 256 x 170; 1000 x 3000 by
    // 192/3000 = 0.064, giving 64 x 192; the turned 400 x 800 by 0.24, giving 96 x 192; 1200 x 300
    // by 256/1200, giving 256 x 64; 100 x 50 already fits.
    const Row rows[] = {
        {"photo.jpg", {3000, 2000}, false, {256, 192}, {3000, 2000}, {256, 170}},
        {"tall photo.jpg", {1000, 3000}, false, {256, 192}, {1000, 3000}, {64, 192}},
        // Taken with the camera turned: stored across, shown upright.
        {"turned.jpg", {800, 400}, true, {256, 192}, {400, 800}, {96, 192}},
        // A small picture is not blown up.
        {"small.png", {100, 50}, false, {256, 192}, {100, 50}, {100, 50}},
        {"wide.webp", {1200, 300}, false, {256, 192}, {1200, 300}, {256, 64}},
    };
    for (const Row& row : rows) {
        const QString path = PathOf(row.name);
        QImage stored(row.stored, QImage::Format_RGB32);
        stored.fill(QColor(30, 30, 200));
        // The top left quarter, as stored, is red.
        QPainter(&stored).fillRect(0, 0, row.stored.width() / 2, row.stored.height() / 2,
                                   QColor(200, 30, 30));
        // Qt's writer cannot leave an orientation tag in the file, so the turned row is built by
        // hand.
        if (row.turned) {
            WriteBytes(path, TurnedJpeg(stored));
        } else {
            // Without a format, QImageWriter picks one from the suffix, so each row's name decides
            // what is written.
            QImageWriter writer(path);
            writer.setQuality(95);
            ASSERT_TRUE(writer.write(stored)) << row.name;
        }

        const Result<PicturePreview> preview = LoadPicturePreview(path, row.bounds);
        ASSERT_TRUE(preview.ok()) << row.name << ": " << preview.error().toStdString();
        EXPECT_EQ(preview->fullSize, row.full) << row.name;
        EXPECT_EQ(preview->image.size(), row.preview) << row.name;
        EXPECT_EQ(preview->image.format(), QImage::Format_RGB32) << row.name;
        // The loaded picture agrees in size, and each quarter of the
        // preview has the colour the loader puts there (the red one moves
        // with the turn).
        const Result<QImage> whole = LoadPicture(path);
        ASSERT_TRUE(whole.ok());
        EXPECT_EQ(whole->size(), row.full) << row.name;
        // A quarter and three quarters along each axis are the centres of the four quarters;
        // comparing the full picture with the preview at the same relative points shows both were
        // turned alike.
        for (const QPoint quarter : {QPoint(1, 1), QPoint(3, 1), QPoint(1, 3), QPoint(3, 3)}) {
            const QRgb big = whole->pixel(whole->width() * quarter.x() / 4,
                                          whole->height() * quarter.y() / 4);
            const QRgb small = preview->image.pixel(preview->image.width() * quarter.x() / 4,
                                                    preview->image.height() * quarter.y() / 4);
            EXPECT_TRUE(Near(big, small, 16)) << row.name << " quarter " << quarter.x() << ","
                                              << quarter.y();
        }
    }
    // A lambda returning a value cannot use ASSERT_*, hence EXPECT_TRUE for the GIF's creation.
    const Result<PicturePreview> gif = [&] {
        const QString path = PathOf("animation.gif");
        const QString made = WriteTwoFrameGif(path, {40, 30}, Qt::white, Qt::black);
        EXPECT_TRUE(made.isEmpty()) << made.toStdString();
        return LoadPicturePreview(path, {20, 20});
    }();
    ASSERT_TRUE(gif.ok()) << gif.error().toStdString();
    EXPECT_EQ(gif->format, QByteArray("gif"));
    EXPECT_EQ(gif->fullSize, QSize(40, 30));
    // 40 x 30 into 20 x 20 scales by 0.5, giving 20 x 15, and the first, white frame is what
    // shows.
    EXPECT_EQ(gif->image.size(), QSize(20, 15));
    EXPECT_EQ(gif->image.pixel(10, 7), qRgb(255, 255, 255));
}

// Covers a missing file, text, and a header claiming 50000 x 10; the preview's message must equal
// the loader's word for word.
TEST_F(PictureFileTest, PreviewRefusesWhatTheLoaderRefusesWithTheSameWords) {
    WriteBytes(PathOf("garbage.jpg"), "this is not a picture at all");
    WriteBytes(PathOf("wide.png"), ClaimingSize("PNG", 50000, 10));
    for (const char* name : {"missing.png", "garbage.jpg", "wide.png"}) {
        const Result<PicturePreview> preview = LoadPicturePreview(PathOf(name), {256, 192});
        const Result<QImage> loaded = LoadPicture(PathOf(name));
        ASSERT_FALSE(preview.ok()) << name;
        EXPECT_EQ(preview.error(), loaded.error()) << name;
    }
}

// Transparent pixels come back white, and the opaque blue pixel stays exactly blue.
TEST_F(PictureFileTest, TransparentPartsOfAPictureShowWhite) {
    QImage source(4, 4, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    source.setPixel(1, 1, qRgba(0, 0, 255, 255));
    const QString path = PathOf("alpha.png");
    ASSERT_TRUE(source.save(path, "PNG"));
    const Result<QImage> loaded = LoadPicture(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
    EXPECT_EQ(loaded->pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(loaded->pixel(1, 1), qRgb(0, 0, 255));
}

TEST_F(PictureFileTest, RefusesWhatIsNoUsablePictureWithAMessageNamingTheFile) {
    struct Row {
        const char* name;
        // QByteArray() is null and skips creating the file, while QByteArray("") is empty but not
        // null, so empty.bmp is created with no bytes.
        QByteArray content; // null: do not create the file
        const char* says;
    };
    const Row rows[] = {
        {"missing.jpg", QByteArray(), "不存在"},
        {"garbage.jpg", QByteArray("this is not a picture at all, just some text").repeated(20),
         "已损坏"},
        {"empty.bmp", QByteArray(""), "已损坏"},
        // A name of a format read here does not make a picture of text.
        {"notes.webp", QByteArray("RIFF....WEBPVP8 but then only text follows"), "已损坏"},
        // Qt's BMP decoder itself rejects a header this large: no size to tell.
        {"huge.bmp", ClaimingSize("BMP", 30000, 30000), "无法读取"},
        {"wide.png", ClaimingSize("PNG", 50000, 10), "太大"},
        {"memory hog.bmp", ClaimingSize("BMP", 15000, 15000), "太大"}, // 900 MB as RGB32
        // Found by the fuzzer: a top-down BMP (negative height) 65533 rows
        // tall, whose header gives Qt no size to check in advance.
        {"tall.bmp", TopDownBmp(4, 65533), "太大"},
        {"100%2 芝麻.jpg", QByteArray(), "不存在"}, // placeholders in names stay put
    };
    for (const Row& row : rows) {
        const QString path = PathOf(row.name);
        if (!row.content.isNull()) {
            WriteBytes(path, row.content);
        }
        const Result<QImage> loaded = LoadPicture(path);
        EXPECT_FALSE(loaded.ok()) << row.name;
        // Every refusal must name the path as given; for the name holding %2, this fails if the
        // placeholder was substituted when the message was built.
        EXPECT_TRUE(loaded.error().contains(path)) << loaded.error().toStdString();
        EXPECT_TRUE(loaded.error().contains(QString::fromUtf8(row.says)))
            << loaded.error().toStdString();
    }
}

// The folder's own path is refused, and the message names it.
TEST_F(PictureFileTest, RefusesAFolder) {
    const Result<QImage> loaded = LoadPicture(dir_.path());
    EXPECT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.error().contains(dir_.path()));
}

// Reads the header back: "BM", width 7, height 5 positive, so rows run bottom up, and 24 bits a
// pixel.
TEST_F(PictureFileTest, SavesA24BitBmpWithTheSamePixels) {
    const QImage source = PatternPicture(7, 5); // odd width: rows need padding
    const QString path = PathOf("201265214736.bmp");
    ASSERT_TRUE(SaveBmp(source, path).ok());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(54);
    ASSERT_EQ(header.size(), 54);
    EXPECT_EQ(header.left(2), QByteArray("BM"));
    EXPECT_EQ(qFromLittleEndian<qint32>(header.constData() + 18), 7);   // biWidth
    EXPECT_EQ(qFromLittleEndian<qint32>(header.constData() + 22), 5);   // biHeight
    EXPECT_EQ(qFromLittleEndian<quint16>(header.constData() + 28), 24); // biBitCount

    const QImage back(path);
    ASSERT_EQ(back.size(), source.size());
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), source);
    // A single entry shows no temporary or extra file was left beside the saved one.
    EXPECT_EQ(Entries(), QStringList{u"201265214736.bmp"_s});
}

TEST_F(PictureFileTest, SavingReplacesAnExistingFileWhole) {
    const QString path = PathOf("wallpaper.bmp");
    WriteBytes(path, QByteArray(100000, 'x'));
    const QImage source = PatternPicture(10, 10);
    ASSERT_TRUE(SaveBmp(source, path).ok());
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), source);
    // 10 pixels x 3 bytes = 30, padded to 32, times 10 rows plus the 54-byte header gives 374
    // bytes; anything longer would mean the old 100000 bytes were only partly overwritten.
    EXPECT_EQ(QFileInfo(path).size(), 54 + 10 * 32); // 30 bytes a row, padded to 32
    EXPECT_EQ(Entries(), QStringList{u"wallpaper.bmp"_s});
}

// Each row must fail with a message naming the path, and the folder must stay empty: no partial or
// temporary file survives.
TEST_F(PictureFileTest, SavingFailsWithAReasonAndLeavesNothing) {
    struct Row {
        const char* what;
        QString path;
        QImage image;
    };
    const Row rows[] = {
        {"missing folder", PathOf("no such folder/x.bmp"), PatternPicture(4, 4)},
        {"target is a folder", dir_.path(), PatternPicture(4, 4)},
        {"no picture", PathOf("empty.bmp"), QImage()},
    };
    for (const Row& row : rows) {
        const QString error = SaveBmp(row.image, row.path).error();
        EXPECT_FALSE(error.isEmpty()) << row.what;
        EXPECT_TRUE(error.contains(row.path)) << row.what << ": " << error.toStdString();
        EXPECT_TRUE(Entries().isEmpty()) << row.what << ": " << Entries().join(u' ').toStdString();
    }
}

// A file that cannot be opened reads as a null array, which compares unequal to any expected
// content.
QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// lstat does not follow a link, so only a fifo at the name itself counts, not a link to one.
bool IsFifo(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// The link at the save path must be swapped for a real file; the file it pointed to keeps its
// bytes.
TEST_F(PictureFileTest, PlantedLinkAtTheNameIsReplacedAndItsTargetLeftAlone) {
    const QString thesis = PathOf("thesis.odt");
    WriteBytes(thesis, "four years of work");
    const QString path = PathOf("20261213000001.bmp");
    ASSERT_TRUE(QFile::link(thesis, path));
    ASSERT_TRUE(SaveBmp(PatternPicture(4, 4), path).ok());
    EXPECT_EQ(Content(thesis), QByteArray("four years of work"));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(Content(path).left(2), QByteArray("BM"));
    EXPECT_EQ(Entries(), (QStringList{u"20261213000001.bmp"_s, u"thesis.odt"_s}));
}

// By default a fifo is refused with a message naming it as one; with SpecialTarget::Stream the
// picture is written into it, and in both cases the name stays a fifo.
TEST_F(PictureFileTest, FifoIsRefusedOrStreamedIntoButNeverReplaced) {
    const QString fifo = PathOf("out.bmp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Result<> refused = SaveBmp(PatternPicture(4, 4), fifo);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().contains(u"命名管道"_s)) << refused.error().toStdString();
    EXPECT_TRUE(IsFifo(fifo));

    // Streamed: a reader at the other end gets the whole BMP.
    QByteArray received;
    // Opening a fifo for writing blocks until a reader opens it, so the reader runs on its own
    // thread; it reads until end of file, which comes when the writer closes. received is touched
    // only by that thread until join.
    std::thread reader([&] {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY);
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
            received.append(buffer, n);
        }
        ::close(fd);
    });
    const Result<> streamed = SaveBmp(PatternPicture(7, 5), fifo, SpecialTarget::Stream);
    reader.join();
    EXPECT_TRUE(streamed.ok()) << streamed.error().toStdString();
    EXPECT_EQ(received.left(2), QByteArray("BM"));
    // 7 pixels x 3 bytes = 21, padded to 24, times 5 rows plus 54 gives 174 bytes.
    EXPECT_EQ(received.size(), 54 + 5 * 24);
    EXPECT_TRUE(IsFifo(fifo));
    EXPECT_EQ(Entries(), QStringList{u"out.bmp"_s});
}

// The default save must refuse the device with a message naming it as a character device;
// streaming a PNG into it succeeds, and the node stays a device throughout.
TEST_F(PictureFileTest, DeviceNodeIsNeverReplaced) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root makes device nodes";
    }
    const QString device = PathOf("null");
    ASSERT_EQ(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const auto isDevice = [&] {
        struct stat st {};
        return ::lstat(QFile::encodeName(device).constData(), &st) == 0 && S_ISCHR(st.st_mode);
    };
    const Result<> refused = SaveBmp(PatternPicture(4, 4), device);
    EXPECT_TRUE(refused.error().contains(u"字符设备"_s)) << refused.error().toStdString();
    EXPECT_TRUE(isDevice());
    EXPECT_TRUE(SavePng(PatternPicture(4, 4), device, SpecialTarget::Stream).ok());
    EXPECT_TRUE(isDevice());
}

// Which names are streams rather than places for a file, and which of
// them are this process's own descriptors.
TEST_F(PictureFileTest, DeviceNamesAreToldAsGivenAndAtEveryLinkOnTheWay) {
    // The "to-link.bmp" link is relative and points at another link, so finding stdout takes two
    // hops; "devices" and "elsewhere" are links to folders, and the loop pair point at each other.
    ASSERT_TRUE(QFile::link(u"/dev/stdout"_s, PathOf("to-stdout.bmp")));
    ASSERT_TRUE(QFile::link(u"to-stdout.bmp"_s, PathOf("to-link.bmp"))); // relative, two hops
    ASSERT_TRUE(QFile::link(u"/dev"_s, PathOf("devices")));
    ASSERT_TRUE(QFile::link(u"/tmp"_s, PathOf("elsewhere")));
    ASSERT_TRUE(QFile::link(PathOf("loop-b.bmp"), PathOf("loop-a.bmp")));
    ASSERT_TRUE(QFile::link(PathOf("loop-a.bmp"), PathOf("loop-b.bmp")));
    // This process's own number, so one path reaches its descriptors without "self".
    const QString pid = QString::number(::getpid());
    struct Row {
        QString path;
        bool device;
        // -1 means the name is not one of this process's own descriptors.
        int descriptor;
    } const rows[] = {
        {u"/dev/stdout"_s, true, 1},
        {u"/dev/stderr"_s, true, 2},
        {u"/dev/fd/7"_s, true, 7},
        {u"/proc/self/fd/1"_s, true, 1},
        {u"/proc/%1/fd/4"_s.arg(pid), true, 4},
        {u"/proc/1/fd/1"_s, true, -1}, // another process's
        {u"/dev/null"_s, true, -1},
        {u"/dev/shm/x.bmp"_s, true, -1},
        {u"/tmp/../dev/stdout"_s, true, 1},
        {PathOf("to-stdout.bmp"), true, 1},
        {PathOf("to-link.bmp"), true, 1},
        {PathOf("devices/null"), true, -1},
        {PathOf("devices/fd/3"), true, 3},
        {u"/dev"_s, false, -1},
        {u"/devices/x.bmp"_s, false, -1},
        {u"/dev/../tmp/x.bmp"_s, false, -1},
        {u"/procedures.bmp"_s, false, -1},
        {PathOf("wall.bmp"), false, -1},
        {PathOf("elsewhere/wall.bmp"), false, -1},
        {PathOf("missing folder/wall.bmp"), false, -1},
        {PathOf("loop-a.bmp"), false, -1},
        {u"/dev/fd/x"_s, true, -1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(IsDeviceName(row.path), row.device) << row.path.toStdString();
        EXPECT_EQ(DescriptorNamed(row.path), row.descriptor) << row.path.toStdString();
    }
}

// Only a complete picture of the format its suffix names is deleted; anything else, and any name
// in the keep list under any spelling, stays and gives false.
TEST_F(PictureFileTest, OnlyPicturesOfTheirNamesKindAreDeletedAsWallpapers) {
    struct Row {
        const char* name;
        bool deleted;
    };
    const QString bmp = PathOf("made.bmp");
    const QString kept = PathOf("kept.bmp");
    ASSERT_TRUE(SaveBmp(PatternPicture(4, 4), bmp).ok());
    ASSERT_TRUE(SaveBmp(PatternPicture(4, 4), kept).ok());
    WriteBytes(PathOf("document.bmp"), "a document that took the name");
    ASSERT_TRUE(SavePng(PatternPicture(4, 4), PathOf("picture.png")).ok());
    ASSERT_TRUE(SavePng(PatternPicture(4, 4), PathOf("png-named.bmp")).ok());
    ASSERT_TRUE(SaveBmp(PatternPicture(4, 4), PathOf("bmp-named.png")).ok());
    WriteBytes(PathOf("document.png"), "\x89PNG but then a document");
    // The first 40 bytes of a real BMP: a header whose pixels are missing.
    WriteBytes(PathOf("cut.bmp"), Content(bmp).left(40)); // a header that promises more
    ASSERT_TRUE(QDir(dir_.path()).mkdir(u"folder.bmp"_s));
    ASSERT_TRUE(QFile::link(kept, PathOf("link.bmp")));
    const Row rows[] =
        {
            {"made.bmp", true},       {"document.bmp", false},  {"picture.png", true},
            {"png-named.bmp", false}, {"bmp-named.png", false}, {"document.png", false},
            {"cut.bmp", false},  {"folder.bmp", false},   {"link.bmp", false},
            {"kept.bmp", false}, // in the keep list, under another spelling
        };
    // The "/./" spelling checks that keep-list names are compared by location, not as text.
    const QString keptOtherwise = dir_.path() + u"/./kept.bmp"_s;
    for (const Row& row : rows) {
        const QString path = PathOf(row.name);
        EXPECT_EQ(DeleteWallpaperFile(path, {keptOtherwise}), row.deleted) << row.name;
        // exists() follows a link and would report a dangling one as gone, so isSymLink checks the
        // link itself.
        EXPECT_EQ(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !row.deleted)
            << row.name;
    }
    // A file that is not there counts as deleted.
    EXPECT_TRUE(DeleteWallpaperFile(PathOf("never there.bmp"), {}));
    EXPECT_TRUE(QFile::exists(kept));

    // A BMP's PNG copy for desktops that cannot read it goes with it, unless
    // it is kept or no PNG; a PNG wallpaper takes no file along.
    struct Pair {
        const char* wallpaper;
        const char* companion;
        bool companionIsPicture;
        bool companionKept;
        bool companionGoes;
    } const pairs[] = {
        {"a.bmp", "a.png", true, false, true},
        {"b.bmp", "b.png", true, true, false},
        {"c.bmp", "c.png", false, false, false},
        {"d.png", "d.bmp", true, false, false},
    };
    for (const Pair& pair : pairs) {
        const QString wallpaper = PathOf(pair.wallpaper);
        const QString companion = PathOf(pair.companion);
        ASSERT_TRUE(SaveWallpaperPicture(PatternPicture(4, 4), wallpaper).ok());
        if (pair.companionIsPicture) {
            ASSERT_TRUE(SaveWallpaperPicture(PatternPicture(4, 4), companion).ok());
        } else {
            WriteBytes(companion, "a document of the user's");
        }
        // Keeping the companion protects it though the wallpaper itself is deleted.
        const QStringList keep = pair.companionKept ? QStringList{companion} : QStringList{};
        EXPECT_TRUE(DeleteWallpaperFile(wallpaper, keep)) << pair.wallpaper;
        EXPECT_EQ(QFile::exists(companion), !pair.companionGoes) << pair.wallpaper;
    }
    // Only the file name's suffix is replaced, so the dot in "a.b" stays; a name without a suffix
    // gets ".png" added.
    EXPECT_EQ(CompanionPngPath(u"/a.b/20261213.bmp"_s), u"/a.b/20261213.png"_s);
    EXPECT_EQ(CompanionPngPath(u"/a.b/wall"_s), u"/a.b/wall.png"_s);
}

// An empty string means memory suffices; otherwise the message starts with the action, then the
// picture's size.
TEST_F(PictureFileTest, ShortOfMemoryIsToldBeforeAllocating) {
    EXPECT_EQ(MemoryShortage(u"打开图片"_s, 100, 100, 2), QString());
    // A thousand copies of the largest picture is more than any machine has.
    const QString shortage = MemoryShortage(u"打开图片“big.png”"_s, 20000, 6710, 1000);
    EXPECT_TRUE(shortage.startsWith(u"内存不足：打开图片“big.png”（20000 × 6710 像素）"_s))
        << shortage.toStdString();
}

} // namespace

// Tests run through RunGuiTests instead of gtest's own main.
int main(int argc, char** argv) {
    return RunGuiTests(argc, argv);
}
