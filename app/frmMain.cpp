#include "app/frmMain.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "app/AppInfo.h"
#include "app/AutoUpdateAction.h"
#include "app/BoxOnPicture.h"
#include "app/CalendarBox.h"
#include "app/ChoosePicture.h"
#include "app/DesktopViewWatcher.h"
#include "app/GenerateWallpaper.h"
#include "app/ImportRestDays.h"
#include "engine/RestDays.h"
#include "app/PictureBox.h"
#include "app/Prompter.h"
#include "app/WindowPlacement.h"
#include "platform/DesktopWallpaper.h"
#include "platform/FilePath.h"
#include "platform/Fonts.h"
#include "platform/MeasuringFont.h"
#include "platform/PictureFile.h"
#include "platform/QImageSurface.h"
#include "platform/QtText.h"
#include "platform/TwipMapping.h"
#include "platform/UrlOpener.h"
#include "render/CalendarSteps.h"
#include "render/DrawCalendar.h"
#include "app/settings_dialog/frmSet.h"
#include "app/ColourAdvice.h"
#include "wallpaper/BuiltInPicture.h"
#include "wallpaper/CalendarSettings.h"
#include "wallpaper/WallpaperRefresh.h"

using namespace Qt::StringLiterals;

namespace {

// Places of the tips on the picture, in twips.
constexpr QRectF kLabel1Twips(135, 180, 900, 180);
constexpr QRectF kLabel2Twips[2] = {{195, 450, 3075, 945}, {195, 1570, 3075, 510}};
constexpr int kTipGapPx = 8;

// Room kept around the box when it is scrolled into view.
constexpr int kScrollMargin = 16;

// A place on the picture in the screen's units: one picture pixel is one
// device pixel, `ratio` of them to a unit.
QRect ToPixels(const QRectF& twips, double ratio) {
    const double perUnit = kTwipsPerPixel * ratio;
    return QRect(qFloor(twips.x() / perUnit), qFloor(twips.y() / perUnit),
                 qRound(twips.width() / perUnit), qRound(twips.height() / perUnit));
}

// The screens' available areas, that of `home` first.
QList<QRect> AvailableAreas(const QScreen* home) {
    QList<QRect> areas;
    if (home != nullptr) {
        areas.append(home->availableGeometry());
    }
    for (const QScreen* display : QGuiApplication::screens()) {
        if (display != home) {
            areas.append(display->availableGeometry());
        }
    }
    return areas;
}

StoredWindow ReadStoredWindow(const SettingsSnapshot& stored) {
    return {stored.Value(settings::kWindowWidth), stored.Value(settings::kWindowHeight),
            stored.Value(settings::kWindowLeft), stored.Value(settings::kWindowTop),
            stored.Value(settings::kWindowMaximized)};
}

} // namespace

frmMain::frmMain(SettingsLocation location, Services services)
    : location_(std::move(location)), settings_(location_.configFile),
      services_(std::move(services)),
      dialog_(services_.fileDialog ? services_.fileDialog : QFileDialogRunner(PreviewPicture)) {
    if (services_.prompter == nullptr) {
        ownPrompter_ = std::make_unique<MessageBoxPrompter>(this);
        services_.prompter = ownPrompter_.get();
    }
    if (services_.desktop == nullptr) {
        ownDesktop_ = CreateDesktopWallpaper();
        services_.desktop = ownDesktop_.get();
    }
    if (services_.urlOpener == nullptr) {
        ownUrlOpener_ = std::make_unique<DesktopUrlOpener>();
        services_.urlOpener = ownUrlOpener_.get();
    }
    measurer_ = std::make_unique<MeasuringFont>();
    BuildWindow();
    BuildMenu();
    // The start-up reads config.ini once for the box, the picture and the
    // window's place.
    const SettingsSnapshot stored = settings_.Read();
    Form_Load(stored);
    // A config.ini the program will not use (too large, not a file) is
    // named once, when the window is up; the defaults apply meanwhile.
    if (const std::string problem = stored.Problem(); !problem.empty()) {
        QTimer::singleShot(0, this, [this, problem] { services_.prompter->Warn(QtText(problem)); });
    }
    // The wallpaper set last follows the date while the window is open, and
    // the box shows the new month.
    refresh_ = std::make_unique<WallpaperRefresh>(settings_, location_, *services_.desktop);
    connect(refresh_.get(), &WallpaperRefresh::dayChanged, this, [this] { DrawCalendar2(); });
}

frmMain::~frmMain() {
    // The settings dialog draws in this window's box and judges its picture:
    // it does not outlive the window, also when the window goes without
    // being closed.
    delete settingsDialog_;
}

LocalDateTime frmMain::Now() const {
    return services_.now ? services_.now() : LocalNow();
}

void frmMain::BuildWindow() {
    setWindowIcon(QIcon(u":/orvanel/orvanel.png"_s));
    // The window's own font; the renderers also measure their texts in it.
    setFont(MeasuringFont::Font());
    setMinimumSize(kMinimumClient);
    BuildPictureArea();
    BuildTips();
    BuildBox();
    BuildMenuKeys();
}

void frmMain::BuildPictureArea() {
    // The picture at its natural size, with scroll bars when it is larger
    // than the window; the area around a smaller one takes right clicks too.
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName(u"PictureScroller"_s);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(false);
    scroller_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The box is the one place of the window that takes the keyboard: were
    // the scroll area a stop of its own, Tab would leave the arrows there,
    // where they move nothing the user can see. The view follows the box
    // when the arrows move it.
    scroller_->setFocusPolicy(Qt::NoFocus);
    for (QScrollBar* bar : {scroller_->horizontalScrollBar(), scroller_->verticalScrollBar()}) {
        // Their own menu would hide ours; a right click on them opens ours.
        bar->setContextMenuPolicy(Qt::NoContextMenu);
        bar->installEventFilter(this);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller_);

    Picture2_ = new PictureBox(scroller_);
    Picture2_->onRightButtonUp = [this](QPoint at) { ShowOptionsMenu(at); };
    scroller_->setWidget(Picture2_);
}

void frmMain::BuildTips() {
    QWidget* canvas = Picture2_->Canvas();
    // Made first, so that it lies under the tips.
    tipPanel_ = new TipPanel(canvas);
    tipPanel_->setObjectName(u"TipPanel"_s);
    Label1_ = new TipLabel(u"友情提示："_s, canvas);
    const QString tips[2] = {
        u"上面的日历框在生成墙纸后是透明的。并且您可以随意设置其大小和位置。"
        u"在其上面按住鼠标不放并拖动即可移动其位置。在其边缘鼠标变形后，"
        u"按住鼠标拖动即可改变大小。"_s,
        u"在背景上点右键，有更多设置。比如字的颜色，边框的颜色等等。"_s,
    };
    for (int i = 0; i < 2; ++i) {
        Label2_[i] = new TipLabel(tips[i], canvas);
        Label2_[i]->setWordWrap(true);
        Label2_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    LayoutTips();
}

void frmMain::BuildBox() {
    Pic1_ = new CalendarBox(Picture2_->Canvas());
    Pic1_->setObjectName(u"Pic1"_s);
    previewSurface_ = std::make_unique<QImageSurface>(Pic1_->InnerPixels(), QColor(Qt::white));
    Pic1_->SetContent(&previewSurface_->image());
    Pic1_->onMouseDown = [this](Qt::MouseButton b, double x, double y) { Pic1_MouseDown(b, x, y); };
    Pic1_->onMouseMove = [this](Qt::MouseButtons b, double x, double y) {
        Pic1_MouseMove(b, x, y);
    };
    // Every change of the box's size redraws it; while the window is being
    // built the box is drawn once, when its place and size are settled.
    Pic1_->onResize = [this] {
        if (!building_ && !placingBox_) {
            DrawCalendar2();
        }
    };
    Pic1_->onKeyboardChange = [this] { ScrollBoxIntoView(); };
    // The arrow keys move the box from the start.
    Pic1_->setFocus();
}

void frmMain::BuildMenuKeys() {
    // The menu from the keyboard: the Menu key, and Shift+F10 where there is none.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this,
                [this] { ShowOptionsMenu(KeyboardMenuPosition()); });
    }
}

void frmMain::LayoutTips() {
    const double ratio = std::max(1e-3, devicePixelRatioF());
    Label1_->SetScale(ratio);
    Label1_->setGeometry(ToPixels(kLabel1Twips, ratio));
    Label1_->adjustSize();
    for (int i = 0; i < 2; ++i) {
        Label2_[i]->SetScale(ratio);
        // Never cut a tip short: a face that needs more room gets it, and the
        // second tip moves down rather than run into the first.
        QRect place = ToPixels(kLabel2Twips[i], ratio);
        if (i == 1) {
            place.moveTop(std::max(place.top(), Label2_[0]->geometry().bottom() + 1 +
                                                    qRound(kTipGapPx / ratio)));
        }
        place.setHeight(std::max(place.height(), Label2_[i]->heightForWidth(place.width())));
        Label2_[i]->setGeometry(place);
    }
    tipPanel_->Cover({Label1_, Label2_[0], Label2_[1]}, ratio);
}

void frmMain::BuildMenu() {
    mnuOpt_ = new QMenu(u"选项"_s, this);
    mnuOpt_->setObjectName(u"mnuOpt"_s);
    const auto item = [this](const char* name, const QString& caption, void (frmMain::*command)()) {
        QAction* action = mnuOpt_->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, command);
    };
    const auto separator = [this](const char* name) {
        mnuOpt_->addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    item("mnuchoosePaper", u"选择背景墙纸(&P)"_s, &frmMain::mnuchoosePaper_Click);
    item("mnuResetBox", u"重置日历位置(&R)"_s, &frmMain::mnuResetBox_Click);
    separator("mnublk3");
    item("mnuConfig", u"设置(&C)"_s, &frmMain::mnuConfig_Click);
    separator("mnublk2");
    item("mnuMake", u"生成墙纸(&M)"_s, &frmMain::mnuMake_Click);
    item("mnuMakeSet", u"生成并设置为墙纸(&S)"_s, &frmMain::mnuMakeSet_Click);
    mnuOpt_->addAction(new AutoUpdateAction(location_, *services_.prompter, mnuOpt_));
    separator("mnublk1");
    item("mnuGame", u"玩玩小游戏^_^(&G)"_s, &frmMain::mnuGame_Click);
    item("mnuComp", u"访问"_s + QtText(program::kMaker) + u"(&V)"_s, &frmMain::mnuComp_Click);
}

void frmMain::Form_Load(const SettingsSnapshot& stored) {
    const BoxTwips box = ReadStoredBox(stored);
    Pic1_->SetTop(box.top);
    Pic1_->SetLeft(box.left);
    Pic1_->SetWidth(box.width);
    Pic1_->SetHeight(box.height);
    Pic1_->SetThickFrame();
    building_ = false;
    DrawCalendar2();
    // The picture the wallpaper is made on: the one chosen last when it still
    // loads, else the built-in one; a stored picture that is gone or
    // unreadable never stops the window from coming up. It is taken this
    // late because it may still be decoding on another core.
    pictureSurface_ = std::make_unique<QImageSurface>(
        services_.startPicture.valid() ? services_.startPicture.get() : StartPicture(stored));
    Picture2_->SetImage(&pictureSurface_->image());
    // A stored place the picture does not reach (a smaller picture than the
    // one the place was made on) would leave the box out of reach; moving it
    // back redraws it when its size changes.
    KeepBoxReachable();
    setWindowTitle(AppInfo::WindowCaption(location_));
    PlaceWindow(stored);
    // What the desktop shows, and the part of the picture that leaves.
    view_ = std::make_unique<DesktopViewWatcher>(*this, settings_, *services_.desktop,
                                                 services_.screens, stored);
    connect(view_.get(), &DesktopViewWatcher::changed, this, &frmMain::UpdateVisiblePart);
    UpdateVisiblePart();
}

void frmMain::PlaceWindow(const SettingsSnapshot& stored) {
    const WindowPlacement placement =
        PlaceMainWindow(AvailableAreas(screen()), Picture2_->size(), ReadStoredWindow(stored));
    normalSize_ = placement.size;
    resize(placement.size);
    if (placement.position) {
        move(*placement.position);
        normalPos_ = placement.position;
    }
    if (placement.maximized) {
        setWindowState(Qt::WindowMaximized);
    }
}

void frmMain::RememberWindowPlace() const {
    if (!normalSize_.isValid()) {
        return;
    }
    const std::string maximized = isMaximized() ? "1" : "0";
    const std::string width = std::to_string(normalSize_.width());
    const std::string height = std::to_string(normalSize_.height());
    // Not being able to remember the window is no reason to keep the user
    // from closing it: a failed write is let go.
    if (normalPos_) {
        const std::string left = std::to_string(normalPos_->x());
        const std::string top = std::to_string(normalPos_->y());
        settings_.WriteIniValues({{settings::kWindowLeft, left},
                                  {settings::kWindowTop, top},
                                  {settings::kWindowWidth, width},
                                  {settings::kWindowHeight, height},
                                  {settings::kWindowMaximized, maximized}});
    } else {
        settings_.WriteIniValues({{settings::kWindowWidth, width},
                                  {settings::kWindowHeight, height},
                                  {settings::kWindowMaximized, maximized}});
    }
}

void frmMain::ShowPicture(QImage picture) {
    pictureSurface_->SetPicture(std::move(picture));
    Picture2_->SetImage(&pictureSurface_->image());
    UpdateVisiblePart();
}

void frmMain::PlaceBox(const BoxTwips& box) {
    const BoxTwips now = Pic1_->Geometry();
    const bool resized = box.width != now.width || box.height != now.height;
    {
        // One drawing, at the final place and size: in between the box may
        // be half moved, half resized.
        const QScopedValueRollback quiet(placingBox_, true);
        Pic1_->SetLeft(box.left);
        Pic1_->SetTop(box.top);
        if (box.width != now.width) {
            Pic1_->SetWidth(box.width);
        }
        if (box.height != now.height) {
            Pic1_->SetHeight(box.height);
        }
    }
    // Only a change of size redraws the preview.
    if (resized && !building_) {
        DrawCalendar2();
    }
}

void frmMain::KeepBoxReachable() {
    if (Pic1_ == nullptr || pictureSurface_ == nullptr) {
        return;
    }
    const BoxTwips box = Pic1_->Geometry();
    const BoxTwips back = BroughtOntoPicture(box, pictureSurface_->sizeInPixels());
    if (!(back == box)) {
        PlaceBox(back);
    }
}

void frmMain::UpdateVisiblePart() {
    if (pictureSurface_ == nullptr || view_ == nullptr) {
        return;
    }
    const QSize pixels = pictureSurface_->sizeInPixels();
    visible_ = VisiblePartIn({pixels.width(), pixels.height()},
                             CalendarView(settings_.Read(), view_->View()));
    // The whole picture shown needs no mark.
    const bool all = visible_ && *visible_ == PictureRect{0, 0, pixels.width(), pixels.height()};
    Picture2_->SetVisiblePart(visible_ && !all
                                  ? std::optional<QRect>(QRect(visible_->left, visible_->top,
                                                               visible_->width, visible_->height))
                                  : std::nullopt);
    Pic1_->SetBounds(visible_);
    KeepBoxInside();
    // At start and with each new picture: the box's texts have their room.
    if (leastBox_) {
        GrowBoxToFit(*leastBox_);
    }
}

void frmMain::KeepBoxInside() {
    const BoxTwips now = Pic1_->Geometry();
    if (!keptBox_ || !(now == *keptBox_)) {
        placedBox_ = now;
    }
    keptBox_ = visible_ ? KeptInside(placedBox_, *visible_) : placedBox_;
    if (!(*keptBox_ == now)) {
        PlaceBox(*keptBox_);
    }
}

bool frmMain::GrowBoxToFit(const BoxTwips& least) {
    const BoxTwips box = Pic1_->Geometry();
    if (box.width >= least.width && box.height >= least.height) {
        return false;
    }
    // It grows within the picture, or the part of it the desktop shows
    // (while a new picture comes in, the part shown of the last one may
    // still be set), moving left or up where its right or bottom edge
    // would pass it; it never shrinks, and a picture smaller than the box
    // its texts need is covered.
    const QSize pixels = pictureSurface_ != nullptr ? pictureSurface_->sizeInPixels() : QSize();
    QRect area(0, 0, pixels.width(), pixels.height());
    if (area.isEmpty()) {
        return false; // until the picture is there (UpdateVisiblePart)
    }
    if (visible_) {
        area &= QRect(visible_->left, visible_->top, visible_->width, visible_->height);
    }
    BoxTwips grown = box;
    grown.width = std::max(box.width, least.width);
    grown.height = std::max(box.height, least.height);
    {
        const double left = area.left() * kTwipsPerPixel;
        const double top = area.top() * kTwipsPerPixel;
        const double right = left + area.width() * kTwipsPerPixel;
        const double bottom = top + area.height() * kTwipsPerPixel;
        grown.width = std::max(box.width, std::min(grown.width, right - left));
        grown.height = std::max(box.height, std::min(grown.height, bottom - top));
        grown.left = std::min(box.left, std::max(left, right - grown.width));
        grown.top = std::min(box.top, std::max(top, bottom - grown.height));
    }
    if (grown == box) {
        return false;
    }
    PlaceBox(grown);
    return true;
}

void frmMain::ScrollBoxIntoView() {
    scroller_->ensureWidgetVisible(Pic1_, kScrollMargin, kScrollMargin);
}

void frmMain::ShowOptionsMenu(QPoint globalPos) {
    mnuOpt_->popup(globalPos);
}

QPoint frmMain::KeyboardMenuPosition() const {
    QWidget* viewport = scroller_->viewport();
    const QRect box(Pic1_->mapTo(viewport, QPoint(0, 0)), Pic1_->size());
    const QRect shown = box & viewport->rect();
    return viewport->mapToGlobal(shown.isEmpty() ? QPoint(kScrollMargin, kScrollMargin)
                                                 : shown.center());
}

void frmMain::DrawCalendar2() {
    const BoxTwips box = Pic1_->Geometry();
    const BoxMetrics metrics{
        0, 0, box.width, box.height, Pic1_->InnerWidth(), Pic1_->InnerHeight()};
    previewSurface_->SetPicture(QImageSurface::Blank(Pic1_->InnerPixels(), Qt::white));
    // Days outside the lunar table draw without a caption, and a rest-day
    // file that cannot be used leaves the shipped schedule; what can fail is
    // the clock. The box stays usable.
    std::string restDaysWarning;
    try {
        const CalendarStyle style = PreviewStyle(&restDaysWarning);
        // The user cannot make the box smaller than its texts need at their
        // smallest size.
        const BoxTwips least = MinimumBoxSize(style, *previewSurface_);
        Pic1_->SetContentMinimum(least.width, least.height);
        leastBox_ = least;
        if (GrowBoxToFit(least)) {
            return; // drawn at the new size
        }
        const auto today = Now().date;
        ::DrawCalendar2(*previewSurface_, *measurer_, metrics, style, today);
        DrawScheduleNote(*previewSurface_, style, metrics.innerWidth, metrics.innerHeight, today);
        drawingFailure_.clear();
    } catch (const std::exception& failure) {
        TellDrawingFailure(QString::fromUtf8(failure.what()));
    }
    TellRestDaysWarning(QtText(restDaysWarning));
    Pic1_->SetContent(&previewSurface_->image());
}

CalendarStyle frmMain::PreviewStyle(std::string* restDaysWarning) const {
    CalendarStyle style = ReadCalendarStyle(settings_, restDaysWarning);
    if (previewDraft_) {
        previewDraft_(style);
    }
    return style;
}

frmSet::PictureAdvice frmMain::SettingsDialogAdvice() {
    // The contrast is judged on the picture the wallpaper is made from,
    // under the box where it stands now.
    const auto styleWith = [this](const frmSet::StyleDraft& draft) {
        CalendarStyle style = ReadCalendarStyle(settings_);
        if (draft) {
            draft(style);
        }
        return style;
    };
    frmSet::PictureAdvice advice;
    advice.preview = [this](const frmSet::StyleDraft& draft) {
        previewDraft_ = draft;
        DrawCalendar2();
    };
    advice.contrast = [this, styleWith](const frmSet::StyleDraft& draft) {
        return ContrastUnderBox(pictureSurface_->image(), Pic1_->Geometry(), styleWith(draft),
                                *measurer_, Now().date);
    };
    advice.propose = [this, styleWith](const frmSet::StyleDraft& draft) {
        return ProposalUnderBox(pictureSurface_->image(), Pic1_->Geometry(), styleWith(draft),
                                *measurer_, Now().date);
    };
    return advice;
}

void frmMain::TellRestDaysWarning(const QString& warning) {
    if (warning == restDaysWarning_) {
        return;
    }
    restDaysWarning_ = warning;
    if (warning.isEmpty()) {
        return;
    }
    // Said once the event at hand is over, as a drawing failure is.
    QTimer::singleShot(0, this, [this, warning] { services_.prompter->Warn(warning); });
}

void frmMain::TellDrawingFailure(const QString& reason) {
    if (reason == drawingFailure_) {
        return;
    }
    drawingFailure_ = reason;
    // Said once the event at hand is over: a message box in the middle of a
    // resize or of building the window would block it.
    QTimer::singleShot(0, this, [this, reason] {
        services_.prompter->Warn(u"日历框未能画完，原因是："_s + u'\n' + reason);
    });
}

void frmMain::Pic1_MouseDown(Qt::MouseButton button, double x, double y) {
    if (button == Qt::LeftButton) {
        DragStartX = x;
        DragStartY = y;
    }
}

void frmMain::Pic1_MouseMove(Qt::MouseButtons buttons, double x, double y) {
    // Exactly the left button: with another button held too the box stays.
    if (buttons != Qt::LeftButton || !DragStartX || !DragStartY) {
        return;
    }
    const BoxTwips box = Pic1_->Geometry();
    BoxTwips moved = box;
    moved.left += x - *DragStartX;
    moved.top += y - *DragStartY;
    // The box stops at the edge of what the desktop shows.
    if (visible_ && LiesInside(box, *visible_)) {
        moved = KeptInside(moved, *visible_);
    }
    Pic1_->SetLeft(moved.left);
    Pic1_->SetTop(moved.top);
}

void frmMain::mnuchoosePaper_Click() {
    // The dialog opens in the folder of the picture chosen last.
    const QString last = ChosenPicturePath.isEmpty()
                             ? QtText(settings_.Read().Value(settings::kLastPicture))
                             : ChosenPicturePath;
    std::optional<ChosenPicture> chosen =
        ChoosePicture(dialog_, *services_.prompter, LoadPicture, last);
    if (!chosen) {
        return;
    }
    ShowPicture(std::move(chosen->picture));
    // The box goes near the top of the new picture, half a screen width in
    // (in the screen's device pixels, which are the wallpaper's), or into
    // the picture's top-right corner where it would not lie on the picture;
    // then inside the part the desktop shows.
    const QScreen* display = screen();
    double screenPixels =
        display != nullptr ? display->geometry().width() * display->devicePixelRatio() : 0;
    if (const Screen* shown = RuleScreen(View().screens, View().screen); shown != nullptr) {
        screenPixels = shown->physicalWidth;
    }
    PlaceBox(PlaceOnNewPicture(Pic1_->Geometry(), screenPixels * kTwipsPerPixel / 2,
                               pictureSurface_->sizeInPixels()));
    KeepBoxInside();
    ScrollBoxIntoView();
    ChosenPicturePath = chosen->path;
}

void frmMain::mnuResetBox_Click() {
    // The place the box comes up at with nothing stored, on the picture.
    PlaceBox(
        BroughtOntoPicture(ReadStoredBox(SettingsSnapshot()), pictureSurface_->sizeInPixels()));
    KeepBoxInside();
    ScrollBoxIntoView();
    Pic1_->setFocus();
}

void frmMain::mnuConfig_Click() {
    if (settingsDialog_ == nullptr) {
        settingsDialog_ = frmSet::Open(
            settings_,
            [this] {
                // A file for each monitor changes what the box is kept in.
                UpdateVisiblePart();
                DrawCalendar2();
            },
            services_.settingsDialogMessage, this);
        settingsDialog_->ShowLockScreenSupport(services_.desktop->HasLockScreenSetting());
        settingsDialog_->SetPictureAdvice(SettingsDialogAdvice());
        settingsDialog_->OfferRestDaysImport([this] {
            if (ImportRestDays(dialog_, *services_.prompter, settings_.path(), QDir::homePath())) {
                DrawCalendar2();
            }
        });
        // The box shows today's month: its year's 休/班, shipped or
        // imported, are what the note speaks of.
        settingsDialog_->SetScheduleCheck([this]() -> std::optional<int> {
            const int year = static_cast<int>(Now().date.year());
            if (UserRestDays(RestDaysFile(settings_.path()))->KnowsYear(year)) {
                return std::nullopt;
            }
            return year;
        });
        settingsDialog_->SetUserDatesFile(UserDatesFile(settings_.path()));
        return;
    }
    settingsDialog_->setWindowState(settingsDialog_->windowState() & ~Qt::WindowMinimized);
    settingsDialog_->show();
    settingsDialog_->raise();
    settingsDialog_->activateWindow();
}

void frmMain::mnuMake_Click() {
    const WallpaperJob job{settings_,         *pictureSurface_,  *measurer_,
                           Pic1_->Geometry(), ChosenPicturePath, Now(),
                           OwnWallpaperFolder(location_)};
    const ScreenLayout screens = view_ ? view_->View().screens : ScreenLayout();
    GenerateWallpaper(false, job, location_, dialog_, *services_.prompter, *services_.desktop,
                      PlanScreens(settings_.Read(), screens));
    Picture2_->Canvas()->update();
}

void frmMain::mnuMakeSet_Click() {
    const WallpaperJob job{settings_,         *pictureSurface_,  *measurer_,
                           Pic1_->Geometry(), ChosenPicturePath, Now(),
                           OwnWallpaperFolder(location_)};
    const ScreenLayout screens = view_ ? view_->View().screens : ScreenLayout();
    GenerateAndSetWallpaper(job, location_, dialog_, *services_.prompter, *services_.desktop,
                            PlanScreens(settings_.Read(), screens));
    Picture2_->Canvas()->update();
}

void frmMain::mnuGame_Click() {
    OpenWebSite(AppInfo::GamesUrl());
}

void frmMain::mnuComp_Click() {
    OpenWebSite(AppInfo::MakerUrl());
}

void frmMain::OpenWebSite(const QString& url) {
    if (!services_.urlOpener->OpenUrl(url)) {
        services_.prompter->Warn(u"无法打开浏览器访问："_s + u'\n' + url);
    }
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program: the settings dialog goes too,
    // unsaved. Only the window's own size and place are written.
    if (settingsDialog_ != nullptr) {
        settingsDialog_->close();
    }
    RememberWindowPlace();
    event->accept();
}

void frmMain::mouseReleaseEvent(QMouseEvent* event) {
    // Clicks the picture, the box and the tips leave alone: the area beside
    // a small picture, the picture's border, the scroll bars.
    if (event->button() == Qt::RightButton) {
        ShowOptionsMenu(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // The scroll bars keep their mouse releases to themselves.
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QScrollBar*>(watched)) {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::RightButton) {
            ShowOptionsMenu(release->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (isVisible() && windowState() == Qt::WindowNoState) {
        normalPos_ = pos();
    }
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible() && windowState() == Qt::WindowNoState) {
        normalSize_ = size();
    }
    KeepBoxReachable();
}

void frmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        // Once the window has its final size: a box stored far down or right
        // on a large picture is scrolled into view.
        QTimer::singleShot(0, this, &frmMain::ScrollBoxIntoView);
        view_->WindowShown();
    }
}

bool frmMain::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal) {
        // Another screen may scale differently: the picture keeps one pixel
        // per device pixel, the box follows. It may also show another part
        // of the picture.
        Picture2_->Relayout();
        Pic1_->Relayout();
        LayoutTips();
        if (view_ != nullptr) {
            view_->ScreensMayHaveChanged();
        }
    }
    return QWidget::event(event);
}
