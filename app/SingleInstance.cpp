#include "app/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QWidget>
#include <unistd.h>

#include "base/ProgramInfo.h"
#include "platform/QtText.h"

using namespace Qt::StringLiterals;

namespace {

// How long a later start keeps trying to reach the first, which may still be
// starting up.
constexpr std::chrono::milliseconds kReachTime{3000};

} // namespace

SingleInstance::SingleInstance(QString path, QObject* parent)
    : QObject(parent), path_(std::move(path)), lock_(path_ + u".lock"_s), socket_(path_) {
    connect(&socket_, &InstanceSocket::knocked, this, &SingleInstance::raiseRequested);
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
        // A socket file left by an Orvanel that crashed is replaced.
        socket_.Listen();
        return true;
    case ProcessLock::Outcome::Failed:
        return true; // cannot tell: no folder for the lock, no rights
    case ProcessLock::Outcome::HeldElsewhere:
        break;
    }
    return !AskFirstToRaise();
}

bool SingleInstance::AskFirstToRaise() {
    const QDeadlineTimer deadline(kReachTime);
    while (!deadline.hasExpired()) {
        if (InstanceSocket::Knock(path_, std::chrono::milliseconds(deadline.remainingTime()))) {
            return true;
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
