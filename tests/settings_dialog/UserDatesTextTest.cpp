// Line edits of dates.txt: the line asked for changes, every other byte of
// the file stays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/settings_dialog/UserDatesText.h"
#include "engine/UserDates.h"

namespace {

const std::string kBom = "\xEF\xBB\xBF";

TEST(UserDatesText, LineOfCountsAsTheReaderDoes) {
    // The reader counts lines after a byte-order mark and without CR; the
    // numbers it gives must find the same lines here.
    const std::string text = kBom + "# 注释\r\n05-20 生日\r\n\r\n坏行\r\n农历08-30 妈妈生日";
    const UserDateList parsed = ParseUserDates(text);
    ASSERT_EQ(parsed.dates.size(), 2u);
    EXPECT_EQ(LineOf(text, parsed.dates[0].line), "05-20 生日");
    EXPECT_EQ(LineOf(text, parsed.dates[1].line), "农历08-30 妈妈生日");
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_EQ(LineOf(text, parsed.problems[0].line), "坏行");
    EXPECT_EQ(LineOf(text, 1), "# 注释");
    EXPECT_EQ(LineOf(text, 6), std::nullopt);
    EXPECT_EQ(LineOf("", 1), std::nullopt);
}

TEST(UserDatesText, AddedLineFollowsTheFilesLineEnds) {
    const struct {
        const char* name;
        std::string text;
        std::string added;
    } cases[] = {
        {"no file yet", "", "05-20 生日\n"},
        {"LF", "# 我的日子\n", "# 我的日子\n05-20 生日\n"},
        {"CRLF", "# 我的日子\r\n", "# 我的日子\r\n05-20 生日\r\n"},
        {"last line without an end", "01-01 元旦\n坏行", "01-01 元旦\n坏行\n05-20 生日\n"},
        {"byte-order mark kept", kBom + "01-01 a\n", kBom + "01-01 a\n05-20 生日\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithLineAdded(c.text, "05-20 生日"), c.added) << c.name;
    }
}

TEST(UserDatesText, RemovedLineIsFoundByNumberThenByText) {
    const std::string text = "05-20 a\n坏行 # 留着\n05-20 a\r\n06-01 b";
    const struct {
        const char* name;
        std::size_t number;
        std::string expected;
        std::optional<std::string> result;
    } cases[] = {
        {"by its number", 3, "05-20 a", "05-20 a\n坏行 # 留着\n06-01 b"},
        {"the first of two equal lines", 1, "05-20 a", "坏行 # 留着\n05-20 a\r\n06-01 b"},
        {"moved since it was read", 4, "05-20 a", "坏行 # 留着\n05-20 a\r\n06-01 b"},
        {"last line without an end", 4, "06-01 b", "05-20 a\n坏行 # 留着\n05-20 a\r\n"},
        {"gone", 2, "07-07 c", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithLineRemoved(text, c.number, c.expected), c.result) << c.name;
    }
    // The mark in front of the first line stays when that line goes.
    EXPECT_EQ(WithLineRemoved(kBom + "05-20 a\n06-01 b\n", 1, "05-20 a"), kBom + "06-01 b\n");
}

TEST(UserDatesText, ReadRefusesWhatTheReaderWouldNotTake) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("orvanel-dates-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string failure;

    // No file: nothing yet, and nothing wrong.
    EXPECT_EQ(ReadUserDatesText(folder / "dates.txt", failure), std::string());
    EXPECT_EQ(failure, "");

    // A folder in its place.
    std::filesystem::create_directories(folder / "folder.txt");
    EXPECT_EQ(ReadUserDatesText(folder / "folder.txt", failure), std::nullopt);
    EXPECT_NE(failure.find("folder.txt"), std::string::npos) << failure;

    // One byte over the limit.
    {
        std::ofstream large(folder / "large.txt", std::ios::binary);
        large << std::string(kUserDatesMaxBytes + 1, '#');
    }
    failure.clear();
    EXPECT_EQ(ReadUserDatesText(folder / "large.txt", failure), std::nullopt);
    EXPECT_NE(failure.find("1 MB"), std::string::npos) << failure;

    // At the limit: read whole.
    std::filesystem::resize_file(folder / "large.txt", kUserDatesMaxBytes);
    failure.clear();
    const auto whole = ReadUserDatesText(folder / "large.txt", failure);
    ASSERT_TRUE(whole.has_value()) << failure;
    EXPECT_EQ(whole->size(), kUserDatesMaxBytes);
    std::filesystem::remove_all(folder);
}

} // namespace
