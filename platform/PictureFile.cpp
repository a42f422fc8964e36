#include "platform/PictureFile.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "base/AtomicWrite.h"
#include "base/MemoryBudget.h"
#include "platform/FilePath.h"
#include "platform/ImageDpi.h"
#include "platform/QtText.h"

using namespace Qt::StringLiterals;

namespace {

// Qt's image writers write to a QIODevice; this one hands the bytes to a
// file descriptor (in 64 KiB pieces: the BMP writer writes a row at a time)
// and keeps the system's error number, so that a full disk is reported as
// such rather than as a device error. After a failed write it takes the
// rest of the picture without writing it and without complaint: told of
// the failure, libpng would print a line of its own on standard error
// beside the message the program gives.
class DescriptorDevice final : public QIODevice {
public:
    explicit DescriptorDevice(int fd) : fd_(fd) {
        pending_.reserve(kChunk);
        open(QIODevice::WriteOnly);
    }
    // 0, or the errno value of the first failed write.
    int Error() const { return error_; }
    bool Flush() {
        if (error_ == 0 && !pending_.empty()) {
            error_ = WriteAll(fd_, pending_);
        }
        // clear() keeps the buffer's room for the next chunk.
        pending_.clear();
        return error_ == 0;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        const auto bytes = static_cast<std::size_t>(size);
        if (error_ != 0 || (pending_.size() + bytes > kChunk && !Flush())) {
            return size;
        }
        if (bytes >= kChunk) {
            // Large blocks go straight to the file, without a copy.
            error_ = WriteAll(fd_, std::string_view(data, bytes));
            return size;
        }
        pending_.append(data, bytes);
        return size;
    }

private:
    static constexpr std::size_t kChunk = 64 * 1024;
    int fd_;
    int error_ = 0;
    std::string pending_;
};

// Encodes image into fd; 0 or an errno value, with the writer's own reason
// in `problem` when the encoder rather than the file failed.
int Encode(const QImage& image, const char* format, int fd, QString& problem) {
    DescriptorDevice device(fd);
    QImageWriter writer(&device, format);
    const bool written = writer.write(image);
    const bool flushed = device.Flush();
    if (device.Error() != 0) {
        return device.Error();
    }
    if (!written || !flushed) {
        problem = writer.errorString();
        return EIO;
    }
    return 0;
}

// A FIFO or character device at path (through links), ready to stream into.
bool IsStreamTarget(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode));
}

// Links followed before giving up, as the kernel does.
constexpr int kMaxLinkHops = 40;

// Whether an absolute, normal path lies inside /dev or /proc.
bool UnderDeviceFolders(const std::filesystem::path& path) {
    auto part = path.begin();
    if (part == path.end() || *part != "/" || ++part == path.end() ||
        (*part != "dev" && *part != "proc")) {
        return false;
    }
    return ++part != path.end() && !part->empty();
}

// The first name under /dev or /proc on the way from path to the file it
// names, or nothing.
std::optional<std::filesystem::path> DeviceNameOf(const std::filesystem::path& given) {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(given, ec).lexically_normal();
    if (ec) {
        return std::nullopt;
    }
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        if (UnderDeviceFolders(path)) {
            return path;
        }
        // The folder's own links resolved ("/home/u/devices/null" with
        // devices a link to /dev), the name kept.
        const std::filesystem::path folder = std::filesystem::canonical(path.parent_path(), ec);
        if (ec) {
            return std::nullopt;
        }
        path = folder / path.filename();
        if (UnderDeviceFolders(path)) {
            return path;
        }
        if (!std::filesystem::is_symlink(path, ec)) {
            return std::nullopt;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
        if (ec) {
            return std::nullopt;
        }
        path = (next.is_absolute() ? next : folder / next).lexically_normal();
    }
    return std::nullopt;
}

// The descriptor number a device name of this process ends in, or -1.
int DescriptorOf(const std::filesystem::path& name) {
    const std::string text = name.string();
    if (text == "/dev/stdin") {
        return 0;
    }
    if (text == "/dev/stdout") {
        return 1;
    }
    if (text == "/dev/stderr") {
        return 2;
    }
    const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/";
    for (const std::string_view folder : {std::string_view("/dev/fd/"),
                                          std::string_view("/proc/self/fd/"),
                                          std::string_view("/proc/thread-self/fd/"),
                                          std::string_view(own)}) {
        if (!text.starts_with(folder)) {
            continue;
        }
        const std::string_view number = std::string_view(text).substr(folder.size());
        int fd = -1;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), fd);
        return !number.empty() && error == std::errc{} && end == number.data() + number.size()
                   ? fd
                   : -1;
    }
    return -1;
}

// Writes the picture into the stream a device name stands for: this
// process's own descriptor, or the device opened as it is. Nothing is
// created, and nothing replaced.
int WriteStream(const std::filesystem::path& name, const QImage& image, const char* format,
                QString& problem) {
    if (const int own = DescriptorOf(name); own >= 0) {
        if (::fcntl(own, F_GETFL) < 0) {
            return errno;
        }
        // What the program printed before comes first.
        std::fflush(nullptr);
        return Encode(image, format, own, problem);
    }
    // O_TRUNC empties a regular file reached this way, as a shell's ">"
    // would; a FIFO or a device takes no notice of it.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_TRUNC);
    if (fd < 0) {
        return errno;
    }
    int error = Encode(image, format, fd, problem);
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

Result<> Failure(const QString& shown, const WriteOutcome& outcome, const QString& problem) {
    if (!problem.isEmpty()) {
        return Result<>::Failure(u"无法写入文件“%1”：%2"_s.arg(shown, problem));
    }
    return Result<>::Failure(QtText(WriteFailureText(outcome, Utf8(shown))));
}

Result<> Save(const QImage& image, const QString& path, const char* format, SpecialTarget special) {
    const QString shown = QDir::toNativeSeparators(path);
    if (image.isNull()) {
        return Result<>::Failure(u"没有可保存的图片：%1"_s.arg(shown));
    }
    const std::filesystem::path native = NativePath(path);
    QString problem;
    std::optional<std::filesystem::path> stream;
    if (special != SpecialTarget::Refuse) {
        stream = DeviceNameOf(native);
        if (!stream && special == SpecialTarget::Stream && IsStreamTarget(native)) {
            stream = native;
        }
    }
    if (stream) {
        const int error = WriteStream(*stream, image, format, problem);
        if (error == 0) {
            return Result<>::Success();
        }
        if (error == ENOENT) {
            // Nothing is made under such a name: it is there or it is not.
            return Result<>::Failure(u"无法写入“%1”：没有这个设备或文件。"_s.arg(shown));
        }
        return Failure(shown, WriteOutcome{WriteOutcome::Step::Write, error, {}}, problem);
    }
    AtomicWriteOptions options;
    options.link = FinalLink::Replace;
    const WriteOutcome outcome = WriteAtomically(
        native, [&](int fd) { return Encode(image, format, fd, problem); }, options);
    if (outcome) {
        return Result<>::Success();
    }
    return Failure(shown, outcome, problem);
}

// The formats a user knows by name, in the order the message lists them.
QString FormatsByName() {
    static constexpr std::pair<const char*, const char*> kKnown[] = {
        {"jpeg", "JPEG"}, {"png", "PNG"},   {"bmp", "BMP"},
        {"gif", "GIF"},   {"webp", "WebP"}, {"tiff", "TIFF"},
    };
    const QList<QByteArray> readable = ReadablePictureFormats();
    QStringList names;
    for (const auto& [format, name] : kKnown) {
        if (readable.contains(QByteArray(format))) {
            names << QString::fromLatin1(name);
        }
    }
    return names.join(u"、"_s);
}

Result<QImage> NotAPicture(const QString& path) {
    return Result<QImage>::Failure(
        u"无法读取图片文件“%1”：文件已损坏，或不是本机能读取的图片（%2 等格式）。"_s.arg(
            QDir::toNativeSeparators(path), FormatsByName()));
}

Result<QImage> TooLarge(const QString& shown, QSize size) {
    return Result<QImage>::Failure(
        u"图片文件“%1”太大（%2 × %3 像素）；能用作墙纸的图片每边最多 %4 像素，"
        u"总共最多 %5 万像素。"_s.arg(
            shown, QString::number(size.width()), QString::number(size.height()),
            QString::number(kMaxPictureSide), QString::number(kMaxPictureBytes / 4 / 10000)));
}

qint64 Megabytes(std::uint64_t bytes) {
    return static_cast<qint64>((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

// The file's bytes from `offset`, as many as fit into buffer; false when
// there are fewer.
bool ReadAt(int fd, char* buffer, std::size_t size, off_t offset) {
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t n =
            ::pread(fd, buffer + filled, size - filled, offset + static_cast<off_t>(filled));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        filled += static_cast<std::size_t>(n);
    }
    return true;
}

// A bitmap file header: "BM", the file's size (which Qt, like every writer
// of wallpapers, fills in), and an info header of one of the sizes the
// format knows.
bool HasBmpHeader(int fd, const struct stat& st) {
    unsigned char header[18];
    if (!ReadAt(fd, reinterpret_cast<char*>(header), sizeof header, 0)) {
        return false;
    }
    const auto u32 = [&](int at) {
        return std::uint32_t(header[at]) | std::uint32_t(header[at + 1]) << 8 |
               std::uint32_t(header[at + 2]) << 16 | std::uint32_t(header[at + 3]) << 24;
    };
    const std::uint32_t infoSize = u32(14);
    return header[0] == 'B' && header[1] == 'M' && static_cast<off_t>(u32(2)) == st.st_size &&
           (infoSize == 12 || infoSize == 40 || infoSize == 52 || infoSize == 56 ||
            infoSize == 108 || infoSize == 124);
}

// The eight bytes every PNG file starts with.
bool HasPngSignature(int fd) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char start[sizeof kSignature];
    return ReadAt(fd, reinterpret_cast<char*>(start), sizeof start, 0) &&
           std::equal(std::begin(kSignature), std::end(kSignature), std::begin(start));
}

bool EndsWithPng(const QString& path) {
    return path.endsWith(u".png"_s, Qt::CaseInsensitive);
}

// Whether the open file is a wallpaper picture of the kind its name says: a
// PNG under a ".png" name, a BMP under any other.
bool IsWallpaperPictureAt(int fd, const struct stat& st, const QString& path) {
    return S_ISREG(st.st_mode) && (EndsWithPng(path) ? HasPngSignature(fd) : HasBmpHeader(fd, st));
}

} // namespace

QList<QByteArray> ReadablePictureFormats() {
    QList<QByteArray> formats;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        formats << format.toLower();
    }
    std::sort(formats.begin(), formats.end());
    formats.erase(std::unique(formats.begin(), formats.end()), formats.end());
    return formats;
}

namespace {

// What a picture will be decoded for: as a whole, for the picture surface,
// or for a preview, which may still be decoded whole and then scaled.
enum class Decode { Whole, Preview };

// A reader for the picture at path that has passed every check made before
// decoding (a file, a picture this machine reads, within the limits, memory
// to spare for the decoding), or the message why not.
Result<std::unique_ptr<QImageReader>> OpenPicture(const QString& path, Decode decode) {
    using Opened = Result<std::unique_ptr<QImageReader>>;
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists()) {
        return Opened::Failure(u"图片文件“%1”不存在。"_s.arg(shown));
    }
    if (!info.isFile()) {
        return Opened::Failure(u"“%1”不是一个文件。"_s.arg(shown));
    }

    QImageReader::setAllocationLimit(kPictureAllocationMb);
    auto reader = std::make_unique<QImageReader>(path);
    reader->setDecideFormatFromContent(true);
    reader->setAutoTransform(true);
    if (!reader->canRead()) {
        if (reader->error() == QImageReader::DeviceError) {
            return Opened::Failure(u"无法打开图片文件“%1”：%2"_s.arg(shown, reader->errorString()));
        }
        return Opened::Failure(NotAPicture(path).error());
    }

    // Refused from the header, before a byte of pixels is allocated: too
    // long a side, or more pixels than the decoder may hold as 32-bit RGB.
    // A header that tells no size leaves it to the decoder and its
    // allocation limit.
    const QSize size = reader->size().isValid() ? reader->size() : QSize(0, 0);
    if (!PictureSizeAllowed(size.width(), size.height())) {
        return Opened::Failure(TooLarge(shown, size).error());
    }
    // A whole picture decoded in another format (with transparency, in grey
    // or with a palette) is converted once more to opaque RGB.
    const int copies =
        decode == Decode::Whole && reader->imageFormat() != QImage::Format_RGB32 ? 2 : 1;
    if (const QString shortage =
            MemoryShortage(u"打开图片“%1”"_s.arg(shown), size.width(), size.height(), copies);
        !shortage.isEmpty()) {
        return Opened::Failure(shortage);
    }
    return Opened(std::move(reader));
}

} // namespace

Result<QImage> LoadPicture(const QString& path) {
    Result<std::unique_ptr<QImageReader>> opened = OpenPicture(path, Decode::Whole);
    if (!opened) {
        return Result<QImage>::Failure(opened.error());
    }
    QImageReader& reader = **opened;
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        return NotAPicture(path);
    }
    // Some headers tell no size, or not the one decoded (a top-down BMP with
    // a negative height): the decoder's allocation limit held the memory, and
    // the picture itself is measured again.
    if (!PictureSizeAllowed(image.width(), image.height())) {
        return TooLarge(QDir::toNativeSeparators(path), image.size());
    }
    return ToOpaqueRgb32(std::move(image));
}

Result<PicturePreview> LoadPicturePreview(const QString& path, QSize bounds) {
    Result<std::unique_ptr<QImageReader>> opened = OpenPicture(path, Decode::Preview);
    if (!opened) {
        return Result<PicturePreview>::Failure(opened.error());
    }
    QImageReader& reader = **opened;
    bounds = bounds.expandedTo(QSize(1, 1));
    const QByteArray format = reader.format().toLower();
    // The size in the file's own orientation, which is the one the decoder
    // scales in; the orientation tag is applied after.
    const QSize stored = reader.size();
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    if (stored.isValid() && !stored.isEmpty()) {
        const QSize upright = turned ? stored.transposed() : stored;
        if (upright.width() > bounds.width() || upright.height() > bounds.height()) {
            const QSize fitted =
                upright.scaled(bounds, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
            reader.setScaledSize(turned ? fitted.transposed() : fitted);
        }
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        return Result<PicturePreview>::Failure(NotAPicture(path).error());
    }
    const QSize full = stored.isValid() ? (turned ? stored.transposed() : stored) : image.size();
    if (!PictureSizeAllowed(full.width(), full.height())) {
        return Result<PicturePreview>::Failure(
            TooLarge(QDir::toNativeSeparators(path), full).error());
    }
    // A header without a size: the decoder gave the whole picture.
    if (image.width() > bounds.width() || image.height() > bounds.height()) {
        image = image.scaled(bounds, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return Result<PicturePreview>(
        PicturePreview{ToOpaqueRgb32(std::move(image)), full, format});
}

QString MemoryShortage(const QString& what, qint64 width, qint64 height, int copies) {
    const std::uint64_t needed = static_cast<std::uint64_t>(std::max<qint64>(width, 0)) *
                                 static_cast<std::uint64_t>(std::max<qint64>(height, 0)) * 4 *
                                 static_cast<std::uint64_t>(copies);
    const auto available = AvailableMemory();
    if (!available || needed <= *available) {
        return {};
    }
    return u"内存不足：%1（%2 × %3 像素）需要约 %4 MB 内存，而系统现在只剩 %5 MB 可用。"_s.arg(
        what, QString::number(width), QString::number(height), QString::number(Megabytes(needed)),
        QString::number(Megabytes(*available)));
}

Result<> SaveBmp(const QImage& image, const QString& path, SpecialTarget special) {
    // 24 bits per pixel is what every desktop reads. Qt's BMP writer puts
    // opaque 32-bit images out as 24-bit rows directly; any other format is
    // brought to that first.
    return Save(image.format() == QImage::Format_RGB32
                    ? image
                    : image.convertToFormat(QImage::Format_RGB32),
                path, "bmp", special);
}

Result<> SavePng(const QImage& image, const QString& path, SpecialTarget special) {
    return Save(image, path, "png", special);
}

Result<> SaveWallpaperPicture(const QImage& image, const QString& path) {
    return EndsWithPng(path) ? SavePng(image, path) : SaveBmp(image, path);
}

QString CompanionPngPath(const QString& bmpPath) {
    const qsizetype dot = bmpPath.lastIndexOf(u'.');
    const qsizetype slash = bmpPath.lastIndexOf(u'/');
    return (dot > slash ? bmpPath.left(dot) : bmpPath) + u".png"_s;
}

bool IsDeviceName(const QString& path) {
    return DeviceNameOf(NativePath(path)).has_value();
}

int DescriptorNamed(const QString& path) {
    const std::optional<std::filesystem::path> name = DeviceNameOf(NativePath(path));
    return name ? DescriptorOf(*name) : -1;
}

bool IsBmpFile(const QString& path) {
    const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    const bool bmp = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && HasBmpHeader(fd, st);
    ::close(fd);
    return bmp;
}

bool IsWallpaperPicture(const QString& path) {
    const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    const bool picture = ::fstat(fd, &st) == 0 && IsWallpaperPictureAt(fd, st, path);
    ::close(fd);
    return picture;
}

namespace {

bool DeleteOneWallpaperFile(const QString& path, const QStringList& keep) {
    if (path.isEmpty()) {
        return true;
    }
    const std::filesystem::path native = NativePath(path);
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        struct stat st {};
        return ::lstat(native.c_str(), &st) != 0 && errno == ENOENT;
    }
    struct stat st {};
    const bool picture = ::fstat(fd, &st) == 0 && IsWallpaperPictureAt(fd, st, path);
    ::close(fd);
    if (!picture) {
        return false;
    }
    for (const QString& kept : keep) {
        struct stat other {};
        if (!kept.isEmpty() && ::stat(NativePath(kept).c_str(), &other) == 0 &&
            other.st_dev == st.st_dev && other.st_ino == st.st_ino) {
            return false;
        }
    }
    // Still the file we looked at, not one put in its place since.
    struct stat now {};
    if (::lstat(native.c_str(), &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino) {
        return false;
    }
    return ::unlink(native.c_str()) == 0;
}

} // namespace

bool DeleteWallpaperFile(const QString& path, const QStringList& keep) {
    const bool gone = DeleteOneWallpaperFile(path, keep);
    // The PNG handed to a desktop that cannot read the BMP is part of the
    // same wallpaper and goes with it.
    if (gone && !path.isEmpty() && !EndsWithPng(path)) {
        const QString companion = CompanionPngPath(path);
        if (QFileInfo::exists(companion)) {
            DeleteOneWallpaperFile(companion, keep);
        }
    }
    return gone;
}
