#include "app/WindowPlacement.h"

#include <algorithm>

#include "base/LenientNumber.h"

namespace {

// What a window manager's frame (title bar and borders) takes around the
// client area, for deciding whether the whole picture fits on the screen.
constexpr QSize kFrameAllowance(16, 48);
// A remembered place counts when this much of the window lands on a screen.
constexpr QSize kVisibleEnough(64, 32);
// Stands for the screen when there is none: the design client area.
constexpr QRect kDesignArea(0, 0, 1016, 646);

// A stored number of pixels. Far beyond any screen it is held there, so that
// it stays a whole number of the window system.
int StoredPixels(const std::string& text) {
    constexpr double kFar = 1e6;
    return static_cast<int>(RoundHalfEven(std::clamp(LenientNumber(text), -kFar, kFar)));
}

// The part of the screens a window at `place` would cover, at its largest
// on one screen.
QSize VisiblePart(const QRect& place, const QList<QRect>& screens) {
    QSize best;
    for (const QRect& screen : screens) {
        const QRect shown = place & screen;
        if (shown.width() * shown.height() > best.width() * best.height()) {
            best = shown.size();
        }
    }
    return best;
}

bool AtLeast(QSize size, QSize least) {
    return size.width() >= least.width() && size.height() >= least.height();
}

} // namespace

WindowPlacement PlaceMainWindow(const QList<QRect>& screens, QSize picture,
                                const StoredWindow& stored) {
    const QRect available = screens.isEmpty() ? kDesignArea : screens.first();
    const QSize room = (available.size() - kFrameAllowance).expandedTo(QSize(1, 1));

    // The size and place the window had when it was closed last, where they
    // still fit the screens.
    const QSize remembered(StoredPixels(stored.width), StoredPixels(stored.height));
    if (AtLeast(remembered, kMinimumClient)) {
        WindowPlacement placement{remembered.boundedTo(room).expandedTo(kMinimumClient),
                                  std::nullopt, stored.maximized == "1"};
        if (!stored.x.empty() && !stored.y.empty()) {
            const QPoint place(StoredPixels(stored.x), StoredPixels(stored.y));
            if (AtLeast(VisiblePart(QRect(place, placement.size), screens), kVisibleEnough)) {
                placement.position = place;
            }
        }
        return placement;
    }

    // First start: the whole picture when the screen has room for it, else
    // the screen's whole available area.
    const QSize whole = picture.expandedTo(kMinimumClient);
    if (AtLeast(room, whole)) {
        return {whole, std::nullopt, false};
    }
    return {room.expandedTo(kMinimumClient).boundedTo(available.size()), std::nullopt, true};
}
