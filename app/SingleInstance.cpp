#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QWidget>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "base/ProgramInfo.h"
#include "platform/QtText.h"

using namespace Qt::StringLiterals;

namespace {

// How long a later start keeps trying to reach the first, which may still be
// starting up.
constexpr std::chrono::milliseconds kReachTime{3000};

// Hexadecimal digits of the settings file's hash in the names.
constexpr qsizetype kHashDigits = 16;

// What follows every message: the window opens all the same.
QString WithoutTheRule(const QString& reason) {
    return reason + u"为安全起见不使用它：窗口照常打开，但再次启动 Orvanel 会打开另一个窗口。"_s;
}

// Why folder is no place for the lock and socket, or "" when it is the
// user's own: a folder (not a link), the user's, open to nobody else.
QString UnsafeFolder(const QString& folder) {
    const QString shown = QDir::toNativeSeparators(folder);
    struct stat st {};
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return WithoutTheRule(u"“%1”不是文件夹（可能是别人放在那里的符号链接），"_s.arg(shown));
    }
    if (st.st_uid != ::geteuid()) {
        return WithoutTheRule(u"文件夹“%1”属于另一个用户，"_s.arg(shown));
    }
    if ((st.st_mode & 07777) != 0700) {
        return WithoutTheRule(u"文件夹“%1”别的用户也能进入（权限是 %2，应为 700），"_s.arg(
            shown, QString::number(st.st_mode & 07777, 8)));
    }
    return {};
}

// $XDG_RUNTIME_DIR when it is set and a folder of the user's.
QString RuntimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat st {};
    if (runtime.isEmpty() || ::stat(QFile::encodeName(runtime).constData(), &st) != 0 ||
        !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        return {};
    }
    return runtime;
}

} // namespace

SingleInstance::Place SingleInstance::PlaceFor(const std::filesystem::path& configFile) {
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(configFile, ec);
    if (ec) {
        canonical = configFile;
    }
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(canonical.native()),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(kHashDigits);
    const QString name = u"%1-%2"_s.arg(QtText(program::kAppId), QString::fromLatin1(hash));

    QString folder = RuntimeFolder();
    if (folder.isEmpty()) {
        folder = QDir(QDir::tempPath()).filePath(u"orvanel-%1"_s.arg(::geteuid()));
        // Made private; one that is there already is checked, never trusted.
        // No temporary folder to make it in: no rule, as without a lock.
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
            return {};
        }
        if (QString problem = UnsafeFolder(folder); !problem.isEmpty()) {
            return {{}, std::move(problem)};
        }
    }
    return {QDir(folder).filePath(name), {}};
}

SingleInstance::SingleInstance(QString path, QObject* parent)
    : QObject(parent), path_(std::move(path)), lock_(path_ + u".lock"_s), socket_(path_) {
    connect(&socket_, &InstanceSocket::knocked, this, &SingleInstance::raiseRequested);
}

bool SingleInstance::Claim() {
    if (path_.isEmpty()) {
        return true;
    }
    const QString shownLock = QDir::toNativeSeparators(path_ + u".lock"_s);
    const QString shownSocket = QDir::toNativeSeparators(path_);
    switch (lock_.TryLock()) {
    case ProcessLock::Outcome::Taken:
        // A socket file left by an Orvanel that crashed is replaced; one of
        // another user's is not.
        if (!socket_.Listen() && InstanceSocket::IsForeign(path_)) {
            problem_ = WithoutTheRule(u"套接字“%1”属于另一个用户，"_s.arg(shownSocket));
        }
        return true;
    case ProcessLock::Outcome::Foreign:
        problem_ = WithoutTheRule(
            u"锁文件“%1”不是当前用户自己的文件（属于另一个用户，或是一个符号链接），"_s.arg(
                shownLock));
        return true;
    case ProcessLock::Outcome::Failed:
        return true; // cannot tell: no folder for the lock, no rights
    case ProcessLock::Outcome::HeldElsewhere:
        break;
    }
    if (InstanceSocket::IsForeign(path_)) {
        problem_ = WithoutTheRule(u"套接字“%1”属于另一个用户，"_s.arg(shownSocket));
        return true;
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
