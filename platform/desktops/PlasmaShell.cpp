/*
 * Builds the Plasma shell scripts that set wallpapers, reads back the report they print, and sends
 * a script to plasmashell's evaluateScript over the session D-Bus. Each script switches every
 * desktop to the org.kde.image plugin and writes its Image key. It then reads the key back and
 * prints one orvanel-desktop line per desktop, then an orvanel-desktops count.
 * ReadPlasmaWallpaperReport turns those lines into a success only when every desktop reported set.
 * Paths enter the scripts only through JavaScriptStringLiteral, so quotes and backslashes in them
 * remain data.
 */
#include "platform/desktops/PlasmaShell.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include "platform/desktops/DesktopTools.h"

using namespace Qt::StringLiterals;

namespace {

// text as a JavaScript string literal, quotes included. JSON's escaping is
// JavaScript's, except that JSON leaves the line and paragraph separators
// U+2028 and U+2029 raw, which older script engines take for line ends.
QString JavaScriptStringLiteral(const QString& text) {
    // Wrapping the text in a one-element array lets QJsonDocument do the escaping. For the text
    // a"b the compact JSON is ["a\"b"], and dropping its first and last byte leaves "a\"b".
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    QString literal = QString::fromUtf8(json.mid(1, json.size() - 2)); // drop [ and ]
    literal.replace(QChar(0x2028), u"\\u2028"_s);
    literal.replace(QChar(0x2029), u"\\u2029"_s);
    return literal;
}

} // namespace

// The report's lines: one per desktop, "orvanel-desktop ID PLUGIN set" (or
// "unset"), with the plugin it had before; then "orvanel-desktops COUNT".
// print() adds no line end of its own in every Plasma version, so each line
// brings one.
QString PlasmaWallpaperScript(const QString& fileUri) {
    // The desktop counts as set only when both the plugin and the Image read back from it match.
    // before || "-" keeps an empty plugin name from dropping a word, because the reader needs
    // exactly four words per line.
    return u"var image = %1;\n"
           "var all = desktops();\n"
           "for (var i = 0; i < all.length; ++i) {\n"
           "    var d = all[i];\n"
           "    var before = d.wallpaperPlugin;\n"
           "    if (before !== \"org.kde.image\") {\n"
           "        d.wallpaperPlugin = \"org.kde.image\";\n"
           "    }\n"
           "    d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
           "    d.writeConfig(\"Image\", image);\n"
           "    var shown = d.wallpaperPlugin === \"org.kde.image\" &&\n"
           "                String(d.readConfig(\"Image\")) === image;\n"
           "    print([\"orvanel-desktop\", d.id, before || \"-\", shown ? \"set\" : \"unset\"]"
           ".join(\" \") + \"\\n\");\n"
           "}\n"
           "print(\"orvanel-desktops \" + all.length + \"\\n\");\n"_s.arg(
               JavaScriptStringLiteral(fileUri));
}

// A desktop gets the file whose x, y, width and height all equal its screen's rounded geometry. A
// desktop with no screen number, no geometry or no match is left untouched and reported noscreen.
// For example, a screen at 1920.4,0 sized 2560x1440 matches {x: 1920, y: 0, width: 2560, height:
// 1440}.
QString PlasmaScreenWallpapersScript(const std::vector<ScreenFile>& files) {
    QStringList images;
    for (const ScreenFile& file : files) {
        // The quoted path is inserted last, so a % in it is not taken for a placeholder by a later
        // arg.
        images << u"    {x: %1, y: %2, width: %3, height: %4, image: %5}"_s.arg(file.x)
                      .arg(file.y)
                      .arg(file.width)
                      .arg(file.height)
                      .arg(JavaScriptStringLiteral(WallpaperFileUri(file.path)));
    }
    // screenGeometry() answers in the same logical units as our layout;
    // rounding absorbs the fractions a scaled monitor's rectangle can carry.
    return u"var images = [\n%1\n];\n"
           "function imageFor(screen) {\n"
           "    if (typeof screen !== \"number\" || screen < 0) {\n"
           "        return null;\n"
           "    }\n"
           "    var g = screenGeometry(screen);\n"
           "    if (!g) {\n"
           "        return null;\n"
           "    }\n"
           "    for (var j = 0; j < images.length; ++j) {\n"
           "        var m = images[j];\n"
           "        if (Math.round(g.x) === m.x && Math.round(g.y) === m.y &&\n"
           "            Math.round(g.width) === m.width && Math.round(g.height) === m.height) {\n"
           "            return m.image;\n"
           "        }\n"
           "    }\n"
           "    return null;\n"
           "}\n"
           "var all = desktops();\n"
           "for (var i = 0; i < all.length; ++i) {\n"
           "    var d = all[i];\n"
           "    var before = d.wallpaperPlugin;\n"
           "    var image = imageFor(d.screen);\n"
           "    var state = \"noscreen\";\n"
           "    if (image !== null) {\n"
           "        if (before !== \"org.kde.image\") {\n"
           "            d.wallpaperPlugin = \"org.kde.image\";\n"
           "        }\n"
           "        d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
           "        d.writeConfig(\"Image\", image);\n"
           "        var shown = d.wallpaperPlugin === \"org.kde.image\" &&\n"
           "                    String(d.readConfig(\"Image\")) === image;\n"
           "        state = shown ? \"set\" : \"unset\";\n"
           "    }\n"
           "    print([\"orvanel-desktop\", d.id, before || \"-\", state].join(\" \") + \"\\n\");\n"
           "}\n"
           "print(\"orvanel-desktops \" + all.length + \"\\n\");\n"_s.arg(images.join(u",\n"_s));
}

Result<> ReadPlasmaWallpaperReport(const QString& printed) {
    // -1 means no count line was seen, and a count that does not parse falls back to it.
    int desktops = -1;
    int set = 0;
    QStringList unset;
    for (const QString& line : printed.split(u'\n')) {
        // Words are split at spaces with empty ones dropped, so a line whose id or plugin holds a
        // space is not four words and is ignored.
        const QStringList words = line.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (words.size() == 4 && words[0] == u"orvanel-desktop"_s) {
            if (words[3] == u"set"_s) {
                ++set;
            } else if (words[3] == u"noscreen"_s) {
                unset << u"%1（不在已知的任何一个显示器上）"_s.arg(words[1]);
            } else {
                // Every state other than set or noscreen, unset included, is listed with the
                // desktop's former plugin.
                unset << u"%1（原来的墙纸类型：%2）"_s.arg(words[1], words[2]);
            }
        } else if (words.size() == 2 && words[0] == u"orvanel-desktops"_s) {
            bool number = false;
            desktops = words[1].toInt(&number);
            if (!number) {
                desktops = -1;
            }
        }
    }
    if (desktops < 0) {
        // Also what a Plasma whose evaluateScript answers nothing says: then
        // nobody can tell whether the desktop changed.
        return Result<>::Failure(u"Plasma 没有报告设置墙纸的结果"_s);
    }
    if (desktops == 0) {
        return Result<>::Failure(u"Plasma 没有可以设置墙纸的桌面"_s);
    }
    // Desktops that failed are reported before any count mismatch, so their ids reach the message.
    if (!unset.isEmpty()) {
        return Result<>::Failure(
            u"有 %1 个桌面没能换上这张墙纸：桌面 %2"_s.arg(unset.size()).arg(unset.join(u"、"_s)));
    }
    // This catches desktops that printed no line or a malformed one, since only well-formed set
    // lines are tallied against the count.
    if (set != desktops) {
        return Result<>::Failure(
            u"Plasma 只报告了 %1 个桌面中 %2 个的结果"_s.arg(desktops).arg(set));
    }
    return Result<>::Success();
}

Result<PlasmaScriptOutput> DBusPlasmaScriptRunner::EvaluateScript(const QString& script) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return Result<PlasmaScriptOutput>::Failure(
            u"无法连接会话总线（D-Bus）：%1"_s.arg(bus.lastError().message()));
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        u"org.kde.plasmashell"_s, u"/PlasmaShell"_s, u"org.kde.PlasmaShell"_s, u"evaluateScript"_s);
    call << script;
    // The call blocks for up to timeoutMs_. A timeout comes back as an error reply, and so as a
    // failure.
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs_);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        return Result<PlasmaScriptOutput>::Failure(
            u"Plasma 桌面没有执行设置墙纸的脚本：%1"_s.arg(reply.errorMessage()));
    }
    // A reply without arguments gives an empty string, which ReadPlasmaWallpaperReport treats as
    // no report.
    return PlasmaScriptOutput{reply.arguments().value(0).toString()};
}
