#pragma once

#include <QRect>
#include <QString>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QWidget;
class SettingsEdit;
class SettingsSnapshot;
struct SettingKey;

// The dialog's frame of choices about the wallpaper files: "按显示器分辨率生成"
// ([basic] perscreen), the monitor that gets the calendar ([pos] screen, one
// of the monitors the window recorded, or the primary one), "每个显示器都显示
// 日历" ([basic] allscreens) and "墙纸格式：BMP / PNG" ([basic] format). The
// monitor and all-monitors choices apply only with a file for each monitor
// and are greyed out without it. A key is written only when the user changed
// its choice, so a file without it stays without it.
class WallpaperFileChoices {
public:
    // Builds the frame at `place` in `dialog`.
    WallpaperFileChoices(QWidget* dialog, const QRect& place);

    void Load(const SettingsSnapshot& stored);
    // Whether any choice differs from the one loaded.
    bool Changed() const;
    // Sets the keys whose choice differs from the one loaded.
    void Save(SettingsEdit& file) const;
    // The choices as saved are what the next Save compares with.
    void Saved();

    QCheckBox* perScreen() const { return chkPerScreen_; }
    QComboBox* screen() const { return cmbScreen_; }
    QCheckBox* allScreens() const { return chkAllScreens_; }
    QComboBox* format() const { return cmbFormat_; }

private:
    struct Values {
        bool perScreen = false;
        std::string screen;
        bool allScreens = false;
        std::string format;
    };
    Values Current() const;
    std::vector<std::pair<const SettingKey*, std::string>> Changes() const;
    void ShowEnabled();

    QGroupBox* frame_ = nullptr;
    QCheckBox* chkPerScreen_ = nullptr;
    QComboBox* cmbScreen_ = nullptr;
    QCheckBox* chkAllScreens_ = nullptr;
    QComboBox* cmbFormat_ = nullptr;
    Values loaded_;
};
