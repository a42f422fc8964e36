#include "wallpaper/ScreenWallpaper.h"

#include <algorithm>

#include "base/Twips.h"

CoverPlacement CoverPlacementOf(PixelSize picture, PixelSize screen) {
    if (picture.width <= 0 || picture.height <= 0 || screen.width <= 0 || screen.height <= 0) {
        return {};
    }
    const double scale = std::max(static_cast<double>(screen.width) / picture.width,
                                  static_cast<double>(screen.height) / picture.height);
    return {scale, (picture.width * scale - screen.width) / 2,
            (picture.height * scale - screen.height) / 2};
}

BoxTwips BoxOnScreen(const BoxTwips& box, const CoverPlacement& placement) {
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
    plan.calendarScreen = RuleScreen(screens, ChosenCalendarScreen(settings))->name;
    plan.calendarOnAll = CalendarOnAllScreensChosen(settings);
    return plan;
}

std::string ScreenFileTag(std::string_view name) {
    constexpr std::size_t kLongest = 32;
    std::string tag;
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
        for (int n = 2; std::find(tags.begin(), tags.end(), unique) != tags.end(); ++n) {
            unique = tag + '_' + std::to_string(n);
        }
        tags.push_back(unique);
    }
    return tags;
}
