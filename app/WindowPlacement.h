#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <string>

// Where the main window opens and how large, from the screens, the picture
// and what section "window" of config.ini remembers of the last run.

// The smallest window: room for the tips and for a right click beside even
// the smallest picture.
inline constexpr QSize kMinimumClient(400, 300);

// The values of section "window" as read, "" where one is missing: the
// window's size and place in pixels and "1" when it was maximised.
struct StoredWindow {
    std::string width;
    std::string height;
    std::string x;
    std::string y;
    std::string maximized;
};

struct WindowPlacement {
    // The window's size when it is not maximised.
    QSize size;
    // Where it goes; nothing: where the window system puts new windows.
    std::optional<QPoint> position;
    bool maximized = false;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// screens: the available area of each screen, the one the window opens on
// first (with none, the design client area of 1016 x 646 stands for it).
// picture: what the picture takes in the window, its border included.
//
// A remembered size no smaller than the smallest window is used, cut to the
// room on the screen, with the remembered maximised state; the remembered
// place only where enough of the window lands on one of the screens.
// Otherwise it is a first start: the window shows the whole picture when
// the screen has room for it, else it opens maximised.
WindowPlacement PlaceMainWindow(const QList<QRect>& screens, QSize picture,
                                const StoredWindow& stored);
