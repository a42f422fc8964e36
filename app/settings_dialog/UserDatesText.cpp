/*
 * Reads the user's dates text whole and edits it one line at a time, leaving every other byte as
 * it was. ForEachLine is the single line splitter: it skips a leading byte-order mark, splits on
 * LF, drops a CR before it and numbers lines from 1. LineOf and WithLineRemoved both walk with it,
 * so their line numbers agree. WithLineAdded keeps the line-end style of the first line, and
 * ReadUserDatesText reports each failure as text in `failure`.
 */
#include "app/settings_dialog/UserDatesText.h"

#include <fstream>
#include <system_error>

#include "base/AtomicWrite.h"
#include "engine/CalendarTexts.h"
#include "engine/UserDates.h"

namespace {

// The UTF-8 byte-order mark; it is skipped only in front of the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One line of the text: where it starts, its length without the line end,
// and where the next one starts.
struct LineSpan {
    std::size_t start = 0;
    std::size_t length = 0;
    std::size_t next = 0;
};

// The spans of every line, the byte-order mark left out of the first.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    // An empty text, or one holding only the mark, visits no line; a final LF starts no extra
    // empty line, so "a\n" has one line.
    std::size_t start = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    std::size_t number = 0;
    while (start < text.size()) {
        ++number;
        const std::size_t end = text.find('\n', start);
        LineSpan span;
        span.start = start;
        span.next = end == std::string_view::npos ? text.size() : end + 1;
        span.length = (end == std::string_view::npos ? text.size() : end) - start;
        // Only a CR right before the LF, or at the very end, is dropped: "a\r\n" gives length 1.
        if (span.length > 0 && text[start + span.length - 1] == '\r') {
            --span.length;
        }
        // A visitor that returns false ends the walk early.
        if (!visit(number, span)) {
            return;
        }
        start = span.next;
    }
}

std::string Quoted(const std::filesystem::path& path) {
    return "“" + path.string() + "”";
}

} // namespace

std::optional<std::string_view> LineOf(std::string_view text, std::size_t number) {
    std::optional<std::string_view> found;
    // Number 0 or one past the last line is never visited, so nothing is found.
    ForEachLine(text, [&](std::size_t n, const LineSpan& span) {
        if (n == number) {
            found = text.substr(span.start, span.length);
            return false;
        }
        return true;
    });
    return found;
}

std::string WithLineAdded(std::string_view text, std::string_view line) {
    const std::size_t firstEnd = text.find('\n');
    // Only the first line decides: "a\r\nb\n" adds with CRLF, and a text without any LF adds with
    // LF.
    const bool crlf = firstEnd != std::string_view::npos && firstEnd > 0 && text[firstEnd - 1] == '\r';
    const std::string_view end = crlf ? "\r\n" : "\n";
    std::string result(text);
    // An empty text gets no blank line before `line`.
    if (!result.empty() && result.back() != '\n') {
        result += end;
    }
    result += line;
    result += end;
    return result;
}

std::optional<std::string> WithLineRemoved(std::string_view text, std::size_t number,
                                           std::string_view expected) {
    std::optional<LineSpan> atNumber;
    std::optional<LineSpan> first;
    ForEachLine(text, [&](std::size_t n, const LineSpan& span) {
        // Lines are compared without their line end, so `expected` must carry no CR or LF.
        if (text.substr(span.start, span.length) == expected) {
            if (n == number) {
                atNumber = span;
                return false;
            }
            if (!first) {
                first = span;
            }
        }
        return true;
    });
    // Line `number` wins when it still matches; otherwise the earliest matching line, before or
    // after it.
    const std::optional<LineSpan> gone = atNumber ? atNumber : first;
    if (!gone) {
        return std::nullopt;
    }
    std::string result(text.substr(0, gone->start));
    result += text.substr(gone->next);
    return result;
}

std::optional<std::string> ReadUserDatesText(const std::filesystem::path& path,
                                             std::string& failure) {
    const std::string named = std::string(lunar::kUserDatesFile) + Quoted(path);
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Checked before `error`, so a missing file reads as empty text, not as a failure.
    if (status.type() == std::filesystem::file_type::not_found) {
        return std::string();
    }
    if (error) {
        failure = std::string(lunar::kCannotRead) + named + "：" + FileErrorText(error.value());
        return std::nullopt;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        failure = named + "不是普通文件";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char piece[16 * 1024];
    // Reads 16 KiB pieces and stops once the text passes the limit, so at most one piece beyond it
    // is read.
    while (in && text.size() <= kUserDatesMaxBytes && in.read(piece, sizeof piece).gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    // The failbit that a short last read sets at end of file is no failure; only an unopened or
    // bad stream is.
    if (!in.is_open() || in.bad()) {
        failure = std::string(lunar::kCannotRead) + named;
        return std::nullopt;
    }
    if (text.size() > kUserDatesMaxBytes) {
        failure = named + std::string(lunar::kTooLargePrefix) + "1 MB" +
                  std::string(lunar::kTooLargeSuffix);
        return std::nullopt;
    }
    return text;
}
