#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <filesystem>
#include <optional>
#include <string_view>

// File names cross between Qt (QString) and the system (bytes) in the local
// 8-bit file-name encoding, as Qt itself opens files: under a GBK locale a
// folder named in GBK is found, which reading the bytes as UTF-8 would miss.

inline std::filesystem::path NativePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

inline QString PathText(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

// A file name given as bytes (on the command line) as Qt text, or nothing
// when the bytes are not in the locale's encoding: Qt could then not name
// the same file again, and would read or write another one.
inline std::optional<QString> DecodedPath(std::string_view bytes) {
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString text = QFile::decodeName(raw);
    if (QFile::encodeName(text) != raw) {
        return std::nullopt;
    }
    return text;
}
