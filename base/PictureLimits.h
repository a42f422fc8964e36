#pragma once

#include <cstdint>

#include "base/Twips.h"

// The largest picture the program decodes or makes, in one place for every
// size that turns into pixels: a background picture, the wallpaper drawn on
// it, a preview box, the box's place read from config.ini or given on the
// command line. Wallpapers are a few thousand pixels on a side; anything far
// beyond is a mistake or a crafted file, and refusing it keeps a header (or
// a setting) that claims a gigantic size from allocating gigabytes.
inline constexpr int kMaxPictureSide = 20000; // pixels
// Bytes of one picture at 32 bits a pixel: 512 MiB, 134 million pixels.
inline constexpr std::int64_t kMaxPictureBytes = std::int64_t{512} * 1024 * 1024;
inline constexpr int kPictureAllocationMb = static_cast<int>(kMaxPictureBytes / (1024 * 1024));
// The same side as twips: no box position or size reaches beyond it.
inline constexpr double kMaxPictureTwips = kMaxPictureSide * kTwipsPerPixel;

// Whether a picture of width x height pixels stays within the limits.
constexpr bool PictureSizeAllowed(std::int64_t width, std::int64_t height) {
    return width >= 0 && height >= 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height * 4 <= kMaxPictureBytes;
}
