#include "engine/RestDays.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <system_error>

#include "engine/YearName.h"

using namespace std::chrono;

namespace {

constexpr std::string_view kRestMark = "休";
constexpr std::string_view kWorkdayMark = "班";
constexpr std::string_view kNoneMark = "无";
constexpr std::string_view kNoneMarkAscii = "-";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUnreadableFile = "无法读取节假日安排文件：";

bool IsBlank(char c) {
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
            if (report.skippedLines++ == 0) {
                report.firstSkippedLine = number;
            }
            continue;
        }
        years.push_back(static_cast<int>(year_month_day{line->day}.year()));
        days.insert_or_assign(line->day, std::move(*line));
    }
    return report;
}

} // namespace

bool RestDays::IsEmptyLine(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    return trimmed.empty() || trimmed.front() == '#';
}

std::optional<RestDays::Line> RestDays::ParseLine(std::string_view text) {
    std::string_view rest = Trim(text);
    Line line;
    if (!ParseDate(TakeWord(rest), line.day) || rest.empty()) {
        return std::nullopt;
    }
    rest = Trim(rest);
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
    if (line.kind != Kind::Ordinary) {
        line.name = std::string(Trim(rest));
    }
    return line;
}

std::string RestDays::FormatLine(const Line& line) {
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
        return text;
    }
    if (!line.name.empty()) {
        text += '\t';
        text += line.name;
    }
    return text;
}

RestDays::RestDays() : RestDays(std::string_view{}) {}

RestDays::RestDays(std::string_view userFileText) {
    std::map<sys_days, Line> days;
    shippedReport_ = ParseInto(ShippedText(), days, knownYears_);
    userReport_ = ParseInto(userFileText, days, knownYears_);

    std::sort(knownYears_.begin(), knownYears_.end());
    knownYears_.erase(std::unique(knownYears_.begin(), knownYears_.end()), knownYears_.end());

    entries_.reserve(days.size());
    for (auto& [day, line] : days) {
        if (line.kind != Kind::Ordinary) {
            entries_.push_back({static_cast<std::int32_t>(day.time_since_epoch().count()),
                                line.kind, std::move(line.name)});
        }
    }
}

RestDays RestDays::Load(std::string_view userFileText) {
    return RestDays(userFileText);
}

RestDays RestDays::LoadFile(const std::filesystem::path& userFile) {
    const auto unreadable = [&userFile] {
        return std::runtime_error(std::string(kUnreadableFile) + userFile.string());
    };
    std::error_code error;
    const auto status = std::filesystem::status(userFile, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return RestDays();
    }
    if (error || status.type() != std::filesystem::file_type::regular) {
        throw unreadable();
    }
    std::ifstream in(userFile, std::ios::binary);
    if (!in) {
        throw unreadable();
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw unreadable();
    }
    return RestDays(text);
}

RestDays::Day RestDays::Find(sys_days day) const {
    const auto key = static_cast<std::int32_t>(day.time_since_epoch().count());
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const Entry& e, std::int32_t k) { return e.day < k; });
    if (it == entries_.end() || it->day != key) {
        return {};
    }
    return {it->kind, it->name};
}

bool RestDays::KnowsYear(int year) const {
    return std::binary_search(knownYears_.begin(), knownYears_.end(), year);
}
