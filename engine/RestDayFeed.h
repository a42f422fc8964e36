#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RestDayImport.h"

// What a holiday feed the user subscribed to said last, kept in a file of
// its own beside the user's rest-days.txt, in the same line format
// (RestDays.h). The program writes it whole at each update; the user's
// file stays the user's, and its lines win over the feed's (RestDays::
// LoadFile reads the feed's beneath them).
//
// Its head, comment lines the reader skips, says where the lines came from
// and how to ask the server whether they changed:
//   # source: https://example.org/holidays.ics
//   # etag: "5f2a"
//   # last-modified: Tue, 01 Dec 2026 08:00:00 GMT

struct FeedFileHead {
    std::string source;
    std::string etag;
    std::string lastModified;
};

// The head of a feed file's text; empty fields for what it does not name.
FeedFileHead ReadFeedFileHead(std::string_view text);

struct FeedMerge {
    std::string text;         // the feed file's new text
    std::size_t written = 0;  // day lines in it
    std::vector<int> renewed; // years the answer gave, in order
    std::vector<int> kept;    // years of the old file the answer no longer names
    std::vector<RestDayImportProblem> problems; // days left out, incomplete years
};

// The feed file's new text from its old text and the days of the feed's
// answer. The days of each year the answer names replace all of that
// year's old lines; a year it no longer names keeps its lines (feeds drop
// the years gone by, and a feed that lost a year by mistake should not take
// it from the calendar). Years the program ships are left to the shipped
// schedule, which is the announcement's. A day the answer names twice is
// left out and reported, as for an import; so is each year the answer gives
// without its 春节 and 国庆节 breaks (RestDays::KnowsYear), whose lines are
// kept all the same.
FeedMerge MergeFeedRestDays(const std::vector<ImportedRestDay>& days, std::string_view oldText,
                            const FeedFileHead& head);
