#include "platform/LinuxDesktopWallpaper.h"

#include <QFileInfo>
#include <QUrl>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kMaxReasonOutput = 400; // characters of a tool's stderr quoted back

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

LinuxDesktopWallpaper::LinuxDesktopWallpaper(QProcessEnvironment environment,
                                             std::unique_ptr<ProgramRunner> runner,
                                             std::unique_ptr<PlasmaScriptRunner> plasma,
                                             std::chrono::milliseconds timeLimit)
    : environment_(std::move(environment)), runner_(std::move(runner)), plasma_(std::move(plasma)),
      timeLimit_(timeLimit) {}

WallpaperResult LinuxDesktopWallpaper::SetDesktopWallpaper(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        return {false, u"墙纸文件“%1”不存在。"_s.arg(path)};
    }
    const QString file = info.absoluteFilePath();

    kind_ = DetectDesktop(environment_);
    WallpaperResult result;
    switch (kind_) {
    case DesktopKind::Unknown:
        return {false, u"无法识别当前的桌面环境，未能设置墙纸。"_s};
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
        result = {error.isEmpty(), error};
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
    case DesktopKind::BareX:
        result = RunSingle(u"feh"_s, {u"--bg-fill"_s, file});
        break;
    }
    if (!result.ok) {
        result.reason = u"在 %1 桌面上设置墙纸失败：%2"_s.arg(DesktopName(kind_), result.reason);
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
    const QString output = ToolOutput(result.standardError);
    if (!output.isEmpty()) {
        reason += u"："_s + output;
    }
    return reason;
}

WallpaperResult LinuxDesktopWallpaper::RunSingle(const QString& program,
                                                 const QStringList& arguments) {
    const QString error = RunTool(program, arguments);
    return {error.isEmpty(), error};
}

WallpaperResult LinuxDesktopWallpaper::SetGnome(const QString& file) {
    const QString schema = u"org.gnome.desktop.background"_s;
    const QString uri = GVariantStringLiteral(WallpaperFileUri(file));
    const QString gsettings = u"gsettings"_s;
    if (QString error = RunTool(gsettings, {u"set"_s, schema, u"picture-uri"_s, uri});
        !error.isEmpty()) {
        return {false, error};
    }
    // GNOME 42 and later show picture-uri-dark under a dark style; older
    // schemas lack the key, and asking for it there is an error we must not
    // report. Whether it exists is read from the key list, which does not
    // depend on the language of gsettings' messages.
    ProgramResult keys;
    if (!RunTool(gsettings, {u"list-keys"_s, schema}, &keys).isEmpty()) {
        return {true, {}};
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
            return {false, error};
        }
    }
    return {true, {}};
}

WallpaperResult LinuxDesktopWallpaper::SetXfce(const QString& file) {
    // Xfce keeps one wallpaper per monitor and workspace, as properties like
    // /backdrop/screen0/monitorHDMI-1/workspace0/last-image; setting all of
    // them is what changing the wallpaper means to the user.
    const QString program = u"xfconf-query"_s;
    const QString channel = u"xfce4-desktop"_s;
    ProgramResult listing;
    if (QString error = RunTool(program, {u"-c"_s, channel, u"-l"_s}, &listing); !error.isEmpty()) {
        return {false, error};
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
        return {false, u"xfconf-query 没有列出任何墙纸属性（…/last-image）"_s};
    }
    QString firstError;
    for (const QString& property : properties) {
        const QString error =
            RunTool(program, {u"-c"_s, channel, u"-p"_s, property, u"-s"_s, file});
        if (firstError.isEmpty()) {
            firstError = error;
        }
    }
    return {firstError.isEmpty(), firstError};
}

WallpaperResult LinuxDesktopWallpaper::SetSway(const QString& file) {
    if (!SwayCanQuote(file)) {
        return {false,
                u"文件路径“%1”中含有 sway 无法处理的字符（引号、反斜杠或控制字符）"_s.arg(file)};
    }
    const QString quoted = u"\"'"_s + file + u"'\""_s;
    return RunSingle(u"swaymsg"_s, {u"output"_s, u"*"_s, u"bg"_s, quoted, u"fill"_s});
}
