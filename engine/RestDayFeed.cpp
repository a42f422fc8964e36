/*
 * Reads the three-line head of a feed file and writes the feed file's new text from its old text
 * and a feed answer. ReadFeedFileHead and MergeFeedRestDays split text with the same ForEachLine
 * and agree on the same three keys, so a head written here is read back by the next update. The
 * merge groups the old file's day lines by year and replaces the lines of every year the answer
 * names that the program does not ship. It then loads the result as a feed to report years still
 * lacking their two great breaks.
 */
#include "engine/RestDayFeed.h"

#include <map>
#include <set>

#include "base/ChronoParts.h"
#include "engine/RestDays.h"

using namespace std::chrono;

namespace {

constexpr std::string_view kHeadComment =
    "# 节假日安排订阅的内容，由 Orvanel 在每次更新时整个重写。\n"
    "# 自己的安排请写在同一文件夹的 rest-days.txt 中：那里的行优先于这里。\n";
constexpr std::string_view kSourceKey = "# source: ";
constexpr std::string_view kEtagKey = "# etag: ";
constexpr std::string_view kLastModifiedKey = "# last-modified: ";

// A head value on one line, whatever it came with.
std::string OneLine(std::string_view value) {
    std::string line;
    for (const char c : value) {
        // A line end inside a value would start a line of its own, which the next read could take
        // as another key or as a day line.
        line += c == '\n' || c == '\r' ? ' ' : c;
    }
    return line;
}

// Calls visit(line) for each line of text, without its line end.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // With no '\n' left, end is npos: the substring is the whole remainder and all of it is
        // removed. A last line without a line end is still visited, and a trailing "\n" yields no
        // extra empty line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        visit(line);
    }
}

} // namespace

FeedFileHead ReadFeedFileHead(std::string_view text) {
    FeedFileHead head;
    ForEachLine(text, [&head](std::string_view line) {
        for (const auto& [key, field] : {std::pair{kSourceKey, &head.source},
                                         std::pair{kEtagKey, &head.etag},
                                         std::pair{kLastModifiedKey, &head.lastModified}}) {
            // Each key ends in a space, so "# etag:" with nothing after it matches no key. If a
            // key appears on several lines, the last one wins.
            if (line.starts_with(key)) {
                *field = std::string(line.substr(key.size()));
            }
        }
    });
    return head;
}

FeedMerge MergeFeedRestDays(const std::vector<ImportedRestDay>& days, std::string_view oldText,
                            const FeedFileHead& head) {
    FeedMerge merge;
    // Dates the answer names twice are already absent from byDay and reported in merge.problems.
    const auto byDay = DaysByDate(days, merge.problems);

    // The new file's lines by year: the old file's, then each year the
    // answer names made anew from it.
    std::map<int, std::vector<RestDays::Line>> years;
    ForEachLine(oldText, [&years](std::string_view line) {
        if (!RestDays::IsEmptyLine(line)) {
            // Comment lines, including the old head, and lines that do not parse are dropped; the
            // head is written afresh below.
            if (std::optional<RestDays::Line> read = RestDays::ParseLine(line)) {
                years[YearOf(year_month_day{read->day})].push_back(std::move(*read));
            }
        }
    });
    // Built with no feed or user text, so KnowsYear here answers for the shipped years only. It is
    // constructed once, on the first call.
    static const RestDays shipped;
    std::set<int> renewed;
    for (const auto& [day, imported] : byDay) {
        const int y = YearOf(year_month_day{day});
        // The answer's days for a shipped year are not written, while the old lines of that year,
        // if any, stay in years and are written back.
        if (shipped.KnowsYear(y)) {
            continue;
        }
        // The first day of a year clears its old lines once; because byDay is in date order, each
        // renewed year's lines come out sorted.
        if (renewed.insert(y).second) {
            years[y].clear();
        }
        years[y].push_back({day, imported->kind, imported->name});
    }

    merge.text = std::string(kHeadComment);
    merge.text += std::string(kSourceKey) + OneLine(head.source) + '\n';
    merge.text += std::string(kEtagKey) + OneLine(head.etag) + '\n';
    merge.text += std::string(kLastModifiedKey) + OneLine(head.lastModified) + '\n';
    // std::map runs in ascending year order, so renewed and kept are ascending, and each year goes
    // into exactly one of them.
    for (const auto& [y, lines] : years) {
        (renewed.contains(y) ? merge.renewed : merge.kept).push_back(y);
        for (const RestDays::Line& line : lines) {
            merge.text += RestDays::FormatLine(line) + '\n';
            ++merge.written;
        }
    }
    // The new text is passed as the feed and the user text is empty, so the check sees the shipped
    // schedule plus this feed only.
    ReportIncompleteYears(RestDays::Load({}, merge.text), byDay, merge.problems);
    return merge;
}
