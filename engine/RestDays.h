#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The official days off (休) and make-up workdays (班) of mainland China, as
// the State Council announces them each year. The schedule that ships with
// the program is built into it (engine/data/rest-days.txt); a user file of
// the same format can add later years or correct single days, and a feed
// file (what a holiday feed the user subscribed to last said, in the same
// format) adds later years beneath the user's lines.
//
// The format, one day a line:
//   YYYY-MM-DD  mark  name
// separated by blanks or tabs. The mark is 休 (a day off), 班 (a make-up
// workday), or 无 or - (none: the day is an ordinary day after all, which
// cancels a shipped entry). The name, the rest of the line, may hold blanks
// and may be left out; it is UTF-8 text without NUL. Blank lines and lines
// starting with # are skipped, as are CRLF line ends and a UTF-8 byte-order
// mark. A line that does not fit is skipped and counted, so the caller can
// warn about it. Within a file a later line for the same date wins; a feed
// line replaces the shipped entry for its date, and a user line either.
//
// Building one reads the whole list; build it once and keep it. Lookups are a
// binary search over the listed days.
class RestDays {
public:
    enum class Kind : std::uint8_t {
        Ordinary, // an ordinary working day or weekend
        Rest,     // 休
        Workday,  // 班
    };

    struct Day {
        Kind kind = Kind::Ordinary;
        // The holiday's name ("" for an ordinary day), valid as long as the
        // RestDays it came from.
        std::string_view name;
    };

    // What reading a file's lines found amiss.
    struct ParseReport {
        std::size_t skippedLines = 0;
        std::size_t firstSkippedLine = 0; // counted from 1; 0 when none was skipped
        // Of the skipped lines, those holding a NUL or bytes that are not
        // UTF-8: how many, and the numbers of the first few.
        std::size_t badTextLines = 0;
        std::vector<std::size_t> firstBadTextLines;
    };
    static constexpr std::size_t kListedBadTextLines = 5;

    // The largest user file that is read, as for config.ini: a list of
    // official days is a few kilobytes, and a larger file is no such list.
    static constexpr std::uintmax_t kMaxUserFileBytes = 1024 * 1024;

    // One line of the format, read.
    struct Line {
        std::chrono::sys_days day{};
        Kind kind = Kind::Ordinary;
        std::string name; // "" for an ordinary day
    };

    // Whether a line without its line end holds no day: blank or a comment.
    static bool IsEmptyLine(std::string_view line);
    // A line without its line end that is not empty; nothing when it does
    // not fit the format.
    static std::optional<Line> ParseLine(std::string_view line);
    // The line for a day, without its line end: "2027-02-06\t班\t春节", or
    // "2027-02-06\t无" for an ordinary day. ParseLine reads it back.
    static std::string FormatLine(const Line& line);

    // The shipped schedule alone.
    RestDays();

    // The shipped schedule with the lines of a feed file and then of a user
    // file over it.
    static RestDays Load(std::string_view userFileText, std::string_view feedText = {});

    // The same with the files at `userFile` and `feedFile` (none when
    // empty). A file that does not exist adds nothing. One that cannot be
    // used (not a file, unreadable, larger than kMaxUserFileBytes) adds
    // nothing either: the rest stays in force, and UserFileWarning() says
    // why.
    static RestDays LoadFile(const std::filesystem::path& userFile,
                             const std::filesystem::path& feedFile = {});

    Day Find(std::chrono::sys_days day) const;
    Day Find(std::chrono::year_month_day day) const { return Find(std::chrono::sys_days{day}); }

    // Whether the schedule of the year is known: the shipped list has it, or
    // the feed and user files together give it its two great breaks, a day
    // off on the lunar new year's day (春节) and on 10-01 (国庆节). A year of
    // which only some lines came (an import that lost its events, a
    // company's own days) is no schedule. In an unknown year every day reads
    // as ordinary, which says nothing about the holidays it will have.
    bool KnowsYear(int year) const;

    // The years the feed or user file has lines for that are not known for
    // want of those two breaks, in order.
    const std::vector<int>& IncompleteYears() const { return incompleteYears_; }

    const ParseReport& ShippedReport() const { return shippedReport_; }
    const ParseReport& UserFileReport() const { return userReport_; }

    // For LoadFile: what the user should hear about the files, in Chinese
    // and naming each, a line for each: why one was not used, or which of
    // its lines were skipped. "" when they were read whole or are not there.
    const std::string& UserFileWarning() const { return userWarning_; }

    // The shipped file's bytes, built into the program.
    static std::string_view ShippedText();

    // The bytes of a schedule file of at most kMaxUserFileBytes, or why it
    // cannot be used (not a file, unreadable, too large), in Chinese and
    // naming it. A file that is not there reads as empty, without a problem.
    // A FIFO or a device in its place is never read in earnest.
    struct FileText {
        std::string text;
        std::string problem;
    };
    static FileText ReadFileText(const std::filesystem::path& file);

private:
    struct Entry {
        std::int32_t day = 0; // days since 1970-01-01
        Kind kind = Kind::Ordinary;
        std::string name;
    };

    RestDays(std::string_view feedText, std::string_view userFileText);

    std::vector<Entry> entries_;  // sorted by day, no Ordinary entries
    std::vector<int> knownYears_; // sorted, unique
    std::vector<int> incompleteYears_;
    ParseReport shippedReport_;
    ParseReport feedReport_;
    ParseReport userReport_;
    std::string userWarning_;
};
