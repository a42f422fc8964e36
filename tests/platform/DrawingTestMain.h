#pragma once

// Dots per meter of surfaces made before the application object existed.
struct PreAppDpi {
    int pictureX = 0;
    int pictureY = 0;
    int blankX = 0;
    int blankY = 0;
};
extern PreAppDpi gPreAppDpi;
