#pragma once

#include <QObject>
#include <QString>
#include <chrono>

class QSocketNotifier;

// The Unix-domain socket through which a later start of the program asks
// the running one to show its window. Plain sockets: Qt's network module
// would load Kerberos and proxy libraries into every start of the window.
class InstanceSocket : public QObject {
    Q_OBJECT
public:
    explicit InstanceSocket(QString path, QObject* parent = nullptr);
    ~InstanceSocket() override;

    // Listens at the path, in place of a socket file left there (the caller
    // makes sure no one listens there any more). Only the user may connect.
    // False when the socket cannot be made, or when what stands at the path
    // is another user's (it is left alone).
    bool Listen();

    // Whether what stands at path is another user's: never replaced, never
    // asked.
    static bool IsForeign(const QString& path);

    // Asks whoever listens at path, and waits until it has read the request.
    // False when no one listens there, the socket is not the user's own, or
    // no answer came in time.
    static bool Knock(const QString& path, std::chrono::milliseconds timeLimit);

signals:
    // A later start asked.
    void knocked();

private:
    void Accept();
    void Read(int client, QSocketNotifier* notifier);

    QString path_;
    int fd_ = -1;
};
