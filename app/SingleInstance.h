#pragma once

#include <QObject>
#include <QPointer>

#include "platform/InstanceSocket.h"
#include "platform/ProcessLock.h"

class QWidget;

// One window per user: the first Orvanel holds a lock and listens on a local
// socket; a later start finds the lock taken, asks the first to bring its
// window to the front, and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The lock is path + ".lock", the socket path itself.
    explicit SingleInstance(QString path, QObject* parent = nullptr);

    // In $XDG_RUNTIME_DIR (the user's own, emptied at logout), named after
    // the application id; without it, in the temporary folder with the
    // user's id in the name.
    static QString DefaultPath();

    // True when this is the only Orvanel: it now answers later starts. False
    // when another one runs and has been asked to show its window. Anything
    // that keeps us from telling (no runtime folder, a socket we cannot make)
    // counts as being the only one: a second window beats none.
    bool Claim();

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
};
