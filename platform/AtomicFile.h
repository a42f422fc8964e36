#pragma once

#include <QByteArray>
#include <QString>

// Puts bytes into the file at path so that a reader sees the old content or
// the new, never part of it, and a crash or a full disk leaves the old file
// (base/AtomicWrite.h does the work): the bytes go to a temporary file in
// the same folder (named tempPrefix, the final name and a random tail, so a
// program watching the folder can tell it from the real thing), are flushed
// to disk and renamed over path. A symbolic link at path is replaced, never
// followed; a folder, FIFO or device there is refused. The folder must
// exist. Returns "" on success, else the reason in Chinese; no temporary
// file is left behind.
QString WriteFileAtomically(const QString& path, const QByteArray& bytes,
                            const QString& tempPrefix);
