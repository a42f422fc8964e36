#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "engine/DateServices.h"
#include "engine/RestDayImport.h"
#include "platform/FeedFetch.h"
#include "platform/Result.h"
#include "settings/SettingsStore.h"

// The holiday feed the user may subscribe to, off unless asked for: an
// address ("[restdays] feed", http or https) that publishes the official
// days off and make-up workdays, in iCalendar or in the program's own line
// format. Next year's schedule then arrives by itself when it is announced.
//
// What the feed said last is kept in its own file beside config.ini
// (RestDaysFeedFile), apart from the user's rest-days.txt, whose lines
// always win; the shipped years stay the announcement's. An update that
// fails keeps what was there. Each update records when it ran and how it
// went ("[restdays] lastcheck", "lastresult"), and a successful one when
// it succeeded ("[restdays] lastsuccess"); `orvanel-cli auto-update status`
// and the settings dialog show that.
//
// The settings dialog's page needs only: RestDaysFeedUrl and
// SetRestDaysFeedUrl for the address, UpdateRestDaysFeed for 立即更新, and
// RestDaysFeedLastResult for the last result (its text, in Chinese).

// How the feed is fetched: FetchFeed, or a stand-in in the tests.
using FeedFetcher = std::function<Result<FeedAnswer>(const FeedRequest&)>;

// What an update that worked did, for the user: one line, and the days or
// events of the answer that were left out, each with its line in the
// answer and the reason.
struct FeedUpdated {
    QString summary;
    std::vector<RestDayImportProblem> problems;
};

// The address subscribed to, "" for none.
QString RestDaysFeedUrl(const SettingsSnapshot& settings);

// Subscribes to `url`, or to none for "". Refuses, with the reason, an
// address that is not http or https, and a settings file that does not take
// the write.
Result<> SetRestDaysFeedUrl(const SettingsStore& settings, const QString& url);

// The time and outcome of the last update, as the user reads it
// ("2026-12-13 21:00:05 已更新节假日安排：2027 年（共 35 天）"); "" when
// there was none.
QString RestDaysFeedLastResult(const SettingsSnapshot& settings);

// Fetches the feed now, merges its answer into the feed file (written
// atomically; left as it was on any failure) and records the outcome. The
// failure's message says why, in Chinese; with no feed subscribed that is
// the failure.
Result<FeedUpdated> UpdateRestDaysFeed(const SettingsStore& settings, const LocalDateTime& now,
                                       const FeedFetcher& fetch = FetchFeed);

// The daily refresh's update: only with a feed subscribed, and only when it
// is due: never updated, the last successful update a week ago or more, or
// the year of `now` (the month the wallpaper shows) without a known
// schedule and no try yet today. Nothing when none was due.
std::optional<Result<FeedUpdated>> UpdateRestDaysFeedIfDue(const SettingsStore& settings,
                                                           const LocalDateTime& now,
                                                           const FeedFetcher& fetch = FetchFeed);
