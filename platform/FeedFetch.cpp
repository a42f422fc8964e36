#include "platform/FeedFetch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>

#include "base/ProgramInfo.h"

using namespace Qt::StringLiterals;

namespace {

// What went wrong on the way, beyond what the reply's error says.
struct Exchange {
    bool timedOut = false;
    bool tooLarge = false;
    QStringList certificateProblems;
};

QString NetworkProblem(const QNetworkReply& reply, const Exchange& exchange,
                       const FeedRequest& request) {
    if (exchange.timedOut) {
        return u"%1 秒内没有收到完整的回答"_s.arg(
            std::chrono::duration_cast<std::chrono::seconds>(request.timeout).count());
    }
    if (exchange.tooLarge) {
        return u"回答超过 %1 KB，不像是节假日安排"_s.arg(request.maxBytes / 1024);
    }
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    switch (reply.error()) {
    case QNetworkReply::HostNotFoundError:
        return u"找不到服务器 %1"_s.arg(reply.url().host());
    case QNetworkReply::ConnectionRefusedError:
        return u"服务器 %1 拒绝连接"_s.arg(reply.url().authority());
    case QNetworkReply::SslHandshakeFailedError:
        return u"服务器的证书未通过验证（%1）"_s.arg(
            exchange.certificateProblems.isEmpty() ? reply.errorString()
                                                   : exchange.certificateProblems.join(u"；"_s));
    case QNetworkReply::TooManyRedirectsError:
        return u"重定向超过 %1 次"_s.arg(request.maxRedirects);
    case QNetworkReply::InsecureRedirectError:
        return u"服务器把 https 地址重定向到了不加密的 http 地址，已拒绝"_s;
    default:
        break;
    }
    if (status >= 400) {
        return u"服务器回答 HTTP %1 %2"_s.arg(status).arg(
            reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    }
    return reply.errorString();
}

QNetworkRequest MakeRequest(const FeedRequest& request) {
    QNetworkRequest made(request.url);
    // Redirects within the same scheme or up to https, never down to http.
    made.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::NoLessSafeRedirectPolicy);
    made.setMaximumRedirectsAllowed(request.maxRedirects);
    made.setHeader(QNetworkRequest::UserAgentHeader,
                   QString::fromUtf8(program::kTitle) + u'/' + QString::fromUtf8(program::kVersion));
    if (!request.etag.isEmpty()) {
        made.setRawHeader("If-None-Match", request.etag);
    }
    if (!request.lastModified.isEmpty()) {
        made.setRawHeader("If-Modified-Since", request.lastModified);
    }
    return made;
}

} // namespace

Result<QUrl> ParseFeedUrl(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s) || url.host().isEmpty()) {
        return Result<QUrl>::Failure(
            u"“%1”不是 http 或 https 开头的完整网址"_s.arg(text.trimmed()));
    }
    return url;
}

Result<FeedAnswer> FetchFeed(const FeedRequest& request) {
    if (QCoreApplication::instance() == nullptr) {
        return Result<FeedAnswer>::Failure(u"程序内部错误：没有事件循环，无法连接网络"_s);
    }
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(MakeRequest(request));
    Exchange exchange;
    QByteArray body;
    QEventLoop loop;
    const auto stop = [&](bool& why) {
        why = true;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&](const QList<QSslError>& errors) {
        for (const QSslError& error : errors) {
            exchange.certificateProblems.append(error.errorString());
        }
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > request.maxBytes) {
            stop(exchange.tooLarge);
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        body += reply->read(request.maxBytes + 1 - body.size());
        if (body.size() > request.maxBytes) {
            stop(exchange.tooLarge);
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(request.timeout, reply, [&] { stop(exchange.timedOut); });
    if (!reply->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    reply->deleteLater();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (exchange.timedOut || exchange.tooLarge || reply->error() != QNetworkReply::NoError) {
        return Result<FeedAnswer>::Failure(NetworkProblem(*reply, exchange, request));
    }
    FeedAnswer answer;
    answer.notModified = status == 304;
    body += reply->readAll();
    if (body.size() > request.maxBytes) {
        exchange.tooLarge = true;
        return Result<FeedAnswer>::Failure(NetworkProblem(*reply, exchange, request));
    }
    answer.body = answer.notModified ? QByteArray() : body;
    answer.etag = reply->rawHeader("ETag");
    answer.lastModified = reply->rawHeader("Last-Modified");
    answer.html = reply->header(QNetworkRequest::ContentTypeHeader)
                      .toString()
                      .startsWith(u"text/html"_s, Qt::CaseInsensitive);
    return answer;
}
