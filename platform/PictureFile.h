#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "base/PictureLimits.h"
#include "platform/Result.h"

// The picture formats Qt reads on this machine, its own and those of the
// image plugins installed ("bmp", "gif", "jpeg", "png", "webp", ...), in
// lower case and sorted.
QList<QByteArray> ReadablePictureFormats();

// Reads a picture in any of those formats as opaque RGB32 at 96 DPI; the
// content decides the format, not the name. Of an animation (GIF, WebP) the
// first frame is read. Orientation tags are applied, so a photo stands the
// way it was taken. The decoded pixels are the ones returned: no copy is
// made on the way. Fails with a Chinese message naming the file when the
// file is missing or unreadable, is no picture this machine reads or is
// damaged, is beyond the picture limits (base/PictureLimits.h), or needs
// more memory than the system has left.
Result<QImage> LoadPicture(const QString& path);

// A picture file shown small, for the picture dialog.
struct PicturePreview {
    QImage image;      // opaque RGB32, within the bounds asked for
    QSize fullSize;    // the picture's own size, as it will be loaded
    QByteArray format; // "jpeg", "gif", ...
};

// Reads what LoadPicture reads, refused for the same reasons with the same
// messages, but decoded straight to a size within `bounds` (never enlarged)
// where the format can do so: a large photo is not decoded whole and then
// thrown away.
Result<PicturePreview> LoadPicturePreview(const QString& path, QSize bounds);

// What saving does when something other than a regular file stands at the
// final name.
enum class SpecialTarget {
    // A folder, FIFO, device or socket is refused with a message and left
    // alone; a symbolic link is replaced by the new file, and the file it
    // points to is not touched. For wallpapers, whose names can be guessed.
    Refuse,
    // A device name (IsDeviceName: /dev/stdout, /dev/null, a link of the
    // user's that leads there) receives the picture as a stream and stays
    // what it is; anything else as with Refuse. For wallpapers the user
    // named on the command line.
    DeviceNames,
    // As DeviceNames, and a FIFO or character device anywhere (also one a
    // link points to) is streamed into as well. For pictures written where
    // the user asked, on the command line.
    Stream,
};

// Whether path names a device or a file of the process table rather than a
// place for a file: it lies under /dev/ or /proc/ as given (made absolute,
// "." and ".." taken out by their names), or one of the symbolic links on
// the way to the file names such a place. Each hop is looked at rather than
// where the links end: /dev/stdout leads through /proc/self/fd/1 to
// whatever standard output is, a regular file included, and is still a
// device name. Such a name is opened and written, never replaced by a new
// file, and is no wallpaper of the program's.
bool IsDeviceName(const QString& path);

// The descriptor of this process that a device name stands for
// (/dev/stdout: 1, /dev/fd/3 and /proc/self/fd/3: 3), or -1. The picture
// goes to that descriptor itself, at its place and in its mode: a log
// opened for appending is appended to, not overwritten from its start.
int DescriptorNamed(const QString& path);

// Writes image as a 24-bit BMP file at path, replacing a regular file of
// that name. The file is written under a temporary name in the same folder
// and renamed into place, so a failure leaves the file there before (or
// nothing) rather than half a bitmap. A failure names the file and says why
// in Chinese ("磁盘已满").
Result<> SaveBmp(const QImage& image, const QString& path,
                 SpecialTarget special = SpecialTarget::Refuse);

// The same as a PNG file, for pictures meant to be looked at rather than set
// as wallpaper.
Result<> SavePng(const QImage& image, const QString& path,
                 SpecialTarget special = SpecialTarget::Refuse);

// Writes a wallpaper: a PNG when path ends with ".png" (any case), else a
// BMP, with the care of SaveBmp.
Result<> SaveWallpaperPicture(const QImage& image, const QString& path);

// Where the PNG copy of the BMP wallpaper at bmpPath goes, for desktops
// whose loader refuses the BMP: beside it, with the same name ending in
// ".png". It is part of the same wallpaper: DeleteWallpaperFile takes it
// along.
QString CompanionPngPath(const QString& bmpPath);

// Whether the file at path is a wallpaper picture of the kind its name
// says: a PNG by content under a ".png" name, a BMP (IsBmpFile) under any
// other; a regular file, not a link.
bool IsWallpaperPicture(const QString& path);

// Whether the file at path is a BMP picture by its content (a regular file,
// not a link, with a bitmap file header that fits the file).
bool IsBmpFile(const QString& path);

// Deletes a wallpaper file the program made earlier, if it is still one:
// only a regular file that is the picture its name says (IsWallpaperPicture);
// never a link, a folder or a file of another kind that has since taken the
// name, and never one of `keep` (compared as files, so another spelling of
// the same path counts). A BMP's companion PNG (CompanionPngPath) goes with
// it under the same rules. Says whether the file at path is gone now.
bool DeleteWallpaperFile(const QString& path, const QStringList& keep);

// The message for a picture of width x height pixels that needs more memory
// than is left, or "" when it fits. `what` says what the memory is for
// ("打开图片“a.png”").
QString MemoryShortage(const QString& what, qint64 width, qint64 height, int copies);
