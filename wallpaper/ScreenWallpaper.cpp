/*
 * Works out per-monitor wallpaper geometry and file names from the layout and settings.
 * CoverPlacementOf and BoxOnScreen carry the calendar box from picture twips onto a monitor's
 * file. CalendarView and PlanScreens read the per-monitor settings to decide which monitor the
 * calendar is kept visible on and which files get it. SpanningSize and ScreenLimitProblem check
 * sizes before any file is made, and ScreenFileTags gives each monitor a distinct tag.
 */
#include "wallpaper/ScreenWallpaper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/PictureLimits.h"
#include "base/Twips.h"

CoverPlacement CoverPlacementOf(PixelSize picture, PixelSize screen) {
    // Any zero or negative side returns the default, scale 1 with no offsets, which also keeps the
    // divisions below from dividing by zero.
    if (picture.width <= 0 || picture.height <= 0 || screen.width <= 0 || screen.height <= 0) {
        return {};
    }
    // The larger ratio makes the picture cover both sides. For example, 1000 × 500 on 1920 × 1080
    // gives max(1.92, 2.16) = 2.16, offsetX (2160 − 1920) / 2 = 120 and offsetY 0.
    const double scale = std::max(static_cast<double>(screen.width) / picture.width,
                                  static_cast<double>(screen.height) / picture.height);
    return {scale, (picture.width * scale - screen.width) / 2,
            (picture.height * scale - screen.height) / 2};
}

BoxTwips BoxOnScreen(const BoxTwips& box, const CoverPlacement& placement) {
    // The offsets are monitor pixels while the box is in twips, so they are converted before being
    // taken from the scaled edges.
    return {box.left * placement.scale - TwipsFromPixels(placement.offsetX),
            box.top * placement.scale - TwipsFromPixels(placement.offsetY),
            box.width * placement.scale, box.height * placement.scale};
}

bool PerScreenChosen(const SettingsSnapshot& settings) {
    return settings.Value(settings::kPerScreen) == "1";
}

bool CalendarOnAllScreensChosen(const SettingsSnapshot& settings) {
    return settings.Value(settings::kAllScreens) == "1";
}

std::string ChosenCalendarScreen(const SettingsSnapshot& settings) {
    return settings.Value(settings::kCalendarScreen);
}

DesktopView CalendarView(const SettingsSnapshot& settings, DesktopView view) {
    if (!PerScreenChosen(settings)) {
        // The desktop still spans the last file made for each monitor, and
        // the user's own fit comes back with the next picture set.
        const std::optional<WallpaperFit> before =
            FitNamed(settings.Value(settings::kFitBeforeSpan));
        if (before && IsSpanningFit(view.fit)) {
            view.fit = *before;
        }
        return view;
    }
    // An empty choice, or a monitor that is not there now, gives the primary.
    const std::string chosen = ChosenCalendarScreen(settings);
    const Screen* screen = RuleScreen(view.screens, chosen);
    view.screen = screen != nullptr ? screen->name : chosen;
    view.fit = WallpaperFit::Cover;
    return view;
}

bool ScreenPlan::DrawsCalendarOn(const Screen& screen) const {
    return calendarOnAll || screen.name == calendarScreen;
}

ScreenPlan PlanScreens(const SettingsSnapshot& settings, const ScreenLayout& screens) {
    if (!PerScreenChosen(settings) || screens.empty()) {
        return {};
    }
    ScreenPlan plan;
    plan.screens = screens;
    // The layout is non-empty here, and the pick is stored by name, so DrawsCalendarOn can compare
    // monitors by name.
    plan.calendarScreen = RuleScreen(screens, ChosenCalendarScreen(settings))->name;
    plan.calendarOnAll = CalendarOnAllScreensChosen(settings);
    return plan;
}

PixelSize SpanningSize(const ScreenLayout& screens) {
    if (screens.empty()) {
        return {};
    }
    // Scale is the largest ratio of physical to logical width. Monitors of zero or negative width
    // are skipped, so none divides by zero. With no positive width, scale stays 0 and the size
    // comes out 0 × 0.
    double scale = 0;
    std::int64_t left = screens.front().x;
    std::int64_t top = screens.front().y;
    std::int64_t right = left;
    std::int64_t bottom = top;
    for (const Screen& screen : screens) {
        if (screen.width > 0) {
            scale = std::max(scale, static_cast<double>(screen.physicalWidth) / screen.width);
        }
        left = std::min<std::int64_t>(left, screen.x);
        top = std::min<std::int64_t>(top, screen.y);
        // The 64-bit sums keep x + width from overflowing int. For example, 1920 × 1080 at (0,0),
        // 3840 physical pixels wide, and 1280 × 1024 at (1920,0) give a 3200 × 1080 box at scale
        // 2, so 6400 × 2160.
        right = std::max<std::int64_t>(right, std::int64_t{screen.x} + screen.width);
        bottom = std::max<std::int64_t>(bottom, std::int64_t{screen.y} + screen.height);
    }
    // Beyond any limit, and still an int.
    const auto pixels = [scale](std::int64_t logical) {
        return static_cast<int>(std::lround(std::min(static_cast<double>(logical) * scale, 1e9)));
    };
    return {pixels(right - left), pixels(bottom - top)};
}

std::string ScreenLimitProblem(const ScreenLayout& screens) {
    const std::string limits = "超出了程序能生成的图片大小（每边最多 " +
                               std::to_string(kMaxPictureSide) + " 像素，最多 " +
                               std::to_string(kPictureAllocationMb) + " MB）";
    const auto size = [](std::int64_t width, std::int64_t height) {
        return std::to_string(width) + " × " + std::to_string(height) + " 像素";
    };
    for (const Screen& screen : screens) {
        // Monitors are checked in layout order and the first one over the limits is reported; the
        // spanning picture is checked only when all pass.
        if (!PictureSizeAllowed(screen.physicalWidth, screen.physicalHeight)) {
            return "显示器 " + screen.name + " 的大小（" +
                   size(screen.physicalWidth, screen.physicalHeight) + "）" + limits +
                   "，没有为各个显示器生成墙纸。";
        }
    }
    const PixelSize span = SpanningSize(screens);
    if (!PictureSizeAllowed(span.width, span.height)) {
        return "所有显示器拼成的画面（" + size(span.width, span.height) + "）" + limits +
               "，没有为各个显示器生成墙纸。";
    }
    return {};
}

std::string ScreenFileTag(std::string_view name) {
    constexpr std::size_t kLongest = 32;
    std::string tag;
    // Bytes, not characters, are counted and tested, so each byte of a multibyte UTF-8 name
    // becomes its own '_'; "HDMI 1" gives "HDMI_1".
    for (const char c : name.substr(0, std::min(name.size(), kLongest))) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        tag += plain ? c : '_';
    }
    return tag.empty() ? std::string("screen") : tag;
}

std::vector<std::string> ScreenFileTags(const ScreenLayout& screens) {
    std::vector<std::string> tags;
    for (const Screen& screen : screens) {
        const std::string tag = ScreenFileTag(screen.name);
        std::string unique = tag;
        // Suffixes count up until the candidate is free. "DP 1" and "DP.1" both tag as "DP_1", so
        // the second becomes "DP_1_2", and a third such name becomes "DP_1_3".
        for (int n = 2; std::find(tags.begin(), tags.end(), unique) != tags.end(); ++n) {
            unique = tag + '_' + std::to_string(n);
        }
        tags.push_back(unique);
    }
    return tags;
}
