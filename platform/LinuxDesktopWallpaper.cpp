#include "platform/LinuxDesktopWallpaper.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

#include "platform/CosmicBackground.h"
#include "platform/SwaybgLauncher.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kMaxReasonOutput = 400; // characters of a tool's message quoted back
// hyprpaper reads a request into a buffer of 1024 bytes, its end included.
constexpr qsizetype kMaxHyprpaperRequest = 1000;

const QString kGsettings = u"gsettings"_s;
const QString kGnomeBackground = u"org.gnome.desktop.background"_s;

QString ToolOutput(const QByteArray& bytes) {
    QString text = QString::fromLocal8Bit(bytes).trimmed();
    if (text.size() > kMaxReasonOutput) {
        text = text.left(kMaxReasonOutput) + u"…"_s;
    }
    return text;
}

QString DurationText(std::chrono::milliseconds time) {
    if (time.count() % 1000 == 0) {
        return u"%1 秒"_s.arg(time.count() / 1000);
    }
    return u"%1 毫秒"_s.arg(time.count());
}

// sway reads "output * bg FILE fill" as a command line of its own: it splits
// it at blanks, takes off one level of quotes, then expands the file name
// like a shell word (wordexp). The name therefore goes in single quotes (no
// expansion, blanks kept) inside double quotes (kept together by the split).
// A name with a quote, a backslash or a control character cannot be written
// safely in that syntax and is refused.
bool SwayCanQuote(const QString& path) {
    for (const QChar c : path) {
        if (c == u'\'' || c == u'"' || c == u'\\' || c.category() == QChar::Other_Control) {
            return false;
        }
    }
    return true;
}

} // namespace

QString WallpaperFileUri(const QString& absolutePath) {
    QString uri = QUrl::fromLocalFile(absolutePath).toString(QUrl::FullyEncoded);
    // Legal in a URI, but it would end a quoted value in some settings
    // syntaxes; encoded it means the same file.
    uri.replace(u'\'', u"%27"_s);
    return uri;
}

QString GVariantStringLiteral(const QString& text) {
    QString escaped = text;
    escaped.replace(u'\\', u"\\\\"_s);
    escaped.replace(u'\'', u"\\'"_s);
    return u'\'' + escaped + u'\'';
}

QString HyprpaperRefusal(const QString& path) {
    for (const QChar c : path) {
        if (c == u',' || c == u'#' || c == u'$' || c.category() == QChar::Other_Control) {
            return u"文件路径“%1”中含有 hyprpaper 无法处理的字符（逗号、#、$ 或控制字符）"_s.arg(
                path);
        }
    }
    if (path.isEmpty() || path.back().isSpace()) {
        return u"文件路径“%1”以空白结尾，hyprpaper 会把它去掉"_s.arg(path);
    }
    if (path.contains(u"/instances"_s) || path.contains(u"/--batch"_s)) {
        return u"文件路径“%1”中含有 hyprctl 会误读的片段（/instances 或 /--batch）"_s.arg(path);
    }
    if ((u"reload ,"_s + path).toUtf8().size() > kMaxHyprpaperRequest) {
        return u"文件路径“%1”太长，hyprpaper 无法接收"_s.arg(path);
    }
    return {};
}

LinuxDesktopWallpaper::LinuxDesktopWallpaper(QProcessEnvironment environment,
                                             std::unique_ptr<ProgramRunner> runner,
                                             std::unique_ptr<PlasmaScriptRunner> plasma,
                                             std::unique_ptr<DeepinDaemons> deepin,
                                             std::chrono::milliseconds timeLimit,
                                             std::chrono::milliseconds swaybgSettleTime)
    : environment_(std::move(environment)), runner_(std::move(runner)), plasma_(std::move(plasma)),
      deepin_(std::move(deepin)), timeLimit_(timeLimit), swaybgSettleTime_(swaybgSettleTime) {}

Result<> LinuxDesktopWallpaper::SetDesktopWallpaper(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        return Result<>::Failure(u"墙纸文件“%1”不存在。"_s.arg(path));
    }
    const QString file = info.absoluteFilePath();

    kind_ = DetectDesktop(environment_);
    Result<> result = Result<>::Success();
    switch (kind_) {
    case DesktopKind::Unknown:
        result = SetUnknown(file);
        if (!result) {
            result = Result<>::Failure(
                u"无法识别当前的桌面环境，未能设置墙纸。已尝试：%1"_s.arg(result.error()));
        }
        return result;
    case DesktopKind::Gnome:
        result = SetGnome(file);
        break;
    case DesktopKind::Cinnamon:
        result = RunSingle(u"gsettings"_s,
                           {u"set"_s, u"org.cinnamon.desktop.background"_s, u"picture-uri"_s,
                            GVariantStringLiteral(WallpaperFileUri(file))});
        break;
    case DesktopKind::Mate:
        result = RunSingle(u"gsettings"_s, {u"set"_s, u"org.mate.background"_s,
                                            u"picture-filename"_s, GVariantStringLiteral(file)});
        break;
    case DesktopKind::Kde: {
        const QString error =
            plasma_->EvaluateScript(PlasmaWallpaperScript(WallpaperFileUri(file)));
        result = Result<>::FromError(error);
        break;
    }
    case DesktopKind::Xfce:
        result = SetXfce(file);
        break;
    case DesktopKind::Lxqt:
        result = RunSingle(u"pcmanfm-qt"_s, {u"--set-wallpaper"_s, file});
        break;
    case DesktopKind::Lxde:
        result = RunSingle(u"pcmanfm"_s, {u"--set-wallpaper"_s, file});
        break;
    case DesktopKind::Sway:
        result = SetSway(file);
        break;
    case DesktopKind::Hyprland:
        result = SetHyprland(file);
        break;
    case DesktopKind::Wlroots:
        result = SetWlroots(file);
        break;
    case DesktopKind::Deepin:
        result = SetDeepin(file);
        break;
    case DesktopKind::Ukui:
        result = SetUkui(file);
        break;
    case DesktopKind::Cosmic:
        result = SetCosmic(file);
        break;
    case DesktopKind::BareX:
        result = SetUnknown(file);
        break;
    }
    if (!result) {
        result = Result<>::Failure(
            u"在 %1 桌面上设置墙纸失败：%2"_s.arg(DesktopName(kind_), result.error()));
    }
    return result;
}

QString LinuxDesktopWallpaper::RunTool(const QString& program, const QStringList& arguments,
                                       ProgramResult* resultOut) {
    const ProgramResult result = runner_->Run(program, arguments, timeLimit_);
    if (resultOut) {
        *resultOut = result;
    }
    switch (result.status) {
    case ProgramResult::Status::NotFound:
        return u"未找到程序 %1"_s.arg(program);
    case ProgramResult::Status::FailedToStart:
        return u"无法启动程序 %1：%2"_s.arg(program, result.errorText);
    case ProgramResult::Status::Crashed:
        return u"%1 异常终止"_s.arg(program);
    case ProgramResult::Status::TimedOut:
        return u"%1 在 %2内没有结束，已被终止"_s.arg(program, DurationText(timeLimit_));
    case ProgramResult::Status::Finished:
        break;
    }
    if (result.exitCode == 0) {
        return {};
    }
    QString reason = u"%1 执行失败（退出码 %2）"_s.arg(program, QString::number(result.exitCode));
    // Most tools explain a failure on stderr; hyprctl and a few others on stdout.
    QString output = ToolOutput(result.standardError);
    if (output.isEmpty()) {
        output = ToolOutput(result.standardOutput);
    }
    if (!output.isEmpty()) {
        reason += u"："_s + output;
    }
    return reason;
}

Result<> LinuxDesktopWallpaper::RunSingle(const QString& program,
                                                 const QStringList& arguments) {
    const QString error = RunTool(program, arguments);
    return Result<>::FromError(error);
}

bool LinuxDesktopWallpaper::SettingWritable(const QString& schema, const QString& key,
                                            QString* reason) {
    ProgramResult answer;
    if (QString error = RunTool(kGsettings, {u"writable"_s, schema, key}, &answer);
        !error.isEmpty()) {
        *reason = error;
        return false;
    }
    if (QString::fromUtf8(answer.standardOutput).trimmed() != u"true"_s) {
        *reason = u"%1 的 %2 已被锁定，不能修改"_s.arg(schema, key);
        return false;
    }
    return true;
}

Result<> LinuxDesktopWallpaper::SetGnome(const QString& file) {
    const QString schema = kGnomeBackground;
    const QString uri = GVariantStringLiteral(WallpaperFileUri(file));
    const QString gsettings = u"gsettings"_s;
    if (QString error = RunTool(gsettings, {u"set"_s, schema, u"picture-uri"_s, uri});
        !error.isEmpty()) {
        return Result<>::Failure(error);
    }
    // GNOME 42 and later show picture-uri-dark under a dark style; older
    // schemas lack the key, and asking for it there is an error we must not
    // report. Whether it exists is read from the key list, which does not
    // depend on the language of gsettings' messages.
    ProgramResult keys;
    if (!RunTool(gsettings, {u"list-keys"_s, schema}, &keys).isEmpty()) {
        return Result<>::Success();
    }
    const QStringList keyNames =
        QString::fromUtf8(keys.standardOutput).split(u'\n', Qt::SkipEmptyParts);
    const QString darkKey = u"picture-uri-dark"_s;
    const bool hasDarkKey = std::any_of(keyNames.begin(), keyNames.end(), [&](const QString& key) {
        return key.trimmed() == darkKey;
    });
    if (hasDarkKey) {
        if (QString error = RunTool(gsettings, {u"set"_s, schema, darkKey, uri});
            !error.isEmpty()) {
            return Result<>::Failure(error);
        }
    }
    return Result<>::Success();
}

Result<> LinuxDesktopWallpaper::SetXfce(const QString& file) {
    // Xfce keeps one wallpaper per monitor and workspace, as properties like
    // /backdrop/screen0/monitorHDMI-1/workspace0/last-image; setting all of
    // them is what changing the wallpaper means to the user.
    const QString program = u"xfconf-query"_s;
    const QString channel = u"xfce4-desktop"_s;
    ProgramResult listing;
    if (QString error = RunTool(program, {u"-c"_s, channel, u"-l"_s}, &listing); !error.isEmpty()) {
        return Result<>::Failure(error);
    }
    QStringList properties;
    const QStringList lines =
        QString::fromLocal8Bit(listing.standardOutput).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QString property = line.trimmed();
        if (property.endsWith(u"/last-image"_s)) {
            properties.append(property);
        }
    }
    if (properties.isEmpty()) {
        return Result<>::Failure(u"xfconf-query 没有列出任何墙纸属性（…/last-image）"_s);
    }
    QString firstError;
    for (const QString& property : properties) {
        const QString error =
            RunTool(program, {u"-c"_s, channel, u"-p"_s, property, u"-s"_s, file});
        if (firstError.isEmpty()) {
            firstError = error;
        }
    }
    return Result<>::FromError(firstError);
}

Result<> LinuxDesktopWallpaper::SetSway(const QString& file) {
    if (!SwayCanQuote(file)) {
        return Result<>::Failure(u"文件路径“%1”中含有 sway 无法处理的字符（引号、反斜杠或控制字符）"_s.arg(file));
    }
    const QString quoted = u"\"'"_s + file + u"'\""_s;
    return RunSingle(u"swaymsg"_s, {u"output"_s, u"*"_s, u"bg"_s, quoted, u"fill"_s});
}

Result<> LinuxDesktopWallpaper::SetUkui(const QString& file) {
    // UKUI's Qt desktop, peony-qt-desktop, reads the picture from MATE's key,
    // as ukui-control-center's wallpaper page writes it (ukui/peony
    // desktop-window.cpp, ukui-control-center wallpaper.h). The older,
    // MATE-derived UKUI drew it with UkuiBG from org.ukui.background
    // picture-filename (ukui-bg.h). Each is written where it is installed.
    const QString key = u"picture-filename"_s;
    QStringList unusable;
    bool written = false;
    for (const QString& schema : {u"org.mate.background"_s, u"org.ukui.background"_s}) {
        QString why;
        if (!SettingWritable(schema, key, &why)) {
            unusable << why;
            continue;
        }
        if (QString error =
                RunTool(kGsettings, {u"set"_s, schema, key, GVariantStringLiteral(file)});
            !error.isEmpty()) {
            return Result<>::Failure(error);
        }
        written = true;
    }
    if (!written) {
        return Result<>::Failure(u"找不到可写的墙纸设置：%1"_s.arg(unusable.join(u"；"_s)));
    }
    return Result<>::Success();
}

Result<> LinuxDesktopWallpaper::SetDeepin(const QString& file) {
    // The appearance daemon takes a path or a file URI and decodes a URI
    // (go-lib utils.DecodeURI); the fully encoded URI carries any file name.
    const QString uri = WallpaperFileUri(file);
    QStringList reasons;
    for (const DeepinDaemon* daemon : {&kDeepin23, &kDeepin20}) {
        const QString version = QString::fromLatin1(daemon->version);
        QStringList monitors;
        if (QString error = deepin_->ListOutputNames(*daemon, &monitors); !error.isEmpty()) {
            reasons << u"Deepin %1：%2"_s.arg(version, error);
            continue;
        }
        if (monitors.isEmpty()) {
            reasons << u"Deepin %1：显示服务没有列出任何显示器"_s.arg(version);
            continue;
        }
        QString firstError;
        for (const QString& monitor : monitors) {
            const QString error = deepin_->SetMonitorBackground(*daemon, monitor, uri);
            if (firstError.isEmpty() && !error.isEmpty()) {
                firstError = u"显示器 %1：%2"_s.arg(monitor, error);
            }
        }
        if (firstError.isEmpty()) {
            return Result<>::Success();
        }
        reasons << u"Deepin %1：%2"_s.arg(version, firstError);
    }
    return Result<>::Failure(reasons.join(u"；"_s));
}

Result<> LinuxDesktopWallpaper::SetCosmic(const QString& file) {
    // Where cosmic-config looks: $XDG_CONFIG_HOME when it is an absolute
    // path, else ~/.config (the dirs crate's config_dir).
    QString configHome = environment_.value(u"XDG_CONFIG_HOME"_s);
    if (!QDir::isAbsolutePath(configHome)) {
        const QString home = environment_.value(u"HOME"_s);
        if (!QDir::isAbsolutePath(home)) {
            return Result<>::Failure(u"未设置 HOME，找不到 COSMIC 的配置文件夹"_s);
        }
        configHome = QDir(home).filePath(u".config"_s);
    }
    const QString error = WriteCosmicBackground(configHome, file);
    return Result<>::FromError(error);
}

QString LinuxDesktopWallpaper::ShowWithHyprpaper(const QString& file) {
    if (QString refusal = HyprpaperRefusal(file); !refusal.isEmpty()) {
        return refusal;
    }
    const QString hyprctl = u"hyprctl"_s;
    // Nothing before the comma: every monitor (hyprpaper's fallback wallpaper).
    const QString everyMonitor = u","_s + file;
    // The hyprpaper releases before its move to hyprwire listen on a socket of
    // their own; hyprctl hands the request on and prints the answer, exiting
    // with 0 whenever hyprpaper answered at all, "ok" or not (hyprctl
    // main.cpp, requestIPC). So the answer is what tells, and asking for the
    // loaded pictures tells whether such a hyprpaper is there.
    const auto request = [&](const QStringList& words, QString* answer) -> QString {
        ProgramResult result;
        if (QString error = RunTool(hyprctl, QStringList{u"hyprpaper"_s} + words, &result);
            !error.isEmpty()) {
            return error;
        }
        *answer = QString::fromUtf8(result.standardOutput).trimmed();
        if (*answer == u"ok"_s) {
            return {};
        }
        return u"hyprpaper 拒绝了“%1”：%2"_s.arg(words.constFirst(), *answer);
    };
    ProgramResult listed;
    if (RunTool(hyprctl, {u"hyprpaper"_s, u"listloaded"_s}, &listed).isEmpty()) {
        // "reload MONITOR,PATH" loads the picture, shows it and unloads the
        // one it replaces (hyprpaper ConfigManager, handleReload; Socket.cpp).
        QString answer;
        const QString reloaded = request({u"reload"_s, everyMonitor}, &answer);
        if (reloaded.isEmpty() || answer != u"invalid command"_s) {
            return reloaded;
        }
        // The first releases know no reload: a picture is preloaded, then
        // shown (hyprpaper README, IPC).
        if (QString error = request({u"preload"_s, file}, &answer); !error.isEmpty()) {
            return error;
        }
        return request({u"wallpaper"_s, everyMonitor}, &answer);
    }
    // hyprpaper on hyprwire speaks a new protocol; its hyprctl knows only
    // "wallpaper MONITOR, PATH[, FIT]", needs no preload, and exits with 0
    // only once the picture is shown (Hyprland wiki, hyprpaper: IPC; hyprctl
    // src/hyprpaper/Hyprpaper.cpp).
    return RunTool(hyprctl, {u"hyprpaper"_s, u"wallpaper"_s, everyMonitor});
}

std::optional<QString> LinuxDesktopWallpaper::ShowWithSwww(const QString& file, QString* reason) {
    // "swww query" asks the daemon about its outputs and fails when none
    // runs; "swww img PATH" shows PATH on every output (swww README,
    // swww-img(1)). An absolute path never starts with "-", which swww img
    // would read as an option or as standard input.
    const QString swww = u"swww"_s;
    if (QString down = RunTool(swww, {u"query"_s}); !down.isEmpty()) {
        *reason = down;
        return std::nullopt;
    }
    return RunTool(swww, {u"img"_s, file});
}

QString LinuxDesktopWallpaper::ShowWithSwaybg(const QString& file) {
    const QString runtimeDir = environment_.value(u"XDG_RUNTIME_DIR"_s);
    if (!QDir::isAbsolutePath(runtimeDir)) {
        return u"未设置 XDG_RUNTIME_DIR，无法记录 swaybg 进程以便下次替换"_s;
    }
    // One record per Wayland display; the name may be a socket path.
    QString display = environment_.value(u"WAYLAND_DISPLAY"_s, u"wayland-0"_s);
    display.replace(u'/', u'_');
    SwaybgLauncher launcher(*runner_,
                            QDir(runtimeDir).filePath(u"orvanel/swaybg-%1.pid"_s.arg(display)),
                            swaybgSettleTime_);
    return launcher.Show(file);
}

Result<> LinuxDesktopWallpaper::SetHyprland(const QString& file) {
    const QString viaHyprpaper = ShowWithHyprpaper(file);
    if (viaHyprpaper.isEmpty()) {
        return Result<>::Success();
    }
    QString swwwDown;
    if (const std::optional<QString> viaSwww = ShowWithSwww(file, &swwwDown)) {
        return Result<>::FromError(*viaSwww);
    }
    return Result<>::Failure(u"没有可用的墙纸程序。hyprpaper：%1；swww：%2"_s.arg(viaHyprpaper, swwwDown));
}

Result<> LinuxDesktopWallpaper::SetWlroots(const QString& file) {
    QString swwwDown;
    if (const std::optional<QString> viaSwww = ShowWithSwww(file, &swwwDown)) {
        return Result<>::FromError(*viaSwww);
    }
    const QString viaSwaybg = ShowWithSwaybg(file);
    if (viaSwaybg.isEmpty()) {
        return Result<>::Success();
    }
    return Result<>::Failure(u"swww：%1；swaybg：%2"_s.arg(swwwDown, viaSwaybg));
}

Result<> LinuxDesktopWallpaper::SetUnknown(const QString& file) {
    QStringList tried;
    // A desktop we do not know by name may still be a GNOME relative that
    // draws from GNOME's keys. The schema is installed nearly everywhere, so
    // the keys are written only where gsettings may write them; nobody else
    // reads them.
    QString why;
    bool gnomeWritten = false;
    if (SettingWritable(kGnomeBackground, u"picture-uri"_s, &why)) {
        Result<> gnome = SetGnome(file);
        // gsettings exits with 0 even when it could not reach the settings
        // database (dconf without a session bus), so the value is read back.
        if (gnome.ok()) {
            ProgramResult stored;
            const bool read =
                RunTool(kGsettings, {u"get"_s, kGnomeBackground, u"picture-uri"_s}, &stored)
                    .isEmpty();
            const QString expected = GVariantStringLiteral(WallpaperFileUri(file));
            if (!read || QString::fromUtf8(stored.standardOutput).trimmed() != expected) {
                gnome = Result<>::Failure(u"gsettings 没有保存下来（可能没有会话总线）"_s);
            }
        }
        gnomeWritten = gnome.ok();
        tried << (gnome.ok() ? u"已写入 GNOME 的墙纸设置"_s
                           : u"GNOME 的墙纸设置：%1"_s.arg(gnome.error()));
    } else {
        tried << u"GNOME 的墙纸设置：%1"_s.arg(why);
    }
    // On an X display the root window is what a plain window manager shows,
    // so there feh's outcome is the answer. feh(1): --bg-fill zooms the
    // picture to fill the screen.
    if (!HasX11Desktop(environment_)) {
        if (gnomeWritten) {
            return Result<>::Success();
        }
        tried << u"feh：没有 X11 显示（DISPLAY）"_s;
        return Result<>::Failure(tried.join(u"；"_s));
    }
    const QString feh = RunTool(u"feh"_s, {u"--bg-fill"_s, file});
    if (feh.isEmpty()) {
        return Result<>::Success();
    }
    tried << u"feh：%1"_s.arg(feh);
    return Result<>::Failure(tried.join(u"；"_s));
}
