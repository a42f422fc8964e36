#include "platform/desktops/HyprlandWallpaper.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include "platform/PictureFile.h"
#include "platform/desktops/Swww.h"

using namespace Qt::StringLiterals;

namespace {

// hyprpaper reads a request into a buffer of 1024 bytes, its end included.
constexpr qsizetype kMaxHyprpaperRequest = 1000;

// The bytes of a bitmap file header and an info header up to the size of
// the pixel data.
constexpr qint64 kBmpHeaderBytes = 38;

} // namespace

bool HyprpaperLoadsBmp(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray header = file.read(kBmpHeaderBytes);
    if (header.size() != kBmpHeaderBytes || !header.startsWith("BM")) {
        return false;
    }
    const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
    const quint64 fileSize = qFromLittleEndian<quint32>(bytes + 2);
    const quint64 dataOffset = qFromLittleEndian<quint32>(bytes + 10);
    const quint64 width = qFromLittleEndian<quint32>(bytes + 18);
    const qint32 height = qFromLittleEndian<qint32>(bytes + 22);
    const quint16 bitsPerPixel = qFromLittleEndian<quint16>(bytes + 28);
    quint64 imageSize = qFromLittleEndian<quint32>(bytes + 34);
    if (fileSize != quint64(file.size()) || bitsPerPixel != 24 || height <= 0 ||
        dataOffset > fileSize) {
        return false;
    }
    if (imageSize == 0) {
        imageSize = fileSize - dataOffset;
    }
    return imageSize == width * quint64(height) * 3;
}

Result<> HyprlandWallpaper::FileForHyprpaper(const QString& file, QString* handed) {
    *handed = file;
    if (!IsBmpFile(file) || HyprpaperLoadsBmp(file)) {
        return Result<>::Success();
    }
    const Result<QImage> picture = LoadPicture(file);
    if (!picture) {
        return Result<>::Failure(picture.error());
    }
    const QString png = CompanionPngPath(file);
    if (Result<> saved = SavePng(*picture, png); !saved) {
        return saved;
    }
    *handed = png;
    return Result<>::Success();
}

Result<> HyprpaperCanTake(const QString& path) {
    for (const QChar c : path) {
        if (c == u',' || c == u'#' || c == u'$' || c.category() == QChar::Other_Control) {
            return Result<>::Failure(
                u"文件路径“%1”中含有 hyprpaper 无法处理的字符（逗号、#、$ 或控制字符）"_s.arg(
                    path));
        }
    }
    if (path.isEmpty() || path.back().isSpace()) {
        return Result<>::Failure(u"文件路径“%1”以空白结尾，hyprpaper 会把它去掉"_s.arg(path));
    }
    if (path.contains(u"/instances"_s) || path.contains(u"/--batch"_s)) {
        return Result<>::Failure(
            u"文件路径“%1”中含有 hyprctl 会误读的片段（/instances 或 /--batch）"_s.arg(path));
    }
    if ((u"reload ,"_s + path).toUtf8().size() > kMaxHyprpaperRequest) {
        return Result<>::Failure(u"文件路径“%1”太长，hyprpaper 无法接收"_s.arg(path));
    }
    return Result<>::Success();
}

HyprlandWallpaper::HyprlandWallpaper(DesktopTools tools)
    : FamilyWallpaper(DesktopFamily::Hyprland), tools_(std::move(tools)) {}

Result<> HyprlandWallpaper::Show(const QString& file) {
    const Result<> viaHyprpaper = ShowWithHyprpaper(file);
    if (viaHyprpaper) {
        return viaHyprpaper;
    }
    const Result<> swwwDaemon = AskSwwwDaemon(tools_);
    if (swwwDaemon) {
        return ShowWithSwww(tools_, file);
    }
    return Result<>::Failure(u"没有可用的墙纸程序。hyprpaper：%1；swww：%2"_s.arg(
        viaHyprpaper.error(), swwwDaemon.error()));
}

std::optional<QStringList> HyprlandMonitorNames(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isArray()) {
        return std::nullopt;
    }
    QStringList names;
    for (const QJsonValue& monitor : document.array()) {
        const QString name = monitor.toObject().value(u"name"_s).toString();
        if (!name.isEmpty()) {
            names.append(name);
        }
    }
    return names;
}

Result<> HyprlandWallpaper::ShowEach(const std::vector<ScreenFile>& files) {
    const Result<QByteArray> listing = tools_.Output(u"hyprctl"_s, {u"monitors"_s, u"-j"_s});
    if (!listing) {
        return Result<>::Failure(listing.error());
    }
    const std::optional<QStringList> monitors = HyprlandMonitorNames(*listing);
    if (!monitors) {
        return Result<>::Failure(u"hyprctl monitors -j 的输出无法读取"_s);
    }
    for (const ScreenFile& file : files) {
        if (!monitors->contains(file.screen)) {
            return Result<>::Failure(u"Hyprland 没有名为“%1”的显示器"_s.arg(file.screen));
        }
    }
    QStringList reasons;
    bool viaHyprpaper = true;
    for (const ScreenFile& file : files) {
        if (Result<> shown = ShowWithHyprpaper(file.path, file.screen); !shown) {
            reasons << shown.error();
            viaHyprpaper = false;
            break;
        }
    }
    if (viaHyprpaper) {
        return Result<>::Success();
    }
    const Result<> swwwDaemon = AskSwwwDaemon(tools_);
    if (swwwDaemon) {
        return ShowEachWithSwww(tools_, files);
    }
    return Result<>::Failure(u"没有可用的墙纸程序。hyprpaper：%1；swww：%2"_s.arg(
        reasons.join(u"；"_s), swwwDaemon.error()));
}

Result<> HyprlandWallpaper::ShowWithHyprpaper(const QString& bmpOrPng, const QString& monitor) {
    if (Result<> takes = HyprpaperCanTake(bmpOrPng); !takes) {
        return takes;
    }
    if (monitor.contains(u',') || monitor.contains(u'#') || monitor.contains(u'$')) {
        return Result<>::Failure(u"显示器名称“%1”无法交给 hyprpaper"_s.arg(monitor));
    }
    QString file;
    if (Result<> prepared = FileForHyprpaper(bmpOrPng, &file); !prepared) {
        return prepared;
    }
    const QString hyprctl = u"hyprctl"_s;
    // Nothing before the comma: every monitor (hyprpaper's fallback wallpaper).
    const QString request = monitor + u","_s + file;
    // The hyprpaper releases before its move to hyprwire listen on a socket of
    // their own; hyprctl hands the request on and prints the answer, exiting
    // with 0 whenever hyprpaper answered at all, "ok" or not (hyprctl
    // main.cpp, requestIPC). So the answer is what tells, and asking for the
    // loaded pictures tells whether such a hyprpaper is there.
    const auto ask = [&](const QStringList& words) {
        return tools_.Output(hyprctl, QStringList{u"hyprpaper"_s} + words);
    };
    const auto answerText = [](const QByteArray& output) {
        return QString::fromUtf8(output).trimmed();
    };
    // Whether hyprpaper answered "ok" to the request words.
    const auto accepted = [&](const QStringList& words,
                              const Result<QByteArray>& answer) -> Result<> {
        if (!answer) {
            return Result<>::Failure(answer.error());
        }
        if (answerText(*answer) == u"ok"_s) {
            return Result<>::Success();
        }
        return Result<>::Failure(
            u"hyprpaper 拒绝了“%1”：%2"_s.arg(words.constFirst(), answerText(*answer)));
    };
    if (tools_.Run(hyprctl, {u"hyprpaper"_s, u"listloaded"_s})) {
        // "reload MONITOR,PATH" loads the picture, shows it and unloads the
        // one it replaces (hyprpaper ConfigManager, handleReload; Socket.cpp).
        const QStringList reload = {u"reload"_s, request};
        const Result<QByteArray> reloaded = ask(reload);
        if (!reloaded || answerText(*reloaded) != u"invalid command"_s) {
            return accepted(reload, reloaded);
        }
        // The first releases know no reload: a picture is preloaded, then
        // shown (hyprpaper README, IPC).
        const QStringList preload = {u"preload"_s, file};
        if (Result<> preloaded = accepted(preload, ask(preload)); !preloaded) {
            return preloaded;
        }
        const QStringList wallpaper = {u"wallpaper"_s, request};
        return accepted(wallpaper, ask(wallpaper));
    }
    // hyprpaper on hyprwire speaks a new protocol; its hyprctl knows only
    // "wallpaper MONITOR, PATH[, FIT]", needs no preload, and exits with 0
    // only once the picture is shown (Hyprland wiki, hyprpaper: IPC; hyprctl
    // src/hyprpaper/Hyprpaper.cpp).
    return tools_.Run(hyprctl, {u"hyprpaper"_s, u"wallpaper"_s, request});
}
