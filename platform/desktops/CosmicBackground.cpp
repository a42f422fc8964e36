#include "platform/desktops/CosmicBackground.h"

#include <QDir>

#include "platform/AtomicFile.h"

using namespace Qt::StringLiterals;

QString RonStringLiteral(const QString& text) {
    QString literal = u"\""_s;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            literal += u"\\\\"_s;
            break;
        case '"':
            literal += u"\\\""_s;
            break;
        case '\n':
            literal += u"\\n"_s;
            break;
        case '\r':
            literal += u"\\r"_s;
            break;
        case '\t':
            literal += u"\\t"_s;
            break;
        default:
            literal += c;
        }
    }
    return literal + u'"';
}

QString CosmicBackgroundEntry(const QString& file) {
    return u"(\n"
           "    output: \"all\",\n"
           "    source: Path(%1),\n"
           "    filter_by_theme: false,\n"
           "    rotation_frequency: 900,\n"
           "    filter_method: Lanczos,\n"
           "    scaling_mode: Zoom,\n"
           "    sampling_method: Alphanumeric,\n"
           ")\n"_s.arg(RonStringLiteral(file));
}

Result<> WriteCosmicBackground(const QString& configHome, const QString& file) {
    const QString folder = QDir(configHome).filePath(u"cosmic/com.system76.CosmicBackground/v1"_s);
    if (!QDir().mkpath(folder)) {
        return Result<>::Failure(u"无法创建文件夹“%1”"_s.arg(QDir::toNativeSeparators(folder)));
    }
    // cosmic-config's watcher passes over files whose names start with
    // ".atomicwrite" (its own temporaries), so ours are named that way too.
    const QString prefix = u".atomicwrite-orvanel-"_s;
    const QDir dir(folder);
    if (Result<> all = Result<>::FromError(WriteFileAtomically(
            dir.filePath(u"all"_s), CosmicBackgroundEntry(file).toUtf8(), prefix));
        !all) {
        return all;
    }
    return Result<>::FromError(
        WriteFileAtomically(dir.filePath(u"same-on-all"_s), "true\n", prefix));
}
