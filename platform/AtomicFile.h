#pragma once

#include <QByteArray>
#include <QString>

// Puts bytes into the file at path so that a reader sees the old content or
// the new, never part of it, and a crash or a full disk leaves the old file:
// the bytes go to a temporary file in the same folder (named tempPrefix and a
// random tail), are flushed to disk and renamed over path. A symbolic link
// at path is replaced, never followed. The folder must exist. Returns "" on
// success, else the reason in Chinese; no temporary file is left behind.
QString WriteFileAtomically(const QString& path, const QByteArray& bytes,
                            const QString& tempPrefix);
