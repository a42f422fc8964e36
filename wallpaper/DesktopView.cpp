#include "wallpaper/DesktopView.h"

namespace {

// The view as config.ini holds it: names in their one-line form.
DesktopView Recorded(const DesktopView& view) {
    DesktopView recorded = view;
    for (Screen& screen : recorded.screens) {
        screen.name = ScreenName(screen.name);
    }
    if (!recorded.screen.empty()) {
        recorded.screen = ScreenName(recorded.screen);
    }
    return recorded;
}

} // namespace

DesktopView ReadStoredView(const SettingsSnapshot& settings) {
    DesktopView view;
    view.screens =
        ParseLayoutText(settings.Value(settings::kScreenLayout)).value_or(ScreenLayout());
    view.screen = settings.Value(settings::kWindowScreen);
    view.fit = FitNamed(settings.Value(settings::kDesktopFit)).value_or(kAssumedFit);
    return view;
}

bool StoreView(const SettingsStore& settings, const DesktopView& view) {
    if (view.screens.empty()) {
        return true;
    }
    const DesktopView recorded = Recorded(view);
    // The window records its view at every start; config.ini is written
    // only when the monitors or the fit changed.
    if (ReadStoredView(settings.Read()) == recorded) {
        return true;
    }
    const std::string layout = LayoutText(recorded.screens);
    return settings.WriteIniValues({{settings::kScreenLayout, layout},
                                    {settings::kWindowScreen, recorded.screen},
                                    {settings::kDesktopFit, FitName(recorded.fit)}});
}

std::optional<PictureRect> VisiblePartIn(PixelSize picture, const DesktopView& view) {
    return VisiblePartOn(picture, view.screens, view.screen, view.fit);
}
