#include "app/DesktopViewWatcher.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "platform/DesktopWallpaper.h"
#include "platform/QtText.h"
#include "platform/Screens.h"

namespace {

// How long after the window shows the view is recorded and the desktop
// asked for its fit: the first frame does not wait for either.
constexpr int kAfterShowMs = 300;

} // namespace

DesktopViewWatcher::DesktopViewWatcher(QWidget& window, const SettingsStore& settings,
                                       DesktopWallpaper& desktop,
                                       std::function<SeenScreens()> screens,
                                       const SettingsSnapshot& stored)
    : window_(window), settings_(settings), desktop_(desktop), screens_(std::move(screens)),
      view_(ReadStoredView(stored)) {
    const SeenScreens seen = SeeScreens();
    if (!seen.layout.empty()) {
        view_.screens = seen.layout;
        view_.screen = seen.current;
    }
    // A monitor added, removed, resized or made primary changes what the
    // desktop shows; a burst of such news is taken once.
    screensTimer_ = new QTimer(this);
    screensTimer_->setSingleShot(true);
    screensTimer_->setInterval(0);
    connect(screensTimer_, &QTimer::timeout, this, &DesktopViewWatcher::TakeScreens);
    const auto watch = [this](QScreen* display) {
        connect(display, &QScreen::geometryChanged, screensTimer_, qOverload<>(&QTimer::start));
        connect(display, &QScreen::logicalDotsPerInchChanged, screensTimer_,
                qOverload<>(&QTimer::start));
    };
    for (QScreen* display : QGuiApplication::screens()) {
        watch(display);
    }
    connect(qApp, &QGuiApplication::screenAdded, this, [this, watch](QScreen* display) {
        watch(display);
        screensTimer_->start();
    });
    connect(qApp, &QGuiApplication::screenRemoved, screensTimer_, qOverload<>(&QTimer::start));
    connect(qApp, &QGuiApplication::primaryScreenChanged, screensTimer_,
            qOverload<>(&QTimer::start));
}

DesktopViewWatcher::~DesktopViewWatcher() {
    // The desktop must be done answering before it and the window go. The
    // thread's own clean-up runs on this object's events, which may never
    // come now: it goes here.
    if (fitReader_ != nullptr) {
        fitReader_->wait();
        delete fitReader_;
    }
}

void DesktopViewWatcher::WindowShown() {
    QTimer::singleShot(kAfterShowMs, this, [this] {
        Record();
        ReadDesktopFit();
    });
}

void DesktopViewWatcher::ScreensMayHaveChanged() {
    screensTimer_->start();
}

SeenScreens DesktopViewWatcher::SeeScreens() const {
    if (screens_) {
        return screens_();
    }
    SeenScreens seen{QtScreens(), {}};
    if (const QScreen* display = window_.screen(); display != nullptr && !seen.layout.empty()) {
        seen.current = ScreenOf(*display).name;
    }
    return seen;
}

void DesktopViewWatcher::TakeScreens() {
    const std::string before = view_.screen;
    const SeenScreens seen = SeeScreens();
    if (!seen.layout.empty()) {
        view_.screens = seen.layout;
        view_.screen = seen.current;
    }
    emit changed();
    Record();
    // Each monitor may have a fit of its own (Xfce keeps one per monitor).
    if (view_.screen != before) {
        ReadDesktopFit();
    }
}

void DesktopViewWatcher::Record() {
    StoreView(settings_, view_);
}

void DesktopViewWatcher::ReadDesktopFit() {
    if (view_.screens.empty()) {
        return;
    }
    if (fitReader_ != nullptr) {
        fitAgain_ = true;
        return;
    }
    DesktopWallpaper* desktop = &desktop_;
    const std::string screen = view_.screen;
    fitReader_ = QThread::create([this, desktop, screen] {
        const std::optional<WallpaperFit> fit = desktop->DesktopFit(QtText(screen));
        QMetaObject::invokeMethod(
            this, [this, screen, fit] { TakeDesktopFit(screen, fit); }, Qt::QueuedConnection);
    });
    connect(fitReader_, &QThread::finished, this, [this] {
        fitReader_->deleteLater();
        fitReader_ = nullptr;
        if (fitAgain_) {
            fitAgain_ = false;
            ReadDesktopFit();
        }
    });
    fitReader_->start();
}

void DesktopViewWatcher::TakeDesktopFit(const std::string& screen,
                                        std::optional<WallpaperFit> fit) {
    // An answer for a monitor the window has left since is stale; one that
    // tells nothing leaves the fit as it was.
    if (screen != view_.screen || !fit || *fit == view_.fit) {
        return;
    }
    view_.fit = *fit;
    emit changed();
    Record();
}
