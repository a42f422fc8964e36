#pragma once

#include <QImage>

// A QImage is 72 or 100 dots per inch by default, depending on whether the
// application object exists yet; our twip arithmetic needs 96 so that a point
// is 20 twips. Every image we make or take in goes through here.
void Set96Dpi(QImage& image);

// A tiny 96-DPI image to resolve fonts against when there is no real target
// image at hand (font metrics depend on the device's logical DPI).
const QImage& ReferenceDevice96Dpi();

// The image as opaque 32-bit RGB at 96 DPI: the format QPainter draws on
// fastest and that converts cheaply to 24-bit BMP. Transparent parts of a
// picture are laid on white, the way a picture viewer shows them, rather
// than showing whatever colour happens to sit under alpha zero. An image
// that already is opaque RGB32 and not shared is kept as it is, pixels and
// all: pass it in with std::move to avoid a copy.
QImage ToOpaqueRgb32(QImage image);
