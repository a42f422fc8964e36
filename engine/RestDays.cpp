/*
 * Reads and writes the rest-day line format and builds the schedule from three layers parsed in
 * order: the shipped text, the feed text and the user text. A later line for a date replaces an
 * earlier one, so the user's lines win. The constructor keeps the merged non-ordinary days in
 * entries_, sorted by day number for Find's binary search. Every shipped year is known; a year
 * named only by the files is known only if its lunar new year's day and October 1 are both rest
 * days in the merged result. ReadFileText and LoadFile turn file problems and skipped lines into
 * one warning text.
 */
#include "engine/RestDays.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>

#include "base/AtomicWrite.h"
#include "base/Utf8.h"
#include "engine/LunarConversion.h"
#include "engine/YearName.h"

using namespace std::chrono;

namespace {

constexpr std::string_view kRestMark = "休";
constexpr std::string_view kWorkdayMark = "班";
constexpr std::string_view kNoneMark = "无";
// Accepted on reading as a plain-ASCII 无; FormatLine always writes 无.
constexpr std::string_view kNoneMarkAscii = "-";
// The UTF-8 byte order mark, stripped by ParseInto only at the very start of a text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What the user hears about their file; each names it.
constexpr std::string_view kFileOpen = "节假日安排文件“";
constexpr std::string_view kFileClose = "”";
constexpr std::string_view kCannotRead = "无法读取";
constexpr std::string_view kNotAFile = "不是普通文件（是";
constexpr std::string_view kNotAFileClose = "）";
constexpr std::string_view kTooLarge = "超过 1 MB，不是节假日安排";
constexpr std::string_view kShippedOnly = "；程序不读取它，现在只用内置的节假日安排。";
constexpr std::string_view kHas = "有 ";
constexpr std::string_view kSkippedLines = " 行无法识别，已跳过（第一处在第 ";
constexpr std::string_view kLineClose = " 行）";
constexpr std::string_view kBadTextLines = "；其中第 ";
constexpr std::string_view kLineSeparator = "、";
constexpr std::string_view kAndMore = " 等";
constexpr std::string_view kBadTextClose = " 行含有 NUL 或不是 UTF-8 的文字";

bool IsBlank(char c) {
    // '\r' counts as blank, so Trim and TakeWord shed the CR of a CRLF line end; '\n' never
    // reaches here because lines are split on it first.
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// The leading run of non-blank characters of s, taken off s.
std::string_view TakeWord(std::string_view& s) {
    std::size_t end = 0;
    while (end < s.size() && !IsBlank(s[end])) {
        ++end;
    }
    const std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    return word;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "YYYY-MM-DD" exactly, and a real date.
bool ParseDate(std::string_view s, sys_days& day) {
    // Only the exact 10-byte form with dashes at positions 4 and 7 passes; "2024-1-01" is refused.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') {
        return false;
    }
    int fields[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f) {
        for (std::size_t i = starts[f]; i < starts[f] + lengths[f]; ++i) {
            if (!IsDigit(s[i])) {
                return false;
            }
            fields[f] = fields[f] * 10 + (s[i] - '0');
        }
    }
    // Four digits fit an int easily. ymd.ok() refuses month 13 or a day such as 2023-02-29,
    // because 2023 is not a leap year.
    const year_month_day ymd{year{fields[0]}, month{static_cast<unsigned>(fields[1])},
                             std::chrono::day{static_cast<unsigned>(fields[2])}};
    if (!ymd.ok()) {
        return false;
    }
    day = sys_days{ymd};
    return true;
}

// Reads the lines of a file into `days` (a later line for a date replaces an
// earlier one) and the years they fall in into `years`.
RestDays::ParseReport ParseInto(std::string_view text, std::map<sys_days, RestDays::Line>& days,
                                std::vector<int>& years) {
    RestDays::ParseReport report;
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    // Line numbers count from 1 and include blank and comment lines, so they match what an editor
    // shows.
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        if (RestDays::IsEmptyLine(raw)) {
            continue;
        }
        std::optional<RestDays::Line> line = RestDays::ParseLine(raw);
        if (!line) {
            // Post-increment: the line number is recorded only when the count was still 0, that
            // is, for the first skipped line.
            if (report.skippedLines++ == 0) {
                report.firstSkippedLine = number;
            }
            if (raw.find('\0') != std::string_view::npos || !IsValidUtf8(raw)) {
                // Only the first kListedBadTextLines numbers are kept; the count goes on, and that
                // tells SkippedLinesWarning whether to add 等.
                if (report.badTextLines++ < RestDays::kListedBadTextLines) {
                    report.firstBadTextLines.push_back(number);
                }
            }
            continue;
        }
        // A 无 line counts its year too, so such a year may end up in incompleteYears_.
        years.push_back(static_cast<int>(year_month_day{line->day}.year()));
        // insert_or_assign lets the last layer win, so the order of the constructor's ParseInto
        // calls decides precedence.
        days.insert_or_assign(line->day, std::move(*line));
    }
    return report;
}

} // namespace

bool RestDays::IsEmptyLine(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    // Only a '#' as the first non-blank character makes a comment. In "2024-01-01 休 # x" the name
    // becomes "# x".
    return trimmed.empty() || trimmed.front() == '#';
}

std::optional<RestDays::Line> RestDays::ParseLine(std::string_view text) {
    std::string_view rest = Trim(text);
    Line line;
    // TakeWord stops at a blank, so a bare date leaves rest empty and is refused, as is a date
    // glued to other text.
    if (!ParseDate(TakeWord(rest), line.day) || rest.empty()) {
        return std::nullopt;
    }
    rest = Trim(rest);
    // The name is drawn and printed as text: a NUL would cut it short for
    // every C-string reader, and bytes that are not UTF-8 cannot be drawn.
    if (rest.find('\0') != std::string_view::npos || !IsValidUtf8(rest)) {
        return std::nullopt;
    }
    // The mark must be a whole word: "休息" matches none and the line is refused.
    const std::string_view mark = TakeWord(rest);
    if (mark == kRestMark) {
        line.kind = Kind::Rest;
    } else if (mark == kWorkdayMark) {
        line.kind = Kind::Workday;
    } else if (mark == kNoneMark || mark == kNoneMarkAscii) {
        line.kind = Kind::Ordinary;
    } else {
        return std::nullopt;
    }
    // Whatever follows 无 or - is dropped, so an ordinary day never carries a name.
    if (line.kind != Kind::Ordinary) {
        line.name = std::string(Trim(rest));
    }
    return line;
}

std::string RestDays::FormatLine(const Line& line) {
    // Tabs separate the fields, and ParseLine treats a tab as blank, so FormatLine's output parses
    // back to the same Line.
    std::string text = lunar::IsoDateText(year_month_day{line.day});
    text += '\t';
    switch (line.kind) {
    case Kind::Rest:
        text += kRestMark;
        break;
    case Kind::Workday:
        text += kWorkdayMark;
        break;
    case Kind::Ordinary:
        text += kNoneMark;
        // An ordinary line is written without its name.
        return text;
    }
    if (!line.name.empty()) {
        text += '\t';
        text += line.name;
    }
    return text;
}

// No feed and no user text: the shipped schedule alone.
RestDays::RestDays() : RestDays(std::string_view{}, std::string_view{}) {}

namespace {

void SortUnique(std::vector<int>& years) {
    std::sort(years.begin(), years.end());
    years.erase(std::unique(years.begin(), years.end()), years.end());
}

// The lunar new year's day of Gregorian year y, by the observatory's
// calendar (both tables give the same new year for every year they share);
// nothing for a year beyond it.
std::optional<sys_days> LunarNewYearsDay(int y) {
    // Outside the observatory table's years there is no new year's day, so such a file year always
    // counts as incomplete.
    if (y < lunar::kFirstYear || y > lunar::kObservatoryLastYear) {
        return std::nullopt;
    }
    const auto& starts = lunar::kYearTable<lunar::ObservatoryYearCodes>.starts;
    return lunar::kOffsetBase + days{starts[static_cast<std::size_t>(y - lunar::kFirstYear)]};
}

} // namespace

RestDays::RestDays(std::string_view feedText, std::string_view userFileText) {
    std::map<sys_days, Line> days;
    // Every shipped year goes straight into knownYears_ without the break check.
    shippedReport_ = ParseInto(ShippedText(), days, knownYears_);
    std::vector<int> fileYears;
    feedReport_ = ParseInto(feedText, days, fileYears);
    userReport_ = ParseInto(userFileText, days, fileYears);

    // reserve is an upper bound. A 无 line overwrote the date's map entry and is skipped here, so a
    // user 无 cancels a shipped or feed day.
    entries_.reserve(days.size());
    for (auto& [day, line] : days) {
        if (line.kind != Kind::Ordinary) {
            // The key is the day count since 1970-01-01. The map's date order leaves entries_
            // ascending, which Find's lower_bound needs.
            entries_.push_back({static_cast<std::int32_t>(day.time_since_epoch().count()),
                                line.kind, std::move(line.name)});
        }
    }

    SortUnique(knownYears_);
    SortUnique(fileYears);
    for (const int y : fileYears) {
        if (KnowsYear(y)) {
            continue;
        }
        const std::optional<sys_days> newYear = LunarNewYearsDay(y);
        // Find already sees the merged layers. For example, year 2030 is known only if its lunar
        // new year's day and 2030-10-01 are both 休 after the user's lines are applied.
        if (newYear && Find(*newYear).kind == Kind::Rest &&
            Find(year{y} / October / 1).kind == Kind::Rest) {
            knownYears_.push_back(y);
        } else {
            incompleteYears_.push_back(y);
        }
    }
    // Sorted again because years were appended above; KnowsYear's binary_search depends on this
    // order.
    SortUnique(knownYears_);
}

RestDays RestDays::Load(std::string_view userFileText, std::string_view feedText) {
    // Load takes the user text first, while the constructor takes the feed first.
    return RestDays(feedText, userFileText);
}

namespace {

std::string FileNamed(const std::filesystem::path& file) {
    std::string text(kFileOpen);
    text += file.string();
    text += kFileClose;
    return text;
}

} // namespace

// A FIFO or a device could block forever or never end: it is opened without
// waiting and refused as no file.
RestDays::FileText RestDays::ReadFileText(const std::filesystem::path& path) {
    FileText file;
    // Clears the text, since a read that fails partway may leave bytes already read.
    const auto cannotRead = [&](int error) {
        file.text.clear();
        file.problem = std::string(kCannotRead) + FileNamed(path) + "：" + FileErrorText(error) +
                       std::string(kShippedOnly);
    };
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // A missing file is not a problem: empty text and no message, and the shipped schedule is
        // used quietly.
        if (errno != ENOENT) {
            cannotRead(errno);
        }
        return file;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        file.problem = FileNamed(path) + std::string(kNotAFile) + FileKindText(st.st_mode) +
                       std::string(kNotAFileClose) + std::string(kShippedOnly);
        return file;
    }
    const auto tooLarge = [&] {
        file.text.clear();
        file.problem = FileNamed(path) + std::string(kTooLarge) + std::string(kShippedOnly);
    };
    // A file already too large by its size is refused before any byte is read.
    if (static_cast<std::uintmax_t>(st.st_size) > RestDays::kMaxUserFileBytes) {
        ::close(fd);
        tooLarge();
        return file;
    }
    // One byte more than the limit tells a file that grew while we read.
    file.text.resize(RestDays::kMaxUserFileBytes + 1);
    std::size_t filled = 0;
    while (filled < file.text.size()) {
        const ssize_t n = ::read(fd, file.text.data() + filled, file.text.size() - filled);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            cannotRead(error);
            return file;
        }
        // End of file: the file had at most kMaxUserFileBytes bytes.
        if (n == 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Having filled all kMaxUserFileBytes + 1 bytes means the file grew past the limit after
    // fstat.
    if (filled > RestDays::kMaxUserFileBytes) {
        tooLarge();
        return file;
    }
    // Shrinks the buffer to the bytes actually read.
    file.text.resize(filled);
    return file;
}

namespace {

// "…有 3 行无法识别，已跳过（第一处在第 5 行）；其中第 5、9 行含有 NUL 或不是
// UTF-8 的文字"; "" when every line was read.
std::string SkippedLinesWarning(const std::filesystem::path& file,
                                const RestDays::ParseReport& report) {
    if (report.skippedLines == 0) {
        return {};
    }
    std::string text = FileNamed(file) + std::string(kHas);
    text += std::to_string(report.skippedLines);
    text += kSkippedLines;
    text += std::to_string(report.firstSkippedLine);
    text += kLineClose;
    // Lists the recorded line numbers of the bad-text lines and adds 等 when more were counted than
    // listed.
    if (report.badTextLines > 0) {
        text += kBadTextLines;
        for (std::size_t i = 0; i < report.firstBadTextLines.size(); ++i) {
            if (i > 0) {
                text += kLineSeparator;
            }
            text += std::to_string(report.firstBadTextLines[i]);
        }
        if (report.badTextLines > report.firstBadTextLines.size()) {
            text += kAndMore;
        }
        text += kBadTextClose;
    }
    return text;
}

} // namespace

RestDays RestDays::LoadFile(const std::filesystem::path& userFile,
                            const std::filesystem::path& feedFile) {
    const FileText user = ReadFileText(userFile);
    // With no feed path, the feed is an empty FileText: no text, no problem and nothing to report.
    const FileText feed = feedFile.empty() ? FileText() : ReadFileText(feedFile);
    RestDays days(feed.text, user.text);
    const auto tell = [&days](const std::filesystem::path& path, const FileText& file,
                              const ParseReport& report) {
        // A read problem replaces the skipped-lines warning, since its text was cleared and
        // nothing in it was parsed.
        const std::string warning =
            file.problem.empty() ? SkippedLinesWarning(path, report) : file.problem;
        if (!warning.empty()) {
            // Warnings are joined by '\n', the feed's first and then the user's.
            days.userWarning_ += days.userWarning_.empty() ? "" : "\n";
            days.userWarning_ += warning;
        }
    };
    tell(feedFile, feed, days.feedReport_);
    tell(userFile, user, days.userReport_);
    return days;
}

RestDays::Day RestDays::Find(sys_days day) const {
    // The same int32 day key that the constructor stores in entries_.
    const auto key = static_cast<std::int32_t>(day.time_since_epoch().count());
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const Entry& e, std::int32_t k) { return e.day < k; });
    // A date without an entry gives a default Day; 无 days and unnamed dates look the same here.
    if (it == entries_.end() || it->day != key) {
        return {};
    }
    return {it->kind, it->name};
}

bool RestDays::KnowsYear(int year) const {
    // Relies on knownYears_ being sorted and unique, which the constructor ensures.
    return std::binary_search(knownYears_.begin(), knownYears_.end(), year);
}
