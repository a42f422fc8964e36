#include "platform/DeepinDaemons.h"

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

// Sends call on the session bus; the reply, or the reason it failed.
QString Call(const QDBusMessage& call, int timeoutMs, QDBusMessage* reply) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return u"无法连接会话总线（D-Bus）：%1"_s.arg(bus.lastError().message());
    }
    *reply = bus.call(call, QDBus::Block, timeoutMs);
    if (reply->type() == QDBusMessage::ErrorMessage) {
        return u"%1 没有响应 %2：%3"_s.arg(call.service(), call.member(), reply->errorMessage());
    }
    return {};
}

} // namespace

QString DBusDeepinDaemons::ListOutputNames(const DeepinDaemon& daemon, QStringList* names) {
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(daemon.displayService), QLatin1String(daemon.displayPath),
        QLatin1String(daemon.displayInterface), u"ListOutputNames"_s);
    QDBusMessage reply;
    if (QString error = Call(call, timeoutMs_, &reply); !error.isEmpty()) {
        return error;
    }
    if (reply.arguments().isEmpty() || !reply.arguments().constFirst().canConvert<QStringList>()) {
        return u"%1 的 ListOutputNames 返回了无法识别的结果"_s.arg(call.service());
    }
    *names = reply.arguments().constFirst().toStringList();
    return {};
}

QString DBusDeepinDaemons::SetMonitorBackground(const DeepinDaemon& daemon, const QString& monitor,
                                                const QString& imageUri) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(daemon.appearanceService), QLatin1String(daemon.appearancePath),
        QLatin1String(daemon.appearanceInterface), u"SetMonitorBackground"_s);
    call << monitor << imageUri;
    QDBusMessage reply;
    return Call(call, timeoutMs_, &reply);
}
