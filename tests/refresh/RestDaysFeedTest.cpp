// The holiday feed: fetching it against a feed server on 127.0.0.1 that
// answers the ways a real one can, good and bad; updating the feed's file
// from it; and when the daily refresh asks.
#include <QSslCertificate>
#include <QSslConfiguration>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/RestDays.h"
#include "platform/FeedFetch.h"
#include "platform/QtText.h"
#include "tests/support/FeedServerProcess.h"
#include "tests/support/TempFolder.h"
#include "wallpaper/CalendarSettings.h"
#include "wallpaper/RestDaysFeed.h"

using namespace std::chrono;
using namespace Qt::StringLiterals;
using feedtest::FeedServerProcess;

namespace {

// Adjacent string literals join here, so ORVANEL_ENGINE_TEST_DATA must expand to a string literal
// naming the data folder. The fixture is the iCalendar file both servers in the fetch test hand
// out.
const std::string kFixture = ORVANEL_ENGINE_TEST_DATA "/rest-days-2027.ics";
const std::string kCertificate = ORVANEL_FEED_CERTIFICATE;
const std::string kKey = ORVANEL_FEED_KEY;

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty string, not an
// error.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Trusts the test server's own certificate for as long as it lives, as a
// system whose authorities had signed it would.
class TrustedServerCertificate {
public:
    // The current default is saved before the extra authority is added. Only then can the
    // destructor put back exactly what was there.
    TrustedServerCertificate() : saved_(QSslConfiguration::defaultConfiguration()) {
        QSslConfiguration trusting = saved_;
        trusting.addCaCertificates(QSslCertificate::fromPath(QString::fromStdString(kCertificate)));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    // Restoring the default matters here. Otherwise the later row about an unvouched certificate
    // would still see the test server's certificate as trusted.
    ~TrustedServerCertificate() { QSslConfiguration::setDefaultConfiguration(saved_); }

private:
    QSslConfiguration saved_;
};

// The time is 03:00:05 on the given day. That is why the recorded results read "2026-12-13
// 03:00:05".
LocalDateTime At(year_month_day day) {
    return {day, 3, 0, 5};
}

} // namespace

TEST(FeedFetch, MeetsEveryAnswerAFeedCanGive) {
    const FeedServerProcess http(kFixture);
    const FeedServerProcess https(kFixture, kCertificate, kKey);
    // This first fetch sends no validators. Its ETag and Last-Modified become the inputs of the
    // first two rows, which must then be answered as not modified.
    const Result<FeedAnswer> first =
        FetchFeed({QUrl(QString::fromStdString(http.Url("/feed"))), {}, {}});
    ASSERT_TRUE(first) << Utf8(first.error());
    EXPECT_TRUE(first->body.startsWith("BEGIN:VCALENDAR"));
    EXPECT_FALSE(first->etag.isEmpty());
    EXPECT_FALSE(first->notModified || first->html);

    struct Case {
        const char* what;
        std::string url;
        QByteArray etag;
        QByteArray lastModified;
        milliseconds timeout;
        bool trust;
        // An empty string means the row expects an answer. Any other text must appear inside the
        // error message.
        const char* failure; // "" for an answer
        bool notModified;
        bool html;
    };
    const Case cases[] = {
        {"the ETag again", http.Url("/feed"), first->etag, {}, 20s, false, "", true, false},
        {"the date again", http.Url("/feed"), {}, first->lastModified, 20s, false, "", true, false},
        {"three redirects", http.Url("/redirect/3"), {}, {}, 20s, false, "", false, false},
        {"nine redirects", http.Url("/redirect/9"), {}, {}, 20s, false, "重定向超过 5 次", false,
         false},
        {"a login page", http.Url("/portal"), {}, {}, 20s, false, "", false, true},
        {"not found", http.Url("/missing"), {}, {}, 20s, false, "服务器回答 HTTP 404", false,
         false},
        {"too slow", http.Url("/slow"), {}, {}, 1s, false, "1 秒内没有收到完整的回答", false,
         false},
        {"too large", http.Url("/huge"), {}, {}, 20s, false, "回答超过 1024 KB", false, false},
        {"too large, unannounced", http.Url("/huge-undeclared"), {}, {}, 20s, false,
         "回答超过 1024 KB", false, false},
        {"https", https.Url("/feed", true), {}, {}, 20s, true, "", false, false},
        {"https, a certificate nobody vouches for", https.Url("/feed", true), {}, {}, 20s, false,
         "服务器的证书未通过验证", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The trust lives in an optional so that it ends with this iteration, on `continue` as
        // well. Only rows that set `trust` fetch with the server's certificate accepted.
        std::optional<TrustedServerCertificate> trusted;
        if (c.trust) {
            trusted.emplace();
        }
        FeedRequest request{QUrl(QString::fromStdString(c.url)), c.etag, c.lastModified};
        request.timeout = c.timeout;
        const Result<FeedAnswer> answer = FetchFeed(request);
        // Every row is tried, whatever the one before gave.
        EXPECT_EQ(answer.ok(), *c.failure == '\0') << Utf8(answer.error());
        if (!answer) {
            // Only a failed fetch reaches this check. If the row expected success, the mismatch
            // was already reported above, and `find("")` matches trivially.
            EXPECT_NE(Utf8(answer.error()).find(c.failure), std::string::npos)
                << Utf8(answer.error());
            continue;
        }
        // The fetch succeeded where a failure was expected. The mismatch is already reported, so
        // the answer's fields are not checked.
        if (*c.failure != '\0') {
            continue;
        }
        EXPECT_EQ(answer->notModified, c.notModified);
        EXPECT_EQ(answer->html, c.html);
        // The body is empty exactly when the answer is "not modified", and filled for every other
        // answer, HTML included.
        EXPECT_EQ(answer->body.isEmpty(), c.notModified);
    }
}

TEST(FeedFetch, OnlyHttpAndHttpsAddressesAreTaken) {
    // Surrounding spaces do not make an address invalid.
    EXPECT_TRUE(ParseFeedUrl(u" https://example.org/holidays.ics "_s));
    EXPECT_TRUE(ParseFeedUrl(u"http://127.0.0.1:8080/feed"_s));
    // The rejected inputs cover a wrong scheme, a missing scheme, a scheme with no host and an
    // empty string. All of them must give the same message.
    for (const QString& bad : {u"ftp://example.org/a.ics"_s, u"file:///etc/passwd"_s,
                               u"example.org/a.ics"_s, u"https://"_s, u""_s}) {
        const Result<QUrl> parsed = ParseFeedUrl(bad);
        EXPECT_FALSE(parsed) << Utf8(bad);
        EXPECT_NE(Utf8(parsed.error()).find("不是 http 或 https 开头的完整网址"), std::string::npos);
    }
}

TEST(RestDaysFeed, UpdatesKeepTheUsersLinesAndWhatWasThereWhenTheyFail) {
    TempFolder folder;
    const std::string served = (folder / "served.ics").string();
    // The fixture is copied first, so the test can later change what both servers hand out without
    // touching the shared data.
    WriteBytes(served, ReadAll(kFixture));
    const FeedServerProcess server(served);
    const FeedServerProcess tls(served, kCertificate, kKey);
    const SettingsStore settings(folder / "config.ini");
    const std::filesystem::path feedFile = RestDaysFeedFile(settings.path());
    // Each call reloads the user's file and the feed file from disk. Every check therefore sees
    // what the last update actually wrote.
    const auto schedule = [&] { return RestDays::LoadFile(RestDaysFile(settings.path()), feedFile); };
    const auto subscribe = [&](const std::string& url) {
        ASSERT_TRUE(SetRestDaysFeedUrl(settings, QString::fromStdString(url)));
    };

    subscribe(server.Url("/feed"));
    EXPECT_FALSE(schedule().KnowsYear(2027));
    const Result<FeedUpdated> first = UpdateRestDaysFeed(settings, At(2026y / December / 13));
    ASSERT_TRUE(first) << Utf8(first.error());
    EXPECT_EQ(Utf8(first->summary), "已更新节假日安排：2027 年");
    EXPECT_TRUE(schedule().KnowsYear(2027));
    EXPECT_EQ(schedule().Find(2027y / February / 10).kind, RestDays::Kind::Rest);
    EXPECT_EQ(Utf8(RestDaysFeedLastResult(settings.Read())),
              "2026-12-13 03:00:05 已更新节假日安排：2027 年");
    // This snapshot is the feed file after the first success. The 304 and every failure below must
    // leave it byte for byte the same.
    const std::string stored = ReadAll(feedFile);

    // The user's own line wins over the feed's.
    WriteBytes(RestDaysFile(settings.path()), "2027-02-10\t班\t值班\n");
    EXPECT_EQ(schedule().Find(2027y / February / 10).kind, RestDays::Kind::Workday);

    // Asked again, the server answers 304: nothing is written.
    const Result<FeedUpdated> again = UpdateRestDaysFeed(settings, At(2026y / December / 14));
    ASSERT_TRUE(again) << Utf8(again.error());
    EXPECT_EQ(Utf8(again->summary), "节假日安排没有变化");
    EXPECT_EQ(ReadAll(feedFile), stored);

    // Failures keep the file as it was and say why, in the record too.
    struct Failure {
        std::string url;
        const char* why;
    };
    const Failure failures[] = {
        {server.Url("/missing"), "服务器回答 HTTP 404"},
        {server.Url("/portal"), "回答是一个网页，不是节假日安排"},
        {server.Url("/huge"), "回答超过 1024 KB"},
        {tls.Url("/feed", true), "服务器的证书未通过验证"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.url);
        subscribe(f.url);
        const Result<FeedUpdated> failed = UpdateRestDaysFeed(settings, At(2026y / December / 15));
        // An ASSERT ends the whole test. A failure row that unexpectedly succeeded would therefore
        // hide the rows after it.
        ASSERT_FALSE(failed);
        EXPECT_NE(Utf8(failed.error()).find(f.why), std::string::npos) << Utf8(failed.error());
        EXPECT_EQ(ReadAll(feedFile), stored);
        EXPECT_NE(Utf8(RestDaysFeedLastResult(settings.Read())).find(f.why), std::string::npos);
        // The attempts are made on December 15, yet the last success stays at December 14.
        // Failures record only the result text.
        EXPECT_EQ(settings.Read().Value(settings::kFeedLastSuccess), "2026-12-14 03:00:05");
    }

    // A feed that drops 2027 and brings 2028 keeps 2027 as it was.
    subscribe(server.Url("/feed"));
    // The server now hands out tab-separated lines instead of iCalendar. The update is still
    // expected to accept them.
    WriteBytes(served, "2028-01-26\t休\t春节\n2028-01-27\t休\t春节\n2028-10-01\t休\t国庆节\n");
    const Result<FeedUpdated> dropped = UpdateRestDaysFeed(settings, At(2027y / January / 2));
    ASSERT_TRUE(dropped) << Utf8(dropped.error());
    EXPECT_EQ(Utf8(dropped->summary), "已更新节假日安排：2028 年；订阅里已没有的 2027 年保留原样");
    EXPECT_TRUE(schedule().KnowsYear(2027));
    EXPECT_TRUE(schedule().KnowsYear(2028));

    // An address that is no web address is refused and the one before kept;
    // none at all ends the subscription, and an update then says so.
    EXPECT_FALSE(SetRestDaysFeedUrl(settings, u"ftp://example.org/a.ics"_s));
    // A refused address leaves the stored subscription unchanged.
    EXPECT_EQ(RestDaysFeedUrl(settings.Read()).toStdString(), server.Url("/feed"));
    // An empty string is accepted and ends the subscription.
    ASSERT_TRUE(SetRestDaysFeedUrl(settings, QString()));
    const Result<FeedUpdated> none = UpdateRestDaysFeed(settings, At(2027y / January / 3));
    ASSERT_FALSE(none);
    EXPECT_NE(Utf8(none.error()).find("没有订阅节假日安排"), std::string::npos);
    EXPECT_TRUE(schedule().KnowsYear(2028)) << "what the feed said stays";
}

TEST(RestDaysFeed, TheRefreshAsksWeeklyAndWhenTheYearHasNoSchedule) {
    // 2026 is shipped; 2027 has no schedule unless the feed brings it.
    struct Case {
        const char* what;
        const char* feed;
        const char* lastSuccess;
        const char* lastCheck;
        year_month_day today;
        bool asks;
    };
    // The week rule, as the dates trace it: 10 to 13 December is three days, so there is no
    // request, while 6 to 13 is seven days, which asks. On 1 January 2027 there is no schedule,
    // which asks after one day, unless the last check is already that day. A last check after
    // today, 20 against 13, also asks.
    const Case cases[] = {
        {"no feed", "", "", "", 2026y / December / 13, false},
        {"never asked", "http://127.0.0.1:9/feed", "", "", 2026y / December / 13, true},
        {"asked three days ago", "http://127.0.0.1:9/feed", "2026-12-10 00:00:05",
         "2026-12-10 00:00:05", 2026y / December / 13, false},
        {"asked a week ago", "http://127.0.0.1:9/feed", "2026-12-06 00:00:05",
         "2026-12-06 00:00:05", 2026y / December / 13, true},
        {"a new year without schedule", "http://127.0.0.1:9/feed", "2026-12-31 00:00:05",
         "2026-12-31 00:00:05", 2027y / January / 1, true},
        {"and tried today already", "http://127.0.0.1:9/feed", "2026-12-31 00:00:05",
         "2027-01-01 00:00:05", 2027y / January / 1, false},
        {"a clock set back", "http://127.0.0.1:9/feed", "2026-12-20 00:00:05",
         "2026-12-20 00:00:05", 2026y / December / 13, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, so no settings carry over from the case before.
        TempFolder folder;
        const SettingsStore settings(folder / "config.ini");
        ASSERT_TRUE(settings.WriteIniValues({{settings::kFeed, c.feed},
                                             {settings::kFeedLastSuccess, c.lastSuccess},
                                             {settings::kFeedLastCheck, c.lastCheck}}));
        int asked = 0;
        const auto standIn = [&asked](const FeedRequest&) -> Result<FeedAnswer> {
            ++asked;
            FeedAnswer answer;
            answer.notModified = true;
            return answer;
        };
        const auto update = UpdateRestDaysFeedIfDue(settings, At(c.today), standIn);
        // An update result exists exactly when the refresh was due. The counter shows the fetch
        // ran once then and never otherwise.
        EXPECT_EQ(update.has_value(), c.asks);
        EXPECT_EQ(asked, c.asks ? 1 : 0);
    }
}
