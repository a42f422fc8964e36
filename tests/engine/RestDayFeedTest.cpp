// The holiday feed's file: its head, and each answer merged into it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/RestDayFeed.h"
#include "engine/RestDays.h"

using namespace std::chrono;
using Kind = RestDays::Kind;

namespace {

ImportedRestDay Day(year_month_day day, Kind kind, const char* name, std::size_t line) {
    return {sys_days{day}, kind, name, line};
}

// The 2027 breaks the tests' feed carries: 春节 from 02-06, 国庆节 from 10-01.
std::vector<ImportedRestDay> Feed2027(std::size_t firstLine) {
    return {Day(2027y / February / 6, Kind::Rest, "春节", firstLine),
            Day(2027y / February / 7, Kind::Rest, "春节", firstLine),
            Day(2027y / February / 20, Kind::Workday, "春节", firstLine + 1),
            Day(2027y / October / 1, Kind::Rest, "国庆节", firstLine + 2)};
}

} // namespace

TEST(RestDayFeed, TheHeadReadsBackAsWritten) {
    const FeedMerge merge =
        MergeFeedRestDays(Feed2027(3), "", {"https://example.org/a.ics", "\"5f\"", "Tue, 01 Dec"});
    const FeedFileHead head = ReadFeedFileHead(merge.text);
    EXPECT_EQ(head.source, "https://example.org/a.ics");
    EXPECT_EQ(head.etag, "\"5f\"");
    EXPECT_EQ(head.lastModified, "Tue, 01 Dec");
    // A line break in a value cannot start a line of days.
    const FeedMerge odd = MergeFeedRestDays({}, "", {"x\n2027-01-01\t休\t假", "", ""});
    EXPECT_EQ(RestDays::Load({}, odd.text).Find(2027y / January / 1).kind, Kind::Ordinary);
    EXPECT_EQ(ReadFeedFileHead("").source, "");
}

TEST(RestDayFeed, AnAnswerRenewsItsYearsAndKeepsTheYearsItDropped) {
    // First answer: 2027 and one day of 2028; the shipped 2026 is left to
    // the shipped schedule.
    std::vector<ImportedRestDay> first = Feed2027(1);
    first.push_back(Day(2028y / January / 1, Kind::Rest, "元旦", 9));
    first.push_back(Day(2026y / October / 7, Kind::Workday, "错的", 10));
    const FeedMerge one = MergeFeedRestDays(first, "", {"u", "", ""});
    EXPECT_EQ(one.renewed, (std::vector<int>{2027, 2028}));
    EXPECT_TRUE(one.kept.empty());
    EXPECT_EQ(one.written, 5U);
    // 2028 has no breaks yet: named as incomplete, kept all the same.
    ASSERT_EQ(one.problems.size(), 1U);
    EXPECT_EQ(one.problems[0].line, 9U);
    EXPECT_NE(one.problems[0].reason.find("2028 年的放假安排不完整"), std::string::npos);
    const RestDays read = RestDays::Load({}, one.text);
    EXPECT_TRUE(read.KnowsYear(2027));
    EXPECT_EQ(read.Find(2027y / February / 20).kind, Kind::Workday);
    EXPECT_EQ(read.Find(2026y / October / 7).kind, Kind::Rest) << "the shipped day stays";

    // The next answer drops 2027 and gives 2028 anew: 2027 stays as it was,
    // 2028 is exactly the new answer.
    const std::vector<ImportedRestDay> second = {
        Day(2028y / January / 2, Kind::Rest, "元旦", 4),
        Day(2028y / January / 26, Kind::Rest, "春节", 5),
        Day(2028y / October / 1, Kind::Rest, "国庆节", 6)};
    const FeedMerge two = MergeFeedRestDays(second, one.text, {"u", "", ""});
    EXPECT_EQ(two.renewed, std::vector<int>{2028});
    EXPECT_EQ(two.kept, std::vector<int>{2027});
    EXPECT_TRUE(two.problems.empty());
    const RestDays after = RestDays::Load({}, two.text);
    EXPECT_TRUE(after.KnowsYear(2027));
    EXPECT_EQ(after.Find(2027y / February / 6).kind, Kind::Rest);
    EXPECT_EQ(after.Find(2028y / January / 1).kind, Kind::Ordinary);
    EXPECT_EQ(after.Find(2028y / January / 2).kind, Kind::Rest);
    EXPECT_TRUE(after.KnowsYear(2028));
}

TEST(RestDayFeed, ADayNamedTwiceIsLeftOut) {
    std::vector<ImportedRestDay> days = Feed2027(1);
    days.push_back(Day(2027y / February / 7, Kind::Workday, "春节", 8));
    const FeedMerge merge = MergeFeedRestDays(days, "", {"u", "", ""});
    const RestDays read = RestDays::Load({}, merge.text);
    EXPECT_EQ(read.Find(2027y / February / 7).kind, Kind::Ordinary);
    ASSERT_EQ(merge.problems.size(), 1U);
    EXPECT_NE(merge.problems[0].reason.find("2027-02-07"), std::string::npos);
}
