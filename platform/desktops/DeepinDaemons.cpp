#include "platform/desktops/DeepinDaemons.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

using namespace Qt::StringLiterals;

const DeepinDaemon kDeepin23 = {
    "23",
    "org.deepin.dde.Display1",
    "/org/deepin/dde/Display1",
    "org.deepin.dde.Display1",
    "org.deepin.dde.Appearance1",
    "/org/deepin/dde/Appearance1",
    "org.deepin.dde.Appearance1",
};

const DeepinDaemon kDeepin20 = {
    "20",
    "com.deepin.daemon.Display",
    "/com/deepin/daemon/Display",
    "com.deepin.daemon.Display",
    "com.deepin.daemon.Appearance",
    "/com/deepin/daemon/Appearance",
    "com.deepin.daemon.Appearance",
};

namespace {

// Sends call on the session bus: the reply, or the reason it failed.
Result<QDBusMessage> Call(const QDBusMessage& call, int timeoutMs) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return Result<QDBusMessage>::Failure(
            u"无法连接会话总线（D-Bus）：%1"_s.arg(bus.lastError().message()));
    }
    QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        return Result<QDBusMessage>::Failure(
            u"%1 没有响应 %2：%3"_s.arg(call.service(), call.member(), reply.errorMessage()));
    }
    return reply;
}

} // namespace

Result<QStringList> DBusDeepinDaemons::ListOutputNames(const DeepinDaemon& daemon) {
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(daemon.displayService), QLatin1String(daemon.displayPath),
        QLatin1String(daemon.displayInterface), u"ListOutputNames"_s);
    const Result<QDBusMessage> reply = Call(call, timeoutMs_);
    if (!reply) {
        return Result<QStringList>::Failure(reply.error());
    }
    if (reply->arguments().isEmpty() ||
        !reply->arguments().constFirst().canConvert<QStringList>()) {
        return Result<QStringList>::Failure(
            u"%1 的 ListOutputNames 返回了无法识别的结果"_s.arg(call.service()));
    }
    return reply->arguments().constFirst().toStringList();
}

Result<> DBusDeepinDaemons::SetMonitorBackground(const DeepinDaemon& daemon, const QString& monitor,
                                                 const QString& imageUri) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(daemon.appearanceService), QLatin1String(daemon.appearancePath),
        QLatin1String(daemon.appearanceInterface), u"SetMonitorBackground"_s);
    call << monitor << imageUri;
    const Result<QDBusMessage> reply = Call(call, timeoutMs_);
    return reply ? Result<>::Success() : Result<>::Failure(reply.error());
}

Result<> DBusDeepinDaemons::SetGreeterBackground(const DeepinDaemon& daemon,
                                                 const QString& imageUri) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(daemon.appearanceService), QLatin1String(daemon.appearancePath),
        QLatin1String(daemon.appearanceInterface), u"Set"_s);
    call << u"greeterbackground"_s << imageUri;
    const Result<QDBusMessage> reply = Call(call, timeoutMs_);
    return reply ? Result<>::Success() : Result<>::Failure(reply.error());
}
