// A holiday feed server for the tests, on 127.0.0.1 only: it answers the
// ways a real feed can, good and bad, so the fetcher and `orvanel-cli
// rest-days update` meet each of them without leaving the machine.
//
//   feed_server [--tls CERT KEY] --feed FILE
//
// prints the port it listens on, one line, and serves until its standard
// input closes. Paths:
//   /feed            FILE as it is at the moment of the request, with an ETag
//                    of its content and a fixed Last-Modified; 304 when the
//                    request names the ETag (If-None-Match), or without one
//                    the date (If-Modified-Since)
//   /redirect/N      a 302 to /redirect/N-1, and /redirect/0 one to /feed
//   /slow            the head of an answer, then nothing, the line kept open
//   /huge            2 MiB, announced in Content-Length
//   /huge-undeclared 2 MiB without a length, ended by closing the line
//   /portal          200 with an HTML page (a hotel network's login page)
//   anything else    404 with an HTML page
//
// With --tls it serves https with feed-server.crt and feed-server.key beside
// this file: a certificate for 127.0.0.1 that signs itself, valid from 2000
// to 2126, made once with openssl (req -new, then ca -selfsign with
// -startdate and -enddate). A client trusts it only when a test adds it to
// the authorities; otherwise it stands for a certificate nobody vouches for.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kHugeBytes = 2 * 1024 * 1024;
const QByteArray kLastModified = "Sun, 13 Dec 2026 00:00:00 GMT";

struct Options {
    QString feed;
    QString certificate;
    QString key;
};

QByteArray Head(const QByteArray& status, const QByteArray& headers) {
    return "HTTP/1.1 " + status + "\r\n" + headers + "\r\n";
}

QByteArray Page(const QByteArray& status, const QByteArray& body) {
    return Head(status, "Content-Type: text/html; charset=utf-8\r\nContent-Length: " +
                            QByteArray::number(body.size()) + "\r\nConnection: close\r\n") +
           body;
}

QByteArray Header(const QList<QByteArray>& lines, const QByteArray& name) {
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            return line.mid(colon + 1).trimmed();
        }
    }
    return {};
}

class FeedServer : public QTcpServer {
public:
    explicit FeedServer(Options options) : options_(std::move(options)) {}

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QSslSocket::readyRead, socket, [this, socket] { Read(socket); });
        if (!options_.certificate.isEmpty()) {
            QFile certificate(options_.certificate);
            QFile key(options_.key);
            certificate.open(QIODevice::ReadOnly);
            key.open(QIODevice::ReadOnly);
            socket->setLocalCertificate(QSslCertificate(certificate.readAll()));
            socket->setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
            // A client that refuses the certificate just closes the line.
            connect(socket, &QSslSocket::sslErrors, socket, &QSslSocket::abort);
            socket->startServerEncryption();
        }
    }

private:
    void Read(QSslSocket* socket) {
        QByteArray& request = requests_[socket];
        request += socket->readAll();
        const qsizetype end = request.indexOf("\r\n\r\n");
        if (end < 0) {
            return;
        }
        const QList<QByteArray> lines = request.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        const QByteArray path = first.value(1);
        requests_.remove(socket);
        Answer(socket, path, lines);
    }

    void Answer(QSslSocket* socket, const QByteArray& path, const QList<QByteArray>& lines) {
        if (path == "/feed") {
            QFile file(options_.feed);
            file.open(QIODevice::ReadOnly);
            const QByteArray body = file.readAll();
            const QByteArray tag =
                '"' + QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex() + '"';
            // A request with an ETag is answered by it alone (RFC 9110,
            // 13.2.2), whatever date it names.
            const QByteArray asked = Header(lines, "If-None-Match");
            if (asked.isEmpty() ? Header(lines, "If-Modified-Since") == kLastModified
                                : asked == tag) {
                return Finish(socket, Head("304 Not Modified", "ETag: " + tag + "\r\n"));
            }
            return Finish(socket, Head("200 OK", "Content-Type: text/calendar; charset=utf-8\r\n"
                                                 "ETag: " + tag + "\r\nLast-Modified: " +
                                                     kLastModified + "\r\nContent-Length: " +
                                                     QByteArray::number(body.size()) + "\r\n") +
                                      body);
        }
        if (path.startsWith("/redirect/")) {
            const int left = path.mid(10).toInt();
            const QByteArray next = left > 0 ? "/redirect/" + QByteArray::number(left - 1) : "/feed";
            return Finish(socket, Head("302 Found", "Location: " + next + "\r\nContent-Length: 0\r\n"));
        }
        if (path == "/slow") {
            socket->write(Head("200 OK", "Content-Length: 1000\r\n"));
            return;
        }
        if (path == "/huge" || path == "/huge-undeclared") {
            const QByteArray length =
                path == "/huge" ? "Content-Length: " + QByteArray::number(kHugeBytes) + "\r\n" : "";
            return Finish(socket, Head("200 OK", length + "Connection: close\r\n") +
                                      QByteArray(kHugeBytes, '#'));
        }
        if (path == "/portal") {
            return Finish(socket, Page("200 OK", "<html><body>请先登录酒店网络</body></html>"));
        }
        Finish(socket, Page("404 Not Found", "<html><body>Not Found</body></html>"));
    }

    // Writes the answer and closes the line once it is sent.
    static void Finish(QSslSocket* socket, const QByteArray& answer) {
        socket->write(answer);
        connect(socket, &QSslSocket::bytesWritten, socket, [socket] {
            if (socket->bytesToWrite() == 0 && socket->encryptedBytesToWrite() == 0) {
                socket->disconnectFromHost();
            }
        });
    }

    Options options_;
    QHash<QSslSocket*, QByteArray> requests_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Options options;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == u"--tls"_s && i + 2 < args.size()) {
            options.certificate = args[++i];
            options.key = args[++i];
        } else if (args[i] == u"--feed"_s && i + 1 < args.size()) {
            options.feed = args[++i];
        } else {
            std::fprintf(stderr, "feed_server: unknown argument\n");
            return 2;
        }
    }
    FeedServer server(options);
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "feed_server: cannot listen on 127.0.0.1\n");
        return 1;
    }
    std::printf("%u\n", unsigned{server.serverPort()});
    std::fflush(stdout);
    // Serves until the test lets go of our standard input.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app] {
        char byte = 0;
        if (::read(STDIN_FILENO, &byte, 1) <= 0) {
            app.quit();
        }
    });
    return app.exec();
}
