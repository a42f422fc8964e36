#include "app/frmMain.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>

#include "app/AppInfo.h"
#include "app/AutoUpdateAction.h"
#include "app/CalendarBox.h"
#include "app/GenerateWallpaper.h"
#include "app/PictureBox.h"
#include "app/Prompter.h"
#include "platform/DesktopWallpaper.h"
#include "platform/Fonts.h"
#include "platform/MeasuringFont.h"
#include "platform/PictureFile.h"
#include "platform/QImageSurface.h"
#include "platform/QtText.h"
#include "platform/TwipMapping.h"
#include "platform/UrlOpener.h"
#include "render/DrawCalendar.h"
#include "settings_dialog/frmSet.h"
#include "wallpaper/BuiltInPicture.h"
#include "wallpaper/CalendarSettings.h"
#include "wallpaper/WallpaperRefresh.h"

using namespace Qt::StringLiterals;

namespace {

// Places of the tips on the picture, in twips.
constexpr QRectF kLabel1Twips(135, 180, 900, 180);
constexpr QRectF kLabel2Twips[2] = {{195, 450, 3075, 945}, {195, 1570, 3075, 510}};
constexpr int kTipGapPx = 8;

QRect ToPixels(const QRectF& twips) {
    return QRect(qFloor(twips.x() / kTwipsPerPixel), qFloor(twips.y() / kTwipsPerPixel),
                 qRound(twips.width() / kTwipsPerPixel), qRound(twips.height() / kTwipsPerPixel));
}

// A red tip on the picture. It keeps its clicks, so a right click on a tip
// does not open the options menu of the picture underneath.
//
// The tips were laid out for a Song face whose lines are one em high; the
// CJK faces here put almost half an em of leading on top, which would push
// the long tip out of its place. Lines are set a little over one em apart.
class TipLabel : public QLabel {
public:
    TipLabel(const QString& text, QWidget* parent) : QLabel(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
        setTextFormat(Qt::RichText);
        const int lineHeight = QFontMetrics(font()).height() * 3 / 4 + 1;
        setText(u"<div style=\"line-height:%1px\">%2</div>"_s.arg(lineHeight)
                    .arg(text.toHtmlEscaped()));
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, Qt::red);
        setPalette(colours);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

} // namespace

frmMain::frmMain(SettingsLocation location, Services services)
    : location_(std::move(location)), settings_(location_.configFile),
      services_(std::move(services)),
      dialog_(services_.fileDialog ? services_.fileDialog : QFileDialogRunner()) {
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
    Form_Load();
    // The wallpaper set last follows the date while the window is open, and
    // the box shows the new month.
    refresh_ = std::make_unique<WallpaperRefresh>(settings_, location_, *services_.desktop);
    connect(refresh_.get(), &WallpaperRefresh::dayChanged, this, [this] { DrawCalendar2(); });
}

frmMain::~frmMain() = default;

LocalDateTime frmMain::Now() const {
    return services_.now ? services_.now() : LocalNow();
}

void frmMain::BuildWindow() {
    setWindowIcon(QIcon(u":/orvanel/orvanel.png"_s));
    // The window's own font; the renderers also measure their texts in it.
    setFont(MeasuringFont::Font());
    resize(1016, 646);

    Picture2_ = new PictureBox(this);
    Picture2_->move(0, 0);
    // The picture the wallpaper is made on: the one chosen last when it still
    // loads, else the built-in one; a stored picture that is gone or
    // unreadable never stops the window from coming up.
    pictureSurface_ = std::make_unique<QImageSurface>(StartPicture(settings_.Read()));
    Picture2_->SetImage(&pictureSurface_->image());
    Picture2_->onRightButtonUp = [this](QPoint at) { mnuOpt_->popup(at); };

    QWidget* canvas = Picture2_->Canvas();
    Label1_ = new TipLabel(u"友情提示："_s, canvas);
    Label1_->setGeometry(ToPixels(kLabel1Twips));
    Label1_->adjustSize();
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
        // Never cut a tip short: a face that needs more room gets it, and the
        // second tip moves down rather than run into the first.
        QRect place = ToPixels(kLabel2Twips[i]);
        if (i == 1) {
            place.moveTop(std::max(place.top(), Label2_[0]->geometry().bottom() + 1 + kTipGapPx));
        }
        place.setHeight(std::max(place.height(), Label2_[i]->heightForWidth(place.width())));
        Label2_[i]->setGeometry(place);
    }

    Pic1_ = new CalendarBox(canvas);
    Pic1_->setObjectName(u"Pic1"_s);
    previewSurface_ = std::make_unique<QImageSurface>(Pic1_->InnerPixels(), QColor(Qt::white));
    Pic1_->SetContent(&previewSurface_->image());
    Pic1_->onMouseDown = [this](Qt::MouseButton b, double x, double y) { Pic1_MouseDown(b, x, y); };
    Pic1_->onMouseMove = [this](Qt::MouseButtons b, double x, double y) {
        Pic1_MouseMove(b, x, y);
    };
    Pic1_->onResize = [this] { DrawCalendar2(); };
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
    item("mnuchoosePaper", u"选择背景墙纸"_s, &frmMain::mnuchoosePaper_Click);
    separator("mnublk3");
    item("mnuConfig", u"设置(&C)"_s, &frmMain::mnuConfig_Click);
    separator("mnublk2");
    item("mnuMake", u"生成墙纸"_s, &frmMain::mnuMake_Click);
    item("mnuMakeSet", u"生成并设置为墙纸"_s, &frmMain::mnuMakeSet_Click);
    mnuOpt_->addAction(new AutoUpdateAction(location_, *services_.prompter, mnuOpt_));
    separator("mnublk1");
    item("mnuGame", u"玩玩小游戏^_^"_s, &frmMain::mnuGame_Click);
    item("mnuComp", u"访问"_s + QtText(program::kMaker), &frmMain::mnuComp_Click);
}

void frmMain::Form_Load() {
    const BoxTwips stored = ReadStoredBox(settings_.Read());
    Pic1_->SetTop(stored.top);
    Pic1_->SetLeft(stored.left);
    Pic1_->SetWidth(stored.width);
    Pic1_->SetHeight(stored.height);
    Pic1_->SetThickFrame();
    DrawCalendar2();
    setWindowTitle(AppInfo::WindowCaption());
}

void frmMain::ShowPicture(QImage picture) {
    pictureSurface_->SetPicture(std::move(picture));
    Picture2_->SetImage(&pictureSurface_->image());
}

void frmMain::DrawCalendar2() {
    const BoxTwips box = Pic1_->Geometry();
    const BoxMetrics metrics{
        0, 0, box.width, box.height, Pic1_->InnerWidth(), Pic1_->InnerHeight()};
    previewSurface_->SetPicture(QImageSurface::Blank(Pic1_->InnerPixels(), Qt::white));
    try {
        ::DrawCalendar2(*previewSurface_, *measurer_, metrics, ReadCalendarStyle(settings_.Read()),
                        Now().date);
    } catch (const std::exception&) {
        // A clock outside the lunar tables' years leaves the box partly drawn.
    }
    Pic1_->SetContent(&previewSurface_->image());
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
    Pic1_->SetLeft(box.left + (x - *DragStartX));
    Pic1_->SetTop(box.top + (y - *DragStartY));
}

void frmMain::mnuchoosePaper_Click() {
    dialog_.DialogFilter = {
        {u"jpg文件"_s, u"*.jpg"_s},   {u"bmp文件"_s, u"*.bmp"_s},    {u"png文件"_s, u"*.png"_s},
        {u"jpeg文件"_s, u"*.jpeg"_s}, {u"所有文件类型"_s, u"*.*"_s},
    };
    dialog_.ShowOpenFileDialog();
    if (dialog_.DialogFileName.trimmed().isEmpty()) {
        return;
    }
    const QString chosen = dialog_.DialogFileName;
    Result<QImage> loaded = LoadPicture(chosen);
    if (!loaded) {
        services_.prompter->Warn(loaded.error());
        return;
    }
    ShowPicture(std::move(loaded).value());
    // The box goes near the top of the new picture, half a screen width in.
    const QScreen* display = screen();
    const int screenWidth = display != nullptr ? display->size().width() : 0;
    Pic1_->SetLeft(screenWidth * kTwipsPerPixel / 2);
    Pic1_->SetTop(kTwipsPerPixel);
    ChosenPicturePath = chosen;
}

void frmMain::mnuConfig_Click() {
    if (settingsDialog_ == nullptr) {
        settingsDialog_ = frmSet::Open(
            settings_, [this] { DrawCalendar2(); }, services_.settingsDialogMessage);
        return;
    }
    settingsDialog_->setWindowState(settingsDialog_->windowState() & ~Qt::WindowMinimized);
    settingsDialog_->show();
    settingsDialog_->raise();
    settingsDialog_->activateWindow();
}

void frmMain::mnuMake_Click() {
    const WallpaperJob job{settings_,         *pictureSurface_,  *measurer_,
                           Pic1_->Geometry(), ChosenPicturePath, Now()};
    GenerateWallpaper(false, job, location_, dialog_, *services_.prompter, *services_.desktop);
    Picture2_->Canvas()->update();
}

void frmMain::mnuMakeSet_Click() {
    const WallpaperJob job{settings_,         *pictureSurface_,  *measurer_,
                           Pic1_->Geometry(), ChosenPicturePath, Now()};
    GenerateAndSetWallpaper(job, location_, dialog_, *services_.prompter, *services_.desktop);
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
    // unsaved, and nothing is written.
    if (settingsDialog_ != nullptr) {
        settingsDialog_->close();
    }
    event->accept();
}
