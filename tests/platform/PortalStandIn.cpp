// Stands in for the desktop portal on the session bus that
// DBUS_SESSION_BUS_ADDRESS names: owns org.freedesktop.portal.Desktop,
// answers the wallpaper interface's version, and answers SetWallpaperFile
// with the Request path and then the Response its first argument says
// ("0" set, "1" cancelled, "2" refused, "never": no Response at all). Each
// call's set-on and show-preview options and the bytes of the file it was
// handed go to the file named by the second argument, one line each.

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QFile>
#include <QVariantMap>
#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class Portal final : public QDBusVirtualObject {
public:
    Portal(QString answer, QString logPath)
        : answer_(std::move(answer)), logPath_(std::move(logPath)) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        QDBusConnection bus = connection;
        if (message.member() == u"Get"_s) {
            bus.send(message.createReply(QVariant::fromValue(QDBusVariant(1u))));
            return true;
        }
        if (message.member() != u"SetWallpaperFile"_s || message.arguments().size() != 3) {
            bus.send(message.createErrorReply(u"org.freedesktop.DBus.Error.UnknownMethod"_s,
                                              u"unknown"_s));
            return true;
        }
        const auto fd = message.arguments().at(1).value<QDBusUnixFileDescriptor>();
        const QVariantMap options =
            qdbus_cast<QVariantMap>(message.arguments().at(2).value<QDBusArgument>());
        Log(options, fd);
        QString sender = message.service();
        sender.remove(0, 1).replace(u'.', u'_');
        const QString path = u"/org/freedesktop/portal/desktop/request/"_s + sender + u'/' +
                             options.value(u"handle_token"_s).toString();
        bus.send(message.createReply(QVariant::fromValue(QDBusObjectPath(path))));
        if (answer_ != u"never"_s) {
            QDBusMessage response = QDBusMessage::createSignal(
                path, u"org.freedesktop.portal.Request"_s, u"Response"_s);
            response << answer_.toUInt() << QVariantMap();
            bus.send(response);
        }
        return true;
    }

private:
    void Log(const QVariantMap& options, const QDBusUnixFileDescriptor& fd) const {
        QByteArray bytes;
        char buffer[256];
        ssize_t got = 0;
        while (fd.isValid() && (got = ::read(fd.fileDescriptor(), buffer, sizeof buffer)) > 0) {
            bytes.append(buffer, got);
        }
        QFile log(logPath_);
        if (log.open(QIODevice::Append)) {
            log.write(options.value(u"set-on"_s).toString().toUtf8() + ' ' +
                      (options.value(u"show-preview"_s).toBool() ? "preview" : "no-preview") + ' ' +
                      bytes.toHex() + '\n');
        }
    }

    QString answer_;
    QString logPath_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: portal_stand_in ANSWER LOG\n", stderr);
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    Portal portal(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (!bus.registerVirtualObject(u"/org/freedesktop/portal/desktop"_s, &portal) ||
        !bus.registerService(u"org.freedesktop.portal.Desktop"_s)) {
        std::fputs("cannot take the portal's name\n", stderr);
        return 1;
    }
    return app.exec();
}
