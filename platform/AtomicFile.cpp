#include "platform/AtomicFile.h"

#include <QDir>

#include "base/AtomicWrite.h"
#include "platform/FilePath.h"
#include "platform/QtText.h"

QString WriteFileAtomically(const QString& path, const QByteArray& bytes,
                            const QString& tempPrefix) {
    AtomicWriteOptions options;
    options.link = FinalLink::Replace;
    options.temporaryPrefix = QFile::encodeName(tempPrefix).toStdString();
    const WriteOutcome outcome = WriteAtomically(
        NativePath(path),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), options);
    if (outcome) {
        return {};
    }
    return QtText(WriteFailureText(outcome, Utf8(QDir::toNativeSeparators(path))));
}
