#include "platform/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace Qt::StringLiterals;

QString WriteFileAtomically(const QString& path, const QByteArray& bytes,
                            const QString& tempPrefix) {
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo target(path);
    QTemporaryFile temporary(target.dir().filePath(tempPrefix + u"XXXXXX"_s));
    if (!temporary.open()) {
        return u"无法在“%1”所在的文件夹中创建临时文件：%2"_s.arg(shown, temporary.errorString());
    }
    if (temporary.write(bytes) != bytes.size() || !temporary.flush() ||
        ::fsync(temporary.handle()) != 0) {
        return u"无法写入“%1”：%2"_s.arg(shown, temporary.errorString());
    }
    // rename(2) replaces whatever is at the final name, a link included, in
    // one step; QFile::rename would refuse an existing target.
    if (::rename(QFile::encodeName(temporary.fileName()).constData(),
                 QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        return u"无法写入“%1”：%2"_s.arg(shown, QString::fromLocal8Bit(std::strerror(error)));
    }
    temporary.setAutoRemove(false);
    return {};
}
