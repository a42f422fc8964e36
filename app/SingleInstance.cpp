#include "app/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>
#include <unistd.h>

#include "base/ProgramInfo.h"
#include "platform/QtText.h"

using namespace Qt::StringLiterals;

namespace {

// What a later start sends.
constexpr char kRaise[] = "raise\n";

// How long a later start keeps trying to reach the first, which may still be
// starting up.
constexpr int kReachTimeMs = 3000;

} // namespace

SingleInstance::SingleInstance(QString path, QObject* parent)
    : QObject(parent), path_(std::move(path)), lock_(path_ + u".lock"_s) {}

SingleInstance::~SingleInstance() {
    if (server_ != nullptr) {
        server_->close();
    }
}

QString SingleInstance::DefaultPath() {
    const QString name = QtText(program::kAppId);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) {
        return QDir(runtime).filePath(name);
    }
    return QDir::temp().filePath(u"%1-%2"_s.arg(name).arg(::getuid()));
}

bool SingleInstance::Claim() {
    switch (lock_.TryLock()) {
    case ProcessLock::Outcome::Taken:
        Listen();
        return true;
    case ProcessLock::Outcome::Failed:
        return true; // cannot tell: no folder for the lock, no rights
    case ProcessLock::Outcome::HeldElsewhere:
        break;
    }
    return !AskFirstToRaise();
}

void SingleInstance::Listen() {
    // A socket left by an Orvanel that crashed; the lock says none runs now.
    QLocalServer::removeServer(path_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path_)) {
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = server_->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (client->readAll().contains('\n')) {
                    emit raiseRequested();
                    client->disconnectFromServer();
                }
            });
        }
    });
}

bool SingleInstance::AskFirstToRaise() {
    const QDeadlineTimer deadline(kReachTimeMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(path_);
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
            socket.write(kRaise);
            // Done once the first has read it and hung up.
            return socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())) &&
                   (socket.state() == QLocalSocket::UnconnectedState ||
                    socket.waitForDisconnected(static_cast<int>(deadline.remainingTime())));
        }
        // The first holds the lock but is not listening yet.
        QThread::msleep(50);
    }
    return false;
}

void SingleInstance::RaiseOnRequest(QWidget* window) {
    window_ = window;
    connect(this, &SingleInstance::raiseRequested, this, [this] {
        if (window_ == nullptr) {
            return;
        }
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
        window_->show();
        window_->raise();
        window_->activateWindow();
    });
}
