#include "platform/desktops/PlasmaShell.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

// text as a JavaScript string literal, quotes included. JSON's escaping is
// JavaScript's, except that JSON leaves the line and paragraph separators
// U+2028 and U+2029 raw, which older script engines take for line ends.
QString JavaScriptStringLiteral(const QString& text) {
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    QString literal = QString::fromUtf8(json.mid(1, json.size() - 2)); // drop [ and ]
    literal.replace(QChar(0x2028), u"\\u2028"_s);
    literal.replace(QChar(0x2029), u"\\u2029"_s);
    return literal;
}

} // namespace

QString PlasmaWallpaperScript(const QString& fileUri) {
    return u"var image = %1;\n"
           "var all = desktops();\n"
           "for (var i = 0; i < all.length; ++i) {\n"
           "    var d = all[i];\n"
           "    if (d.wallpaperPlugin !== \"org.kde.image\") {\n"
           "        continue;\n"
           "    }\n"
           "    d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
           "    d.writeConfig(\"Image\", image);\n"
           "}\n"_s.arg(JavaScriptStringLiteral(fileUri));
}

Result<> DBusPlasmaScriptRunner::EvaluateScript(const QString& script) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return Result<>::Failure(u"无法连接会话总线（D-Bus）：%1"_s.arg(bus.lastError().message()));
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        u"org.kde.plasmashell"_s, u"/PlasmaShell"_s, u"org.kde.PlasmaShell"_s, u"evaluateScript"_s);
    call << script;
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs_);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        return Result<>::Failure(
            u"Plasma 桌面没有执行设置墙纸的脚本：%1"_s.arg(reply.errorMessage()));
    }
    return Result<>::Success();
}
