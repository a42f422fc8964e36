/*
 * Runs the desktops' command-line tools through a ProgramRunner and turns each outcome into a
 * Result with a Chinese reason. On top of that it builds gsettings helpers: checking whether a key
 * can be written or exists, reading and writing picture-options through one table of words, and
 * quoting URIs and strings for gsettings values. Every helper goes through DesktopTools::Output,
 * so all share its time limit and failure messages.
 */
#include "platform/desktops/DesktopTools.h"

#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kMaxReasonOutput = 400; // characters of a tool's message quoted back

QString ToolOutput(const QByteArray& bytes) {
    // Decoded with the locale's encoding, as tools print their messages. Text over 400 characters
    // is cut and ends with an ellipsis.
    QString text = QString::fromLocal8Bit(bytes).trimmed();
    if (text.size() > kMaxReasonOutput) {
        text = text.left(kMaxReasonOutput) + u"…"_s;
    }
    return text;
}

QString DurationText(std::chrono::milliseconds time) {
    // Whole seconds read as seconds: 10000 ms gives "10 秒", while 1500 ms gives "1500 毫秒".
    if (time.count() % 1000 == 0) {
        return u"%1 秒"_s.arg(time.count() / 1000);
    }
    return u"%1 毫秒"_s.arg(time.count());
}

} // namespace

DesktopTools::DesktopTools(std::unique_ptr<ProgramRunner> programs,
                           std::chrono::milliseconds timeLimit)
    : programs_(std::move(programs)), timeLimit_(timeLimit) {}

Result<QByteArray> DesktopTools::Output(const QString& program, const QStringList& arguments) {
    const ProgramResult result = programs_->Run(program, arguments, timeLimit_);
    switch (result.status) {
    case ProgramResult::Status::NotFound:
        return Result<QByteArray>::Failure(u"未找到程序 %1"_s.arg(program));
    case ProgramResult::Status::FailedToStart:
        return Result<QByteArray>::Failure(u"无法启动程序 %1：%2"_s.arg(program, result.errorText));
    case ProgramResult::Status::Crashed:
        return Result<QByteArray>::Failure(u"%1 异常终止"_s.arg(program));
    case ProgramResult::Status::TimedOut:
        return Result<QByteArray>::Failure(
            u"%1 在 %2内没有结束，已被终止"_s.arg(program, DurationText(timeLimit_)));
    case ProgramResult::Status::Finished:
        break;
    }
    // Only an exit with 0 passes the output on. A nonzero code becomes a failure that quotes
    // stderr, or stdout when stderr is empty.
    if (result.exitCode == 0) {
        return result.standardOutput;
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
    return Result<QByteArray>::Failure(reason);
}

Result<> DesktopTools::Run(const QString& program, const QStringList& arguments) {
    const Result<QByteArray> output = Output(program, arguments);
    return output ? Result<>::Success() : Result<>::Failure(output.error());
}

Result<> GsettingWritable(DesktopTools& tools, const QString& schema, const QString& key) {
    const Result<QByteArray> answer = tools.Output(u"gsettings"_s, {u"writable"_s, schema, key});
    if (!answer) {
        return Result<>::Failure(answer.error());
    }
    // Any answer other than "true", such as "false" for a locked key, is a failure. An error exit
    // of gsettings has already failed inside Output.
    if (QString::fromUtf8(*answer).trimmed() != u"true"_s) {
        return Result<>::Failure(u"%1 的 %2 已被锁定，不能修改"_s.arg(schema, key));
    }
    return Result<>::Success();
}

bool GsettingHasKey(DesktopTools& tools, const QString& schema, const QString& key) {
    const Result<QByteArray> keys = tools.Output(u"gsettings"_s, {u"list-keys"_s, schema});
    if (!keys) {
        return false;
    }
    // Each line is trimmed before comparing, and any failure of gsettings reads as the key being
    // absent.
    const QStringList names = QString::fromUtf8(*keys).split(u'\n', Qt::SkipEmptyParts);
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& name) { return name.trimmed() == key; });
}

namespace {

// One picture-options word and the fit it stands for. The table pairs two fits with "spanned", so
// reading and writing treat that word apart.
struct FitWord {
    QLatin1String word;
    WallpaperFit fit;
};

// picture-options' words; the first of a fit is the one written.
constexpr FitWord kFitWords[] = {
    {QLatin1String("zoom"), WallpaperFit::Cover},
    {QLatin1String("scaled"), WallpaperFit::Contain},
    {QLatin1String("stretched"), WallpaperFit::Stretch},
    {QLatin1String("centered"), WallpaperFit::Center},
    {QLatin1String("wallpaper"), WallpaperFit::Tile},
    {QLatin1String("spanned"), WallpaperFit::Span},
    {QLatin1String("spanned"), WallpaperFit::SpanContain},
    {QLatin1String("none"), WallpaperFit::None},
};

} // namespace

std::optional<WallpaperFit> ReadPictureOptions(DesktopTools& tools, const QString& schema,
                                               WallpaperFit spanned) {
    const Result<QByteArray> answer =
        tools.Output(u"gsettings"_s, {u"get"_s, schema, u"picture-options"_s});
    if (!answer) {
        return std::nullopt;
    }
    // gsettings prints an enumeration's value as a quoted string: 'zoom'.
    QString value = QString::fromUtf8(*answer).trimmed();
    // The quotes are stripped only when both are there: "'zoom'" becomes "zoom" and then Cover.
    if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\'')) {
        value = value.mid(1, value.size() - 2);
    }
    // Checked before the table, whose first "spanned" entry is Span, so the caller's choice of
    // spanning fit wins.
    if (value == u"spanned"_s) {
        return spanned;
    }
    for (const FitWord& word : kFitWords) {
        if (value == word.word) {
            return word.fit;
        }
    }
    return std::nullopt;
}

Result<> WritePictureOptions(DesktopTools& tools, const QString& schema, WallpaperFit fit) {
    // The first entry for fit is written, so Span and SpanContain both give 'spanned'. A fit
    // absent from the table fails without running gsettings.
    for (const FitWord& word : kFitWords) {
        if (word.fit == fit) {
            return tools.Run(u"gsettings"_s, {u"set"_s, schema, u"picture-options"_s,
                                              GVariantStringLiteral(word.word)});
        }
    }
    return Result<>::Failure(u"未知的缩放方式"_s);
}

QString WallpaperFileUri(const QString& absolutePath) {
    QString uri = QUrl::fromLocalFile(absolutePath).toString(QUrl::FullyEncoded);
    // Legal in a URI, but it would end a quoted value in some settings
    // syntaxes; encoded it means the same file.
    uri.replace(u'\'', u"%27"_s);
    return uri;
}

QString GVariantStringLiteral(const QString& text) {
    QString escaped = text;
    // Backslashes are doubled first, so the backslashes added before quotes are not doubled again:
    // a\b'c gives 'a\\b\'c'.
    escaped.replace(u'\\', u"\\\\"_s);
    escaped.replace(u'\'', u"\\'"_s);
    return u'\'' + escaped + u'\'';
}
