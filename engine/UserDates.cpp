#include "engine/UserDates.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <system_error>
#include <tuple>

#include "base/Utf8.h"
#include "engine/CalendarTexts.h"
#include "engine/LunarConversion.h"
#include "engine/SupportedRange.h"

using namespace std::chrono;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kIdeographicSpace = "\u3000";
constexpr std::string_view kLimitText = "1 MB";
static_assert(kUserDatesMaxBytes == 1024 * 1024, "kLimitText names the limit");

// The length of the blank at the front of s: a space, a tab or an
// ideographic space; 0 when s starts with anything else.
std::size_t BlankAt(std::string_view s) {
    if (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        return 1;
    }
    return s.starts_with(kIdeographicSpace) ? kIdeographicSpace.size() : 0;
}

std::string_view Trim(std::string_view s) {
    while (const std::size_t n = BlankAt(s)) {
        s.remove_prefix(n);
    }
    while (!s.empty()) {
        if (s.back() == ' ' || s.back() == '\t') {
            s.remove_suffix(1);
        } else if (s.ends_with(kIdeographicSpace)) {
            s.remove_suffix(kIdeographicSpace.size());
        } else {
            break;
        }
    }
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Takes a run of min to max digits off the front of s; -1 when there is no
// such run (or a longer one).
int TakeNumber(std::string_view& s, std::size_t min, std::size_t max) {
    std::size_t n = 0;
    while (n < s.size() && IsDigit(s[n])) {
        ++n;
    }
    if (n < min || n > max) {
        return -1;
    }
    int value = 0;
    for (std::size_t i = 0; i < n; ++i) {
        value = value * 10 + (s[i] - '0');
    }
    s.remove_prefix(n);
    return value;
}

bool TakeChar(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) {
        return false;
    }
    s.remove_prefix(1);
    return true;
}

// The date at the front of `text`, taken off it, its fields put in `entry`;
// or the reason there is none.
std::string_view TakeDate(std::string_view& text, UserDate& entry) {
    std::string_view s = text;
    if (s.starts_with(lunar::kLunarPrefix)) {
        s.remove_prefix(lunar::kLunarPrefix.size());
        entry.calendar = UserDate::Calendar::Lunar;
        if (s.starts_with(lunar::kLeapMark)) {
            s.remove_prefix(lunar::kLeapMark.size());
            entry.leap = true;
        }
    }
    // A Gregorian date may start with a year of four digits.
    bool once = false;
    if (entry.calendar == UserDate::Calendar::Gregorian) {
        std::string_view rest = s;
        const int y = TakeNumber(rest, 4, 4);
        if (y >= 0 && TakeChar(rest, '-')) {
            entry.year = y;
            once = true;
            s = rest;
        }
    }
    entry.month = TakeNumber(s, 1, 2);
    if (entry.month < 0 || !TakeChar(s, '-')) {
        return lunar::kDateBadForm;
    }
    entry.day = TakeNumber(s, 1, 2);
    if (entry.day < 0) {
        return lunar::kDateBadForm;
    }
    if (!s.empty() && BlankAt(s) == 0) {
        // "05-01生日": a date with something glued to it.
        return lunar::kDateNoBlank;
    }
    if (entry.calendar == UserDate::Calendar::Lunar) {
        if (entry.month < 1 || entry.month > 12 || entry.day < 1 || entry.day > 30) {
            return lunar::kDateLunarOutOfRange;
        }
    } else {
        // An every-year date is checked against a leap year, so that 02-29
        // stands; a once-only date must be a real day.
        const year y{once ? entry.year : 2000};
        const year_month_day ymd{y, month{static_cast<unsigned>(entry.month)},
                                 day{static_cast<unsigned>(entry.day)}};
        if (!ymd.ok() || y < year{1}) {
            return lunar::kDateNoSuchDay;
        }
    }
    text = s;
    return {};
}

// One line without its line end; false when it holds no entry (a blank line
// or a comment), and a problem in `reason` when it does not fit.
bool ParseLine(std::string_view line, UserDate& entry, std::string_view& reason) {
    line = line.substr(0, line.find('#'));
    line = Trim(line);
    if (line.empty()) {
        return false;
    }
    reason = TakeDate(line, entry);
    if (!reason.empty()) {
        return true;
    }
    const std::string_view name = Trim(line);
    if (name.empty()) {
        reason = lunar::kDateNoName;
    } else if (name.find('\0') != std::string_view::npos) {
        reason = lunar::kNameHasNul;
    } else if (std::any_of(name.begin(), name.end(), [](char c) {
                   return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F;
               })) {
        reason = lunar::kNameHasControl;
    } else if (!IsValidUtf8(name)) {
        reason = lunar::kNameNotUtf8;
    } else {
        entry.name = std::string(name);
    }
    return true;
}

std::string TooLargeMessage(std::string_view what) {
    std::string message(what);
    message += lunar::kTooLargePrefix;
    message += kLimitText;
    message += lunar::kTooLargeSuffix;
    return message;
}

std::string Quoted(const std::filesystem::path& path) {
    return "“" + path.string() + "”";
}

// Whether a lunar entry falls on the lunar day `on` of `table`.
bool LunarEntryFallsOn(const UserDate& entry, const lunar::LunarDate& on, CalendarTable table) {
    // The leap month the entry asks for exists this year: it falls there;
    // otherwise on the ordinary month of its number.
    const bool inLeapMonth = entry.leap && lunar::LeapMonthOf(on.year, table) == entry.month;
    if (on.month != entry.month || on.leap != inLeapMonth) {
        return false;
    }
    const std::int32_t length = lunar::MonthLengthOf(on.year, on.month, on.leap, table);
    return on.day == std::min(entry.day, length);
}

bool GregorianEntryFallsOn(const UserDate& entry, year_month_day on) {
    if (entry.year != 0 && year{entry.year} != on.year()) {
        return false;
    }
    if (month{static_cast<unsigned>(entry.month)} != on.month()) {
        return false;
    }
    // 02-29 outside a leap year falls on the month's last day, 02-28.
    const day last = (on.year() / on.month() / std::chrono::last).day();
    return on.day() == std::min(day{static_cast<unsigned>(entry.day)}, last);
}

} // namespace

UserDateList ParseUserDates(std::string_view text) {
    if (text.size() > kUserDatesMaxBytes) {
        throw std::runtime_error(TooLargeMessage(lunar::kUserDatesFile));
    }
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    UserDateList list;
    // Each entry once: a line that repeats an earlier one names it.
    std::map<std::tuple<UserDate::Calendar, std::int32_t, std::int32_t, std::int32_t, bool,
                        std::string>,
             std::size_t>
        seen;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        UserDate entry;
        std::string_view reason;
        if (!ParseLine(line, entry, reason)) {
            continue;
        }
        if (!reason.empty()) {
            list.problems.push_back({number, std::string(reason)});
            continue;
        }
        const auto [first, fresh] = seen.emplace(
            std::tuple{entry.calendar, entry.year, entry.month, entry.day, entry.leap, entry.name},
            number);
        if (!fresh) {
            list.problems.push_back({number, std::string(lunar::kDateDuplicateOpen) +
                                                 std::to_string(first->second) +
                                                 std::string(lunar::kDateDuplicateClose)});
            continue;
        }
        entry.line = number;
        list.dates.push_back(std::move(entry));
    }
    return list;
}

UserDateList LoadUserDates(const std::filesystem::path& path) {
    const auto unreadable = [&path] {
        return std::runtime_error(std::string(lunar::kCannotRead) +
                                  std::string(lunar::kUserDatesFile) + Quoted(path));
    };
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return {};
    }
    if (error || status.type() != std::filesystem::file_type::regular) {
        throw unreadable();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw unreadable();
    }
    // Read in pieces up to one byte past the limit, which is enough to know
    // the file is too large: a small file costs a small buffer.
    std::string text;
    char piece[16 * 1024];
    while (text.size() <= kUserDatesMaxBytes && in.read(piece, sizeof piece).gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        throw unreadable();
    }
    if (text.size() > kUserDatesMaxBytes) {
        throw std::runtime_error(
            TooLargeMessage(std::string(lunar::kUserDatesFile) + Quoted(path)));
    }
    return ParseUserDates(text);
}

namespace {

// "3、7 至 9、12": line numbers, in order, with runs of consecutive ones as
// ranges; at most `room` pieces, fewer left in room afterwards, and `cut`
// set when some were left out.
std::string LineList(const std::vector<std::size_t>& lines, std::size_t& room, bool& cut) {
    std::string text;
    std::size_t i = 0;
    for (; i < lines.size() && room > 0; --room) {
        std::size_t last = i;
        while (last + 1 < lines.size() && lines[last + 1] == lines[last] + 1) {
            ++last;
        }
        text += text.empty() ? "" : lunar::kDatesLineSeparator;
        text += std::to_string(lines[i]);
        if (last > i) {
            text += lunar::kDatesLineRange;
            text += std::to_string(lines[last]);
        }
        i = last + 1;
    }
    cut = cut || i < lines.size();
    return text;
}

} // namespace

std::string UserDatesWarning(const std::filesystem::path& path, const UserDateList& list) {
    // Every skipped line by number, the lines of one reason together; a file
    // full of them is named up to this many numbers and ranges, and the
    // settings dialog lists the rest.
    constexpr std::size_t kNamedPieces = 30;
    if (list.problems.empty()) {
        return {};
    }
    std::vector<std::pair<std::string_view, std::vector<std::size_t>>> byReason;
    for (const UserDateProblem& problem : list.problems) {
        auto group = std::find_if(byReason.begin(), byReason.end(),
                                  [&](const auto& g) { return g.first == problem.reason; });
        if (group == byReason.end()) {
            group = byReason.insert(byReason.end(), {problem.reason, {}});
        }
        group->second.push_back(problem.line);
    }
    std::string text = std::string(lunar::kUserDatesFile) + Quoted(path);
    text += lunar::kDatesSkippedOpen;
    text += std::to_string(list.problems.size());
    text += lunar::kDatesSkippedClose;
    std::size_t room = kNamedPieces;
    bool cut = false;
    for (std::size_t i = 0; i < byReason.size(); ++i) {
        if (room == 0) {
            cut = true;
            break;
        }
        text += i > 0 ? lunar::kDatesProblemSeparator : "";
        text += lunar::kDatesLineOpen;
        text += LineList(byReason[i].second, room, cut);
        text += lunar::kDatesLineClose;
        text += byReason[i].first;
    }
    if (cut) {
        text += lunar::kDatesMoreProblems;
    }
    return text;
}

std::vector<const UserDate*> UserDatesOn(const UserDateList& list, sys_days day,
                                         CalendarTable table) {
    const year_month_day ymd{day};
    const bool hasLunar = lunar::IsSupportedDay(day, table);
    const lunar::LunarDate lunarDay =
        hasLunar ? lunar::LunarFromOffset(lunar::DayOffset(day), table) : lunar::LunarDate{};
    std::vector<const UserDate*> found;
    for (const UserDate& entry : list.dates) {
        const bool falls = entry.calendar == UserDate::Calendar::Lunar
                               ? hasLunar && LunarEntryFallsOn(entry, lunarDay, table)
                               : GregorianEntryFallsOn(entry, ymd);
        if (falls) {
            found.push_back(&entry);
        }
    }
    return found;
}

std::string UserDateNamesOn(const UserDateList& list, sys_days day, CalendarTable table) {
    std::string names;
    for (const UserDate* date : UserDatesOn(list, day, table)) {
        names += names.empty() ? "" : lunar::kListSeparator;
        names += date->name;
    }
    return names;
}
