/*
 * Sets wallpaper through the desktop portal, and wraps a family's setter so the portal serves
 * inside a sandbox or as a second try. DesktopPortal sends SetWallpaperFile with the picture's
 * open descriptor. It then waits in a local event loop for a PortalResponse that listens on the
 * predicted Request path and also on the path the reply names. PortalRoute checks the sandbox sign
 * on every call, builds its portal on first use, and sends each setting to the family's recipe,
 * the portal, or both in turn.
 */
#include "platform/desktops/DesktopPortal.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimer>
#include <QVariantMap>

#include "platform/desktops/DesktopPortalResponse.h"

using namespace Qt::StringLiterals;

namespace {

const QString kService = u"org.freedesktop.portal.Desktop"_s;
const QString kPath = u"/org/freedesktop/portal/desktop"_s;
const QString kInterface = u"org.freedesktop.portal.Wallpaper"_s;

// Where the portal puts the Request of a call made with handle_token: the
// caller's unique name without its colon, dots as underscores.
QString RequestPath(const QDBusConnection& bus, const QString& token) {
    // A unique name such as ":1.42" loses its colon and has its dots replaced, giving "1_42" and
    // so .../request/1_42/<token>.
    QString sender = bus.baseService();
    sender.remove(0, sender.startsWith(u':') ? 1 : 0).replace(u'.', u'_');
    return kPath + u"/request/"_s + sender + u'/' + token;
}

} // namespace

DesktopPortal::DesktopPortal(QDBusConnection bus, std::chrono::milliseconds timeLimit)
    : bus_(std::move(bus)), timeLimit_(timeLimit) {}

bool DesktopPortal::Answers() {
    if (!bus_.isConnected()) {
        return false;
    }
    // Reads the interface's version property. Any ordinary reply counts as an answer; an error
    // reply or no reply within the time limit means no portal.
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    get << kInterface << u"version"_s;
    const QDBusMessage reply = bus_.call(get, QDBus::Block, static_cast<int>(timeLimit_.count()));
    return reply.type() == QDBusMessage::ReplyMessage;
}

Result<> DesktopPortal::SetWallpaperFile(const QString& file, const QString& setOn) {
    if (!bus_.isConnected()) {
        return Result<>::Failure(u"无法连接会话总线（D-Bus）"_s);
    }
    QFile picture(file);
    if (!picture.open(QIODevice::ReadOnly)) {
        return Result<>::Failure(u"无法打开墙纸文件“%1”：%2"_s.arg(file, picture.errorString()));
    }
    // A random 32-bit number after a fixed prefix gives each request its own path, so an answer to
    // an earlier call does not count for this one.
    const QString token = u"orvanel%1"_s.arg(QRandomGenerator::global()->generate());
    PortalResponse response;
    QEventLoop loop;
    QObject::connect(&response, &PortalResponse::answered, &loop, &QEventLoop::quit);
    QString requestPath = RequestPath(bus_, token);
    // Listening before the call: the portal may answer before its reply
    // reaches us.
    response.Listen(bus_, requestPath);

    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, u"SetWallpaperFile"_s);
    QVariantMap options;
    options.insert(u"handle_token"_s, token);
    options.insert(u"set-on"_s, setOn);
    options.insert(u"show-preview"_s, false);
    call << QString() << QVariant::fromValue(QDBusUnixFileDescriptor(picture.handle())) << options;
    // The call and the wait below each get the full time limit, so with a 10 s limit the method
    // can take about 20 s.
    const QDBusMessage reply = bus_.call(call, QDBus::Block, static_cast<int>(timeLimit_.count()));
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return Result<>::Failure(
            u"桌面门户（xdg-desktop-portal）拒绝了请求：%1"_s.arg(reply.errorMessage()));
    }
    // Portals older than handle_token pick the path themselves.
    if (!reply.arguments().isEmpty()) {
        const QString handle = reply.arguments().constFirst().value<QDBusObjectPath>().path();
        if (!handle.isEmpty() && handle != requestPath) {
            response.Listen(bus_, handle);
        }
    }
    // Skipped when the answer arrived during the blocking call. Otherwise the loop ends at the
    // first answer or when the single-shot timer fires.
    if (!response.hasAnswer()) {
        QTimer::singleShot(timeLimit_, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!response.hasAnswer()) {
        return Result<>::Failure(u"桌面门户在 %1 毫秒内没有答复"_s.arg(timeLimit_.count()));
    }
    // 0 means set and 1 cancelled by the user; any other code, such as 2, is reported with its
    // number.
    switch (response.code()) {
    case 0:
        return Result<>::Success();
    case 1:
        return Result<>::Failure(u"已在桌面门户中取消"_s);
    default:
        return Result<>::Failure(u"桌面门户拒绝设置墙纸（答复 %1）"_s.arg(response.code()));
    }
}

PortalRoute::PortalRoute(std::unique_ptr<DesktopWallpaper> family,
                         std::unique_ptr<DesktopPortal> portal, QString sandboxSign)
    : family_(std::move(family)), portal_(std::move(portal)),
      sandboxSign_(std::move(sandboxSign)) {}

PortalRoute::PortalRoute(std::unique_ptr<DesktopWallpaper> family, PortalMaker makePortal,
                         QString sandboxSign)
    : family_(std::move(family)), makePortal_(std::move(makePortal)),
      sandboxSign_(std::move(sandboxSign)) {}

// Built from makePortal_ on the first call that needs it; later calls reuse the same portal.
DesktopPortal& PortalRoute::Portal() {
    if (!portal_) {
        portal_ = makePortal_();
    }
    return *portal_;
}

bool PortalRoute::Sandboxed() const {
    return QFileInfo::exists(sandboxSign_);
}

std::optional<WallpaperFit> PortalRoute::DesktopFit(const QString& screen) {
    return Sandboxed() ? std::nullopt : family_->DesktopFit(screen);
}

Result<> PortalRoute::SetDesktopFit(WallpaperFit fit) {
    return Sandboxed() ? DesktopWallpaper::SetDesktopFit(fit) : family_->SetDesktopFit(fit);
}

bool PortalRoute::HasLockScreenSetting() {
    // Inside a sandbox the lock screen counts as settable whenever a portal answers, since the
    // portal takes "lockscreen".
    return Sandboxed() ? Portal().Answers() : family_->HasLockScreenSetting();
}

bool PortalRoute::SetsEachScreen() {
    return !Sandboxed() && family_->SetsEachScreen();
}

Result<> PortalRoute::SetScreenWallpapers(const std::vector<ScreenFile>& files) {
    if (Sandboxed()) {
        return DesktopWallpaper::SetScreenWallpapers(files);
    }
    return family_->SetScreenWallpapers(files);
}

Result<> PortalRoute::ThroughPortal(const QString& path, const QString& setOn) {
    // The file is checked before any bus traffic, so a missing picture is reported as such rather
    // than as a portal failure.
    if (!QFileInfo(path).isFile()) {
        return Result<>::Failure(u"墙纸文件“%1”不存在。"_s.arg(path));
    }
    if (!Portal().Answers()) {
        return Result<>::Failure(u"会话总线上没有桌面门户（org.freedesktop.portal.Desktop）"_s);
    }
    return Portal().SetWallpaperFile(path, setOn);
}

Result<> PortalRoute::Route(const QString& path, const QString& setOn,
                            Result<> (DesktopWallpaper::*recipe)(const QString&)) {
    if (Sandboxed()) {
        const Result<> portal = ThroughPortal(path, setOn);
        return portal ? portal
                      : Result<>::Failure(u"沙盒中只能经由桌面门户设置：%1"_s.arg(portal.error()));
    }
    // Calls SetDesktopWallpaper or SetLockScreen through the member pointer; virtual dispatch
    // still reaches the family's override.
    const Result<> own = ((*family_).*recipe)(path);
    // The portal is built and asked only after the family's recipe failed. A success, or no portal
    // answering, returns the recipe's own result.
    if (own || !Portal().Answers()) {
        return own;
    }
    const Result<> portal = Portal().SetWallpaperFile(path, setOn);
    if (portal) {
        return portal;
    }
    return Result<>::Failure(u"%1；桌面门户：%2"_s.arg(own.error(), portal.error()));
}

Result<> PortalRoute::SetDesktopWallpaper(const QString& path) {
    return Route(path, u"background"_s, &DesktopWallpaper::SetDesktopWallpaper);
}

Result<> PortalRoute::SetLockScreen(const QString& path) {
    return Route(path, u"lockscreen"_s, &DesktopWallpaper::SetLockScreen);
}
