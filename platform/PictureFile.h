#pragma once

#include <QImage>
#include <QString>

#include "platform/Result.h"

// Limits for a background picture. Wallpapers are a few thousand pixels on a
// side; anything far beyond is a mistake or a crafted file, and refusing it
// keeps a header that claims a gigantic size from allocating gigabytes.
inline constexpr int kMaxPictureSide = 20000;    // pixels
inline constexpr int kPictureAllocationMb = 512; // for the decoder

// Reads a JPEG, BMP or PNG picture as opaque RGB32 at 96 DPI; the content
// decides the format, not the name. JPEG orientation tags are applied, so a
// photo stands the way it was taken. The decoded pixels are the ones
// returned: no copy is made on the way. Fails with a Chinese message naming
// the file when the file is missing or unreadable, is not one of these
// pictures or is damaged, or is larger than kMaxPictureSide on a side.
Result<QImage> LoadPicture(const QString& path);

// Writes image as a 24-bit BMP file at path, replacing a file of that name.
// The file is written under a temporary name in the same folder and renamed
// into place, so a failure leaves the file there before (or nothing) rather
// than half a bitmap. A failure names the file and the system's description
// of the error.
Result<> SaveBmp(const QImage& image, const QString& path);

// The same as a PNG file, for pictures meant to be looked at rather than set
// as wallpaper.
Result<> SavePng(const QImage& image, const QString& path);
