#pragma once

#include <QImage>

// The 1680 x 1050 background picture the program carries, shown until the
// user picks one of their own.
QImage BuiltInPicture();
