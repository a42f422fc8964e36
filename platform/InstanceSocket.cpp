#include "platform/InstanceSocket.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What a later start sends.
constexpr char kRequest[] = "raise\n";

// The address of path; false when it does not fit.
bool AddressOf(const QString& path, sockaddr_un* address) {
    const QByteArray name = QFile::encodeName(path);
    *address = {};
    address->sun_family = AF_UNIX;
    if (name.isEmpty() || static_cast<std::size_t>(name.size()) >= sizeof(address->sun_path)) {
        return false;
    }
    std::memcpy(address->sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    return true;
}

} // namespace

InstanceSocket::InstanceSocket(QString path, QObject* parent)
    : QObject(parent), path_(std::move(path)) {}

InstanceSocket::~InstanceSocket() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(QFile::encodeName(path_).constData());
    }
}

bool InstanceSocket::IsForeign(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && st.st_uid != ::geteuid();
}

bool InstanceSocket::Listen() {
    sockaddr_un address;
    if (fd_ >= 0 || !AddressOf(path_, &address)) {
        return fd_ >= 0;
    }
    if (IsForeign(path_)) {
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return false;
    }
    ::unlink(address.sun_path);
    // Created for the user alone, whatever the umask.
    const mode_t mask = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(mask);
    if (!bound || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    auto* notifier = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &InstanceSocket::Accept);
    return true;
}

void InstanceSocket::Accept() {
    for (;;) {
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            return; // EAGAIN: none waiting any more
        }
        // The request may follow the connection a little later.
        auto* notifier = new QSocketNotifier(client, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this,
                [this, client, notifier] { Read(client, notifier); });
    }
}

void InstanceSocket::Read(int client, QSocketNotifier* notifier) {
    char buffer[64];
    const ssize_t got = ::read(client, buffer, sizeof buffer);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
        return;
    }
    // One request per connection; hanging up tells the asker it was heard.
    const bool asked = got > 0 && std::memchr(buffer, '\n', static_cast<std::size_t>(got));
    notifier->setEnabled(false);
    notifier->deleteLater();
    ::close(client);
    if (asked) {
        emit knocked();
    }
}

bool InstanceSocket::Knock(const QString& path, std::chrono::milliseconds timeLimit) {
    sockaddr_un address;
    struct stat st {};
    if (!AddressOf(path, &address) || ::lstat(address.sun_path, &st) != 0 ||
        !S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid()) {
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    bool heard = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, kRequest, sizeof kRequest - 1, MSG_NOSIGNAL) ==
            static_cast<ssize_t>(sizeof kRequest - 1)) {
        // Heard once the other side hangs up.
        const QDeadlineTimer deadline(timeLimit);
        pollfd wait{fd, POLLIN, 0};
        while (!deadline.hasExpired()) {
            const int ready = ::poll(&wait, 1, static_cast<int>(deadline.remainingTime()));
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            char byte;
            heard = ready > 0 && ::read(fd, &byte, 1) == 0;
            break;
        }
    }
    ::close(fd);
    return heard;
}
