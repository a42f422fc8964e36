#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>

#include "platform/Result.h"

// Fetching a small document (a holiday feed) over http or https, as a
// careful client does it: in bounded time, of bounded size, following a
// few redirects but never from https down to http, with the server's
// certificate checked against the system's authorities, and asking only
// for what changed since the last answer (If-None-Match with its ETag,
// If-Modified-Since with its Last-Modified). Through Qt Network.

struct FeedRequest {
    QUrl url;
    // The validators of the last answer; empty when there was none.
    QByteArray etag;
    QByteArray lastModified;
    // The whole exchange, from the request to the last byte.
    std::chrono::milliseconds timeout{20'000};
    // An answer larger than this is refused: a year's schedule is a few
    // kilobytes, and a larger answer is something else.
    qint64 maxBytes = 1024 * 1024;
    int maxRedirects = 5;
};

struct FeedAnswer {
    // 304: the document did not change since the validators were given.
    bool notModified = false;
    QByteArray body;
    QByteArray etag;
    QByteArray lastModified;
    // Whether the server said it was HTML: an error or login page, not a feed.
    bool html = false;
};

// Whether text names a document FetchFeed can fetch: an absolute http or
// https address with a host. The reason in Chinese when not.
Result<QUrl> ParseFeedUrl(const QString& text);

// Fetches the document. Needs a QCoreApplication; runs a local event loop
// until the answer is in, the time is up or the size is exceeded. A
// failure's message says in Chinese what went wrong (the address could not
// be reached, no answer in time, the certificate was refused, the server
// answered 404, the answer was too large).
Result<FeedAnswer> FetchFeed(const FeedRequest& request);
