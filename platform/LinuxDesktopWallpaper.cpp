#include "platform/LinuxDesktopWallpaper.h"

#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace {

constexpr qsizetype kMaxReasonOutput = 400; // characters of a tool's stderr quoted back

QString ToolOutput(const QByteArray& bytes) {
    QString text = QString::fromLocal8Bit(bytes).trimmed();
    if (text.size() > kMaxReasonOutput) {
        text = text.left(kMaxReasonOutput) + QString::fromUtf8("…");
    }
    return text;
}

QString DurationText(std::chrono::milliseconds time) {
    if (time.count() % 1000 == 0) {
        return QString::fromUtf8("%1 秒").arg(time.count() / 1000);
    }
    return QString::fromUtf8("%1 毫秒").arg(time.count());
}

// sway reads "output * bg FILE fill" as a command line of its own: it splits
// it at blanks, takes off one level of quotes, then expands the file name
// like a shell word (wordexp). The name therefore goes in single quotes (no
// expansion, blanks kept) inside double quotes (kept together by the split).
// A name with a quote, a backslash or a control character cannot be written
// safely in that syntax and is refused.
bool SwayCanQuote(const QString& path) {
    for (const QChar c : path) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('\\') ||
            c.category() == QChar::Other_Control) {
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
    uri.replace(QLatin1Char('\''), QLatin1String("%27"));
    return uri;
}

QString GVariantStringLiteral(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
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
        return {false, QString::fromUtf8("墙纸文件“%1”不存在。").arg(path)};
    }
    const QString file = info.absoluteFilePath();

    kind_ = DetectDesktop(environment_);
    WallpaperResult result;
    switch (kind_) {
    case DesktopKind::Unknown:
        return {false, QString::fromUtf8("无法识别当前的桌面环境，未能设置墙纸。")};
    case DesktopKind::Gnome:
        result = SetGnome(file);
        break;
    case DesktopKind::Cinnamon:
        result = RunSingle(
            QStringLiteral("gsettings"),
            {QStringLiteral("set"), QStringLiteral("org.cinnamon.desktop.background"),
             QStringLiteral("picture-uri"), GVariantStringLiteral(WallpaperFileUri(file))});
        break;
    case DesktopKind::Mate:
        result = RunSingle(QStringLiteral("gsettings"),
                           {QStringLiteral("set"), QStringLiteral("org.mate.background"),
                            QStringLiteral("picture-filename"), GVariantStringLiteral(file)});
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
        result = RunSingle(QStringLiteral("pcmanfm-qt"), {QStringLiteral("--set-wallpaper"), file});
        break;
    case DesktopKind::Lxde:
        result = RunSingle(QStringLiteral("pcmanfm"), {QStringLiteral("--set-wallpaper"), file});
        break;
    case DesktopKind::Sway:
        result = SetSway(file);
        break;
    case DesktopKind::BareX:
        result = RunSingle(QStringLiteral("feh"), {QStringLiteral("--bg-fill"), file});
        break;
    }
    if (!result.ok) {
        result.reason = QString::fromUtf8("在 %1 桌面上设置墙纸失败：%2")
                            .arg(DesktopName(kind_), result.reason);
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
        return QString::fromUtf8("未找到程序 %1").arg(program);
    case ProgramResult::Status::FailedToStart:
        return QString::fromUtf8("无法启动程序 %1：%2").arg(program, result.errorText);
    case ProgramResult::Status::Crashed:
        return QString::fromUtf8("%1 异常终止").arg(program);
    case ProgramResult::Status::TimedOut:
        return QString::fromUtf8("%1 在 %2内没有结束，已被终止")
            .arg(program, DurationText(timeLimit_));
    case ProgramResult::Status::Finished:
        break;
    }
    if (result.exitCode == 0) {
        return {};
    }
    QString reason = QString::fromUtf8("%1 执行失败（退出码 %2）")
                         .arg(program, QString::number(result.exitCode));
    const QString output = ToolOutput(result.standardError);
    if (!output.isEmpty()) {
        reason += QString::fromUtf8("：") + output;
    }
    return reason;
}

WallpaperResult LinuxDesktopWallpaper::RunSingle(const QString& program,
                                                 const QStringList& arguments) {
    const QString error = RunTool(program, arguments);
    return {error.isEmpty(), error};
}

WallpaperResult LinuxDesktopWallpaper::SetGnome(const QString& file) {
    const QString schema = QStringLiteral("org.gnome.desktop.background");
    const QString uri = GVariantStringLiteral(WallpaperFileUri(file));
    const QString gsettings = QStringLiteral("gsettings");
    if (QString error =
            RunTool(gsettings, {QStringLiteral("set"), schema, QStringLiteral("picture-uri"), uri});
        !error.isEmpty()) {
        return {false, error};
    }
    // GNOME 42 and later show picture-uri-dark under a dark style; older
    // schemas lack the key, and asking for it there is an error we must not
    // report. Whether it exists is read from the key list, which does not
    // depend on the language of gsettings' messages.
    ProgramResult keys;
    if (!RunTool(gsettings, {QStringLiteral("list-keys"), schema}, &keys).isEmpty()) {
        return {true, {}};
    }
    const QStringList keyNames =
        QString::fromUtf8(keys.standardOutput).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString darkKey = QStringLiteral("picture-uri-dark");
    const bool hasDarkKey = std::any_of(keyNames.begin(), keyNames.end(), [&](const QString& key) {
        return key.trimmed() == darkKey;
    });
    if (hasDarkKey) {
        if (QString error = RunTool(gsettings, {QStringLiteral("set"), schema, darkKey, uri});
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
    const QString program = QStringLiteral("xfconf-query");
    const QString channel = QStringLiteral("xfce4-desktop");
    ProgramResult listing;
    if (QString error =
            RunTool(program, {QStringLiteral("-c"), channel, QStringLiteral("-l")}, &listing);
        !error.isEmpty()) {
        return {false, error};
    }
    QStringList properties;
    const QStringList lines =
        QString::fromLocal8Bit(listing.standardOutput).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QString property = line.trimmed();
        if (property.endsWith(QLatin1String("/last-image"))) {
            properties.append(property);
        }
    }
    if (properties.isEmpty()) {
        return {false, QString::fromUtf8("xfconf-query 没有列出任何墙纸属性（…/last-image）")};
    }
    QString firstError;
    for (const QString& property : properties) {
        const QString error = RunTool(program, {QStringLiteral("-c"), channel, QStringLiteral("-p"),
                                                property, QStringLiteral("-s"), file});
        if (firstError.isEmpty()) {
            firstError = error;
        }
    }
    return {firstError.isEmpty(), firstError};
}

WallpaperResult LinuxDesktopWallpaper::SetSway(const QString& file) {
    if (!SwayCanQuote(file)) {
        return {false, QString::fromUtf8(
                           "文件路径“%1”中含有 sway 无法处理的字符（引号、反斜杠或控制字符）")
                           .arg(file)};
    }
    const QString quoted = QStringLiteral("\"'") + file + QStringLiteral("'\"");
    return RunSingle(QStringLiteral("swaymsg"),
                     {QStringLiteral("output"), QStringLiteral("*"), QStringLiteral("bg"), quoted,
                      QStringLiteral("fill")});
}
