/*
 * Builds the wallpaper-file group of controls and keeps the values they were loaded with, so only
 * keys the user changed get written. Load fills the controls from a settings snapshot and records
 * them in loaded_. Current reads the controls, and Changes compares the two for both Changed and
 * Save. Saved, called once a write has gone through, makes the current choices the new baseline,
 * so Load must come first and Saved only after a successful Save.
 */
#include "app/settings_dialog/WallpaperFileChoices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include <utility>
#include <vector>

#include "base/Screen.h"
#include "platform/QtText.h"
#include "settings/SettingsSchema.h"
#include "settings/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace {

// Names and positions a control in its parent's pixels.
void Place(QWidget* widget, const QString& name, const QRect& place) {
    widget->setObjectName(name);
    widget->setGeometry(place);
}

} // namespace

WallpaperFileChoices::WallpaperFileChoices(QWidget* dialog, const QRect& place) {
    // Every control has a Qt parent that deletes it; the class keeps only plain pointers.
    frame_ = new QGroupBox(u"墙纸文件"_s, dialog);
    Place(frame_, u"FrameWallpaperFile"_s, place);
    chkPerScreen_ = new QCheckBox(u"按显示器分辨率生成"_s, frame_);
    Place(chkPerScreen_, u"chkPerScreen"_s, QRect(12, 24, 150, 18));
    chkPerScreen_->setToolTip(u"为每个显示器各生成一张与其实际像素相同的墙纸，"
                              u"日历按该显示器的像素绘制，不再被桌面缩放或裁掉。"_s);
    auto* screenLabel = new QLabel(u"日历所在显示器："_s, frame_);
    Place(screenLabel, u"lblScreen"_s, QRect(170, 24, 100, 20));
    cmbScreen_ = new QComboBox(frame_);
    Place(cmbScreen_, u"cmbScreen"_s, QRect(272, 23, 150, 22));
    screenLabel->setBuddy(cmbScreen_);
    chkAllScreens_ = new QCheckBox(u"每个显示器都显示日历"_s, frame_);
    Place(chkAllScreens_, u"chkAllScreens"_s, QRect(432, 24, 180, 18));
    auto* formatLabel = new QLabel(u"墙纸格式："_s, frame_);
    Place(formatLabel, u"lblFormat"_s, QRect(12, 50, 66, 20));
    cmbFormat_ = new QComboBox(frame_);
    Place(cmbFormat_, u"cmbFormat"_s, QRect(80, 49, 82, 22));
    cmbFormat_->addItem(u"BMP"_s, u"bmp"_s);
    cmbFormat_->addItem(u"PNG"_s, u"png"_s);
    cmbFormat_->setToolTip(u"BMP 各种桌面都能读取；PNG 文件小得多。"_s);
    formatLabel->setBuddy(cmbFormat_);
    // With frame_ as the context, the connection ends when the frame is deleted.
    QObject::connect(chkPerScreen_, &QCheckBox::toggled, frame_, [this] { ShowEnabled(); });
}

void WallpaperFileChoices::Load(const SettingsSnapshot& stored) {
    // Only exactly "1" counts as on; any other text shows unchecked.
    loaded_.perScreen = stored.Value(settings::kPerScreen) == "1";
    loaded_.allScreens = stored.Value(settings::kAllScreens) == "1";
    loaded_.screen = stored.Value(settings::kCalendarScreen);
    // The readers take anything but "png" for BMP.
    loaded_.format = stored.Value(settings::kWallpaperFormat);
    const bool png = QtText(loaded_.format).compare(u"png"_s, Qt::CaseInsensitive) == 0;

    // The monitors the window saw last; a chosen one that is not among them
    // stays on the list, so opening and saving the dialog keeps it.
    cmbScreen_->clear();
    // The primary entry carries an empty value, so an empty stored screen selects it.
    cmbScreen_->addItem(u"主显示器"_s, QString());
    const ScreenLayout screens =
        ParseLayoutText(stored.Value(settings::kScreenLayout)).value_or(ScreenLayout());
    for (const Screen& screen : screens) {
        cmbScreen_->addItem(u"%1（%2 × %3）"_s.arg(QtText(screen.name))
                                .arg(screen.physicalWidth)
                                .arg(screen.physicalHeight),
                            QtText(screen.name));
    }
    int chosen = cmbScreen_->findData(QtText(loaded_.screen));
    if (chosen < 0) {
        // A stored "X" missing from the layout is added with "X" as caption and value, so Current
        // returns "X" again and Changes writes nothing for it.
        cmbScreen_->addItem(QtText(loaded_.screen), QtText(loaded_.screen));
        chosen = cmbScreen_->count() - 1;
    }
    cmbScreen_->setCurrentIndex(chosen);

    chkPerScreen_->setChecked(loaded_.perScreen);
    chkAllScreens_->setChecked(loaded_.allScreens);
    // Index 1 is PNG, the second item added in the constructor.
    cmbFormat_->setCurrentIndex(png ? 1 : 0);
    ShowEnabled();
}

WallpaperFileChoices::Values WallpaperFileChoices::Current() const {
    Values values;
    values.perScreen = chkPerScreen_->isChecked();
    values.allScreens = chkAllScreens_->isChecked();
    values.screen = Utf8(cmbScreen_->currentData().toString());
    // The format's data is "bmp" or "png", always lower case.
    values.format = Utf8(cmbFormat_->currentData().toString());
    return values;
}

std::vector<std::pair<const SettingKey*, std::string>> WallpaperFileChoices::Changes() const {
    const Values now = Current();
    std::vector<std::pair<const SettingKey*, std::string>> changes;
    if (now.perScreen != loaded_.perScreen) {
        changes.emplace_back(&settings::kPerScreen, now.perScreen ? "1" : "0");
    }
    if (now.allScreens != loaded_.allScreens) {
        changes.emplace_back(&settings::kAllScreens, now.allScreens ? "1" : "0");
    }
    if (now.screen != loaded_.screen) {
        changes.emplace_back(&settings::kCalendarScreen, now.screen);
    }
    // A stored word the list shows as BMP ("", "Bmp") stays as it is.
    const bool loadedPng = QtText(loaded_.format).compare(u"png"_s, Qt::CaseInsensitive) == 0;
    // Stored "PNG" with PNG still chosen writes nothing; switching it to BMP writes "bmp"; stored
    // "" on BMP writes nothing.
    if ((now.format == "png") != loadedPng) {
        changes.emplace_back(&settings::kWallpaperFormat, now.format);
    }
    return changes;
}

bool WallpaperFileChoices::Changed() const {
    return !Changes().empty();
}

void WallpaperFileChoices::Save(SettingsEdit& file) const {
    // This only fills the edit; the caller's update writes the file.
    for (const auto& [key, value] : Changes()) {
        file.Set(*key, value);
    }
}

void WallpaperFileChoices::Saved() {
    const bool loadedPng = QtText(loaded_.format).compare(u"png"_s, Qt::CaseInsensitive) == 0;
    // When the format kept its kind, the stored spelling (such as "Bmp") stays the baseline, so
    // the next Changes still compares against the word in the file.
    const std::string format = loaded_.format;
    loaded_ = Current();
    if ((loaded_.format == "png") == loadedPng) {
        loaded_.format = format;
    }
}

// Load calls this too, since setChecked emits no toggled when the state does not change.
void WallpaperFileChoices::ShowEnabled() {
    const bool each = chkPerScreen_->isChecked();
    cmbScreen_->setEnabled(each);
    chkAllScreens_->setEnabled(each);
}
