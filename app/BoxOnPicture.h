#pragma once

#include <QSize>

#include "wallpaper/BoxPlacement.h"

// Where the calendar box goes when it would otherwise leave the user a
// wallpaper without a calendar, or a box they cannot reach. All in twips on
// a picture of the given size in pixels.

// Whether the box lies wholly on the picture.
bool BoxLiesOnPicture(const BoxTwips& box, QSize picturePixels);

// The box after a new picture was chosen: `left` (half the screen's width)
// and one pixel down when it lies wholly on the picture there; else in the
// picture's top-right corner, one pixel down where the picture is tall
// enough, keeping its size, shrunk to the picture where it is larger.
BoxTwips PlaceOnNewPicture(const BoxTwips& box, double left, QSize picturePixels);

// A box that lies wholly off the picture, brought back: the nearest place on
// the picture, shrunk to it where it is larger. A box with any part on the
// picture stays where it is.
BoxTwips BroughtOntoPicture(const BoxTwips& box, QSize picturePixels);
