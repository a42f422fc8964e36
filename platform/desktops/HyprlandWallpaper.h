#pragma once

#include "platform/desktops/DesktopTools.h"
#include "platform/desktops/FamilyWallpaper.h"

// Hyprland: hyprpaper, Hyprland's own wallpaper daemon, through hyprctl
// hyprpaper (Hyprland wiki, hyprpaper: IPC), in the requests that its
// generations understand; when hyprpaper is not there or cannot take the
// path, swww (Swww.h). A picture for each monitor: "wallpaper NAME,PATH"
// (or its generation's equivalent) for each monitor that hyprctl monitors
// lists, else swww img -o NAME.
class HyprlandWallpaper final : public FamilyWallpaper {
public:
    explicit HyprlandWallpaper(DesktopTools tools);

    bool SetsEachScreen() override { return true; }

private:
    Result<> Show(const QString& file) override;
    Result<> ShowEach(const std::vector<ScreenFile>& files) override;
    // file on `monitor`, or on every monitor for an empty name.
    Result<> ShowWithHyprpaper(const QString& file, const QString& monitor = {});
    // Sets *handed to what hyprpaper is handed for file: file itself, or a
    // PNG copy written beside a BMP its loader refuses (CompanionPngPath).
    static Result<> FileForHyprpaper(const QString& file, QString* handed);

    DesktopTools tools_;
};

// Whether hyprpaper's BMP loader reads the file at path (hyprgraphics
// src/image/formats/Bmp.cpp, as in hyprpaper's own loader before it): "BM",
// a file-size field equal to the file's length, 24 bits per pixel (the only
// depth every release reads right), a height counted upwards, and a
// pixel-data size (the header's, or the bytes after the data offset when the
// header gives 0) of exactly width x height x 3. Its rows carry no padding:
// a BMP whose rows need padding to 4 bytes, as the format wants (width x 3
// not divisible by 4: 1366, 1350, 1017 pixels), is refused.
bool HyprpaperLoadsBmp(const QString& path);

// Whether hyprpaper can be handed path without changing its meaning, and if
// not, why. hyprctl joins its arguments into one request and picks the
// receiver by looking for "/instances" or "/--batch" anywhere in it;
// hyprpaper splits the value at commas, trims blanks at its ends, reads it
// through hyprlang (where # starts a comment and $ a variable) and reads at
// most 1024 bytes of a request.
Result<> HyprpaperCanTake(const QString& path);

// The monitors' names in what hyprctl monitors -j prints: a JSON array of
// objects with a "name"; nothing when it is not that.
std::optional<QStringList> HyprlandMonitorNames(const QByteArray& json);
