#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "app/DesktopViewWatcher.h"
#include "app/TipLabel.h"
#include "app/file_dialog/OpenFile.h"
#include "settings/SettingsLocation.h"
#include "settings/SettingsStore.h"
#include "engine/DateServices.h"
#include "app/settings_dialog/frmSet.h"
#include "wallpaper/BoxPlacement.h"
#include "wallpaper/DesktopView.h"

class CalendarBox;
class DesktopWallpaper;
class MeasuringFont;
class PictureBox;
class Prompter;
class QAction;
class QImageSurface;
class QMenu;
class QScrollArea;
class UrlOpener;
class WallpaperRefresh;

// What the main window works with. Anything left empty gets the real thing;
// tests hand in stand-ins so that no modal dialog blocks them.
struct frmMainServices {
    Prompter* prompter = nullptr;
    DesktopWallpaper* desktop = nullptr;
    UrlOpener* urlOpener = nullptr;
    OpenFile::Runner fileDialog;
    std::function<LocalDateTime()> now;
    frmSet::ShowMessage settingsDialogMessage;
    // The start picture, being decoded already (the program starts that
    // before it sets up its fonts); empty: the window decodes it itself.
    std::shared_future<QImage> startPicture;
    // The monitors; empty: Qt's own (none on the offscreen platform).
    std::function<SeenScreens()> screens;
};

// The main window: the background picture at its natural size in a scroll
// area, the calendar box over it, two red tips, and the hidden options menu
// through which every command is reached: a right click anywhere outside the
// box and the tips, or the Menu key or Shift+F10, opens it.
//
// The window opens at the size that shows the whole picture when the screen
// has room for it, else maximised; it remembers its own size and place in
// section "window" of config.ini when it closes.
//
// It shows what the desktop will show: on the picture, the part the
// desktop's fit leaves visible on the monitor the window is on is marked,
// and the box is kept wholly inside it (moved in when the picture, the
// monitor or the fit changes, stopped at its edges while it is dragged).
// The monitors it sees and the fit go to section "screens" of config.ini,
// for the runs without a display; with no monitor to see (the offscreen
// platform) it goes by what is recorded there.
class frmMain : public QWidget {
    Q_OBJECT
public:
    using Services = frmMainServices;

    // location: where config.ini and the folder for wallpapers are.
    explicit frmMain(SettingsLocation location, Services services = {});
    ~frmMain() override;

    // The window's parts, for the commands and for tests.
    CalendarBox& Pic1() const { return *Pic1_; }
    PictureBox& Picture2() const { return *Picture2_; }
    QMenu& mnuOpt() const { return *mnuOpt_; }
    QLabel& Label1() const { return *Label1_; }
    QLabel& Label2(int index) const { return *Label2_[index]; }
    QScrollArea& PictureScroller() const { return *scroller_; }
    // What the desktop is taken to show, and the part of the picture that
    // leaves visible (nothing: no monitor known, all of it).
    const DesktopView& View() const { return view_->View(); }
    std::optional<PictureRect> VisiblePart() const { return visible_; }
    const QImageSurface& PictureSurface() const { return *pictureSurface_; }
    const QImageSurface& PreviewSurface() const { return *previewSurface_; }
    OpenFile& Dialog() { return dialog_; }
    const SettingsStore& Settings() const { return settings_; }
    frmSet* SettingsDialog() const { return settingsDialog_; }

    std::optional<double> DragStartX;
    std::optional<double> DragStartY;
    QString ChosenPicturePath;

    // The box's mouse reactions, in twips inside the box.
    void Pic1_MouseDown(Qt::MouseButton button, double x, double y);
    void Pic1_MouseMove(Qt::MouseButtons buttons, double x, double y);

    // Draws today's month into the calendar box. A drawing that fails
    // leaves what was drawn, and the user hears why once (the box is
    // redrawn at every step of a resize).
    void DrawCalendar2();

    // The commands of the options menu.
    void mnuchoosePaper_Click();
    void mnuResetBox_Click();
    void mnuConfig_Click();
    void mnuMake_Click();
    void mnuMakeSet_Click();
    void mnuGame_Click();
    void mnuComp_Click();

    // Opens the options menu at a screen position.
    void ShowOptionsMenu(QPoint globalPos);
    // Where the keyboard opens the menu: on the box where it can be seen,
    // else at the top-left corner of the picture area.
    QPoint KeyboardMenuPosition() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildWindow();
    void BuildPictureArea();
    void BuildTips();
    void BuildBox();
    void BuildMenu();
    void BuildMenuKeys();
    // The tips on the picture, in its pixels at the screen's scale.
    void LayoutTips();
    void Form_Load(const SettingsSnapshot& stored);
    // Opens at the remembered size and place, or to show the picture
    // (PlaceMainWindow).
    void PlaceWindow(const SettingsSnapshot& stored);
    void RememberWindowPlace() const;
    void ShowPicture(QImage picture);
    void PlaceBox(const BoxTwips& box);
    // A box wholly off the picture comes back onto it; nothing is written.
    void KeepBoxReachable();
    // The part of the picture the view shows, marked on the picture, and
    // the box kept inside it.
    void UpdateVisiblePart();
    // The box as last placed (by the user, the start, a picture or the
    // reset), kept wholly inside the visible part; nothing is written.
    void KeepBoxInside();
    // A box smaller than its texts need (stored so, or a larger font saved
    // since) grows to `least`, kept inside what the desktop shows (or on
    // the picture) where it lay inside before, and drawn; it is written with
    // the next make, as any other change of the box. True when the box
    // changed.
    bool GrowBoxToFit(const BoxTwips& least);
    void ScrollBoxIntoView();
    void OpenWebSite(const QString& url);
    // Names a failure of the box's drawing, unless it was named already.
    void TellDrawingFailure(const QString& reason);
    // Tells what is amiss with the user's rest-day file, unless it was told
    // already.
    void TellRestDaysWarning(const QString& warning);
    LocalDateTime Now() const;
    // The style the box is drawn in: the stored one with the settings
    // dialog's draft laid over it.
    CalendarStyle PreviewStyle(std::string* restDaysWarning = nullptr) const;
    frmSet::PictureAdvice SettingsDialogAdvice();

    SettingsLocation location_;
    SettingsStore settings_;
    Services services_;
    std::unique_ptr<Prompter> ownPrompter_;
    std::unique_ptr<DesktopWallpaper> ownDesktop_;
    std::unique_ptr<UrlOpener> ownUrlOpener_;
    std::unique_ptr<MeasuringFont> measurer_;
    OpenFile dialog_;

    std::unique_ptr<QImageSurface> pictureSurface_;
    std::unique_ptr<QImageSurface> previewSurface_;
    QScrollArea* scroller_ = nullptr;
    PictureBox* Picture2_ = nullptr;
    CalendarBox* Pic1_ = nullptr;
    TipPanel* tipPanel_ = nullptr;
    TipLabel* Label1_ = nullptr;
    TipLabel* Label2_[2] = {nullptr, nullptr};
    QMenu* mnuOpt_ = nullptr;
    QPointer<frmSet> settingsDialog_;
    // The settings dialog's unsaved colours, backdrop and outline, shown in
    // the box while the dialog is open; empty otherwise.
    frmSet::StyleDraft previewDraft_;

    // The window's size and place when it is neither maximised nor
    // minimised, as they are written at close; the place only once known.
    QSize normalSize_;
    std::optional<QPoint> normalPos_;
    bool shownOnce_ = false;
    // Set while the constructor builds the window: the box is drawn once at
    // its end, not at every step of its placing.
    bool building_ = true;
    // Set while the window places the box itself (PlaceBox), which draws it
    // once when done.
    bool placingBox_ = false;
    // The smallest box the texts need, as the last drawing found it.
    std::optional<BoxTwips> leastBox_;
    // The failure of the box's drawing the user was told last; empty once a
    // drawing succeeds.
    QString drawingFailure_;
    // Likewise what the user was told last about the rest-day file; empty
    // once a drawing reads it whole.
    QString restDaysWarning_;

    std::optional<PictureRect> visible_;
    // The box as placed before KeepBoxInside moved it, and where that put it:
    // a box that differs from the latter was placed anew since.
    BoxTwips placedBox_;
    std::optional<BoxTwips> keptBox_;

    // After the settings and the desktop, so that it goes before them: it
    // may be waiting for the desktop's answer.
    std::unique_ptr<DesktopViewWatcher> view_;
    // Last, so that it goes first: it uses the settings and the desktop.
    std::unique_ptr<WallpaperRefresh> refresh_;
};
