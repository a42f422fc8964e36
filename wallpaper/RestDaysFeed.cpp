#include "wallpaper/RestDaysFeed.h"

#include <QStringList>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/AtomicWrite.h"
#include "base/ChronoParts.h"
#include "engine/RestDayFeed.h"
#include "engine/RestDays.h"
#include "platform/QtText.h"
#include "wallpaper/CalendarSettings.h"
#include "wallpaper/StoredWallpaper.h"

using namespace Qt::StringLiterals;
using namespace std::chrono;

namespace {

// A schedule is announced once a year; a weekly look finds it soon enough
// without troubling the server.
constexpr days kUpdateInterval{7};

// The year list of a summary: "2027、2028".
QString YearList(const std::vector<int>& years) {
    QStringList names;
    for (const int y : years) {
        names.append(QString::number(y));
    }
    return names.join(u"、"_s);
}

// The feed file as it is, or "" when it is not there or cannot be used (an
// update then writes it anew).
std::string ReadFeedFile(const std::filesystem::path& file) {
    RestDays::FileText read = RestDays::ReadFileText(file);
    return read.problem.empty() ? std::move(read.text) : std::string();
}

QString Summary(const FeedMerge& merge) {
    if (merge.renewed.empty()) {
        return u"订阅里没有程序尚未内置的年份，节假日安排没有变化"_s;
    }
    QString text = u"已更新节假日安排：%1 年"_s.arg(YearList(merge.renewed));
    if (!merge.kept.empty()) {
        text += u"；订阅里已没有的 %1 年保留原样"_s.arg(YearList(merge.kept));
    }
    return text;
}

// Merges the answer into the feed file and writes it.
Result<FeedUpdated> Store(const std::filesystem::path& file, const FeedAnswer& answer,
                          const QString& source) {
    const std::string body = answer.body.toStdString();
    const RestDayImport imported = ParseRestDaySource(body);
    if (answer.html || imported.days.empty()) {
        return Result<FeedUpdated>::Failure(
            answer.html ? u"回答是一个网页，不是节假日安排（网址不对，或网络要求先登录）"_s
                        : u"回答里没有可用的放假安排"_s);
    }
    const FeedMerge merge = MergeFeedRestDays(
        imported.days, ReadFeedFile(file),
        {Utf8(source), answer.etag.toStdString(), answer.lastModified.toStdString()});
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (const WriteOutcome written = WriteAtomically(file, merge.text); !written) {
        return Result<FeedUpdated>::Failure(QtText(WriteFailureText(written, file.string())));
    }
    FeedUpdated updated{Summary(merge), imported.problems};
    updated.problems.insert(updated.problems.end(), merge.problems.begin(), merge.problems.end());
    return updated;
}

void Record(const SettingsStore& settings, const LocalDateTime& now, const QString& result,
            bool succeeded) {
    const std::string time = Utf8(RefreshTimeText(now));
    const std::string text = Utf8(RefreshTimeText(now) + u' ' + result);
    if (succeeded) {
        settings.WriteIniValues({{settings::kFeedLastCheck, time},
                                 {settings::kFeedLastSuccess, time},
                                 {settings::kFeedLastResult, text}});
    } else {
        settings.WriteIniValues(
            {{settings::kFeedLastCheck, time}, {settings::kFeedLastResult, text}});
    }
}

// The date of a time text "YYYY-MM-DD HH:MM:SS"; nothing when it is none.
std::optional<sys_days> DateOf(const std::string& text) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    if (std::sscanf(text.c_str(), "%4d-%2u-%2u", &y, &m, &d) != 3) {
        return std::nullopt;
    }
    const year_month_day date{year{y}, month{m}, day{d}};
    return date.ok() ? std::optional<sys_days>(date) : std::nullopt;
}

} // namespace

QString RestDaysFeedUrl(const SettingsSnapshot& settings) {
    return QtText(settings.Value(settings::kFeed)).trimmed();
}

Result<> SetRestDaysFeedUrl(const SettingsStore& settings, const QString& url) {
    QString stored;
    if (!url.trimmed().isEmpty()) {
        const Result<QUrl> parsed = ParseFeedUrl(url);
        if (!parsed) {
            return Result<>::Failure(parsed.error());
        }
        stored = parsed->toString();
    }
    if (!settings.WriteIniValue(settings::kFeed.section, settings::kFeed.key, Utf8(stored))) {
        const std::string problem = settings.WriteProblem();
        return Result<>::Failure(problem.empty() ? u"无法保存节假日安排订阅的网址"_s
                                                 : QtText(problem));
    }
    return Result<>::Success();
}

QString RestDaysFeedLastResult(const SettingsSnapshot& settings) {
    return QtText(settings.Value(settings::kFeedLastResult));
}

Result<FeedUpdated> UpdateRestDaysFeed(const SettingsStore& settings, const LocalDateTime& now,
                                       const FeedFetcher& fetch) {
    const QString address = RestDaysFeedUrl(settings.Read());
    if (address.isEmpty()) {
        return Result<FeedUpdated>::Failure(
            u"没有订阅节假日安排：请先在设置中填写订阅网址（config.ini 中 [restdays] 的 feed）"_s);
    }
    const auto failed = [&](const QString& why) {
        const QString text = u"更新节假日安排失败：%1；原有的安排保持不变"_s.arg(why);
        Record(settings, now, text, false);
        return Result<FeedUpdated>::Failure(text);
    };
    const Result<QUrl> url = ParseFeedUrl(address);
    if (!url) {
        return failed(url.error());
    }
    const std::filesystem::path file = RestDaysFeedFile(settings.path());
    FeedRequest request;
    request.url = *url;
    // The validators belong to the address they came from.
    const FeedFileHead head = ReadFeedFileHead(ReadFeedFile(file));
    if (QtText(head.source) == url->toString()) {
        request.etag = QByteArray::fromStdString(head.etag);
        request.lastModified = QByteArray::fromStdString(head.lastModified);
    }
    const Result<FeedAnswer> answer = fetch(request);
    if (!answer) {
        return failed(answer.error());
    }
    if (answer->notModified) {
        Record(settings, now, u"节假日安排没有变化"_s, true);
        return FeedUpdated{u"节假日安排没有变化"_s, {}};
    }
    Result<FeedUpdated> stored = Store(file, *answer, url->toString());
    if (!stored) {
        return failed(stored.error());
    }
    Record(settings, now, stored->summary, true);
    return stored;
}

std::optional<Result<FeedUpdated>> UpdateRestDaysFeedIfDue(const SettingsStore& settings,
                                                           const LocalDateTime& now,
                                                           const FeedFetcher& fetch) {
    const SettingsSnapshot stored = settings.Read();
    if (RestDaysFeedUrl(stored).isEmpty()) {
        return std::nullopt;
    }
    const sys_days today{now.date};
    const std::optional<sys_days> succeeded = DateOf(stored.Value(settings::kFeedLastSuccess));
    const std::optional<sys_days> tried = DateOf(stored.Value(settings::kFeedLastCheck));
    // A clock set back makes the last update lie ahead: that is due too.
    const bool weekly = !succeeded || today - *succeeded >= kUpdateInterval || *succeeded > today;
    const bool missing = !UserRestDays(RestDaysFile(settings.path()))->KnowsYear(YearOf(now.date)) &&
                         (!tried || *tried != today);
    if (!weekly && !missing) {
        return std::nullopt;
    }
    return UpdateRestDaysFeed(settings, now, fetch);
}
