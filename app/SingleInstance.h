#pragma once

#include <QObject>
#include <QPointer>
#include <filesystem>

#include "platform/InstanceSocket.h"
#include "platform/ProcessLock.h"

class QWidget;

// One window per settings file: the first Orvanel to use a config.ini holds
// a lock and listens on a local socket; a later start with the same file
// finds the lock taken, asks the first to bring its window to the front, and
// ends. A start with another settings file (a portable copy beside the
// installed program) has a lock and socket of its own.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Where the lock and socket of one settings file live.
    struct Place {
        QString path;    // the socket; the lock is path + ".lock"; "" for none
        QString problem; // why there is none, in Chinese
    };

    // In $XDG_RUNTIME_DIR when it is a folder of the user's own (emptied at
    // logout); else in the user's own folder "orvanel-<uid>" in the
    // temporary folder, made private (0700) when missing and used only when
    // it is a folder, not a link, the user's, and private. Named after the
    // application id and the settings file (a hash of its path with links
    // resolved, so that two spellings of one file meet).
    static Place PlaceFor(const std::filesystem::path& configFile);

    // The lock is path + ".lock", the socket path itself; "" keeps no rule.
    explicit SingleInstance(QString path, QObject* parent = nullptr);

    // True when this is the only Orvanel with its settings file: it now
    // answers later starts. False when another one runs and has been asked
    // to show its window. Anything that keeps us from telling (no place, a
    // socket we cannot make) counts as being the only one: a second window
    // beats none. A lock or socket of another user's, or a link in their
    // place, is neither used nor replaced: Problem() then says so.
    bool Claim();

    // Why the one-window rule is not kept in this run, in Chinese; "" when
    // it is (or could simply not be tried).
    const QString& Problem() const { return problem_; }

    // Brings window to the front whenever a later start asks.
    void RaiseOnRequest(QWidget* window);

signals:
    void raiseRequested();

private:
    bool AskFirstToRaise();

    QString path_;
    ProcessLock lock_;
    InstanceSocket socket_;
    QPointer<QWidget> window_;
    QString problem_;
};
