#include <algorithm>
#include <array>
#include <optional>

#include "base/Utf8.h"
#include "engine/CalendarTexts.h"
#include "engine/RestDayImport.h"

using namespace std::chrono;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kIdeographicSpace = "\u3000";
// An official break lasts a week or so; a longer "event" is something else.
constexpr int kLongestEventDays = 31;

// One content line of the file, its folds undone.
struct ContentLine {
    std::size_t number = 0; // of its first physical line
    std::string text;
};

// RFC 5545, 3.1: a line that starts with a space or a tab continues the one
// before, without that first character.
std::vector<ContentLine> Unfold(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<ContentLine> lines;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (!lines.empty() && !line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            lines.back().text += line.substr(1);
        } else if (!line.empty()) {
            lines.push_back({number, std::string(line)});
        }
    }
    return lines;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Upper(x) == Upper(y); });
}

// NAME;PARAM=VALUE;...:VALUE, split up. The value starts at the first colon
// outside a quoted parameter value.
struct Property {
    std::string_view name;
    std::string_view params; // ";VALUE=DATE" and the like, with the semicolons
    std::string_view value;
};

std::optional<Property> SplitProperty(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ':' && !quoted) {
            const std::string_view head = line.substr(0, i);
            const std::size_t semicolon = head.find(';');
            return Property{head.substr(0, semicolon),
                            semicolon == std::string_view::npos ? std::string_view()
                                                                : head.substr(semicolon),
                            line.substr(i + 1)};
        }
    }
    return std::nullopt;
}

// The value of parameter `name` among ";A=B;C=D", or "".
std::string_view ParamValue(std::string_view params, std::string_view name) {
    while (!params.empty()) {
        params.remove_prefix(1); // the semicolon
        const std::size_t next = params.find(';');
        const std::string_view param = params.substr(0, next);
        const std::size_t equals = param.find('=');
        if (equals != std::string_view::npos && SameWord(param.substr(0, equals), name)) {
            return param.substr(equals + 1);
        }
        params.remove_prefix(next == std::string_view::npos ? params.size() : next);
    }
    return {};
}

struct Field {
    std::size_t line = 0;
    std::string params;
    std::string value;
};

struct Event {
    std::size_t line = 0; // of BEGIN:VEVENT
    std::optional<Field> start, end, duration, summary, repeat;
    bool cancelled = false;
    // Outlook's mark of an all-day event, whose times are the midnights of
    // its own zone written in UTC.
    bool allDay = false;
};

// Where a DTSTART or DTEND puts the edge of a run of whole days.
enum class DayEdge { Day, NotMidnight, Bad };

constexpr int kSecondsPerDay = 24 * 60 * 60;
// Holiday feeds are China's: a time in UTC is read on China Standard Time,
// UTC+8 all year.
constexpr int kChinaOffsetSeconds = 8 * 60 * 60;

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

unsigned Number(std::string_view digits) {
    unsigned value = 0;
    for (const char c : digits) {
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

// A DATE value, YYYYMMDD, is a day. A DATE-TIME, YYYYMMDDTHHMMSS (with Z
// for UTC, else on the clock of its zone or the reader's), is a day when it
// is a midnight: one written so, or for a UTC time the midnight of China
// Standard Time. With Outlook's all-day mark any time counts, as the
// midnight nearest to it on the clock it is written in: Outlook writes the
// midnights of the zone the event was made in, in UTC, and no zone is more
// than twelve hours from it.
DayEdge ReadDayEdge(const Field& field, bool allDay, sys_days& day) {
    const std::string_view value = field.value;
    const bool timed = value.find('T') != std::string_view::npos ||
                       SameWord(ParamValue(field.params, "VALUE"), "DATE-TIME");
    const bool utc = value.ends_with('Z');
    if (value.size() < 8 || !AllDigits(value.substr(0, 8)) ||
        (!timed && value.size() != 8) ||
        (timed && (value.size() != 15 + (utc ? 1 : 0) || value[8] != 'T' ||
                   !AllDigits(value.substr(9, 6))))) {
        return DayEdge::Bad;
    }
    const year_month_day ymd{year{static_cast<int>(Number(value.substr(0, 4)))},
                             month{Number(value.substr(4, 2))}, std::chrono::day{Number(value.substr(6, 2))}};
    if (!ymd.ok()) {
        return DayEdge::Bad;
    }
    day = sys_days{ymd};
    if (!timed) {
        return DayEdge::Day;
    }
    const unsigned h = Number(value.substr(9, 2));
    const unsigned m = Number(value.substr(11, 2));
    const unsigned s = Number(value.substr(13, 2));
    if (h > 23 || m > 59 || s > 60) {
        return DayEdge::Bad;
    }
    int seconds = static_cast<int>(h * 3600 + m * 60 + s); // [0, 86400]
    if (allDay) {
        day += days{seconds >= kSecondsPerDay / 2 ? 1 : 0};
        return DayEdge::Day;
    }
    if (utc) {
        seconds += kChinaOffsetSeconds;
        day += days{seconds / kSecondsPerDay};
        seconds %= kSecondsPerDay;
    }
    return seconds == 0 ? DayEdge::Day : DayEdge::NotMidnight;
}

// "P3D", "P1W", "+P2D", "PT24H": the days of a DURATION; nothing for any
// other form, or hours that make no whole days.
std::optional<int> ReadDurationDays(std::string_view value) {
    if (value.starts_with('+')) {
        value.remove_prefix(1);
    }
    const bool hours = value.starts_with("PT");
    value.remove_prefix(value.starts_with('P') ? (hours ? 2 : 1) : 0);
    if (value.size() < 2) {
        return std::nullopt;
    }
    const char unit = value.back();
    const std::string_view digits = value.substr(0, value.size() - 1);
    const bool known = hours ? unit == 'H' : (unit == 'D' || unit == 'W');
    if (!known || digits.size() > 5 || !AllDigits(digits)) {
        return std::nullopt;
    }
    const int n = static_cast<int>(Number(digits));
    if (hours) {
        return n % 24 == 0 ? std::optional<int>(n / 24) : std::nullopt;
    }
    return unit == 'W' ? n * 7 : n;
}

// TEXT values escape "\,", "\;", "\\" and line breaks ("\n").
std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' || next == 'N' ? ' ' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// `text` with each `word` in it turned into a blank.
std::string BlankOut(std::string_view text, std::string_view word) {
    std::string out;
    while (true) {
        const std::size_t at = text.find(word);
        out += text.substr(0, at);
        if (at == std::string_view::npos) {
            return out;
        }
        out += ' ';
        text.remove_prefix(at + word.size());
    }
}

// The length of a counter "第1天", "共8天", "第一天" at the front of text
// (digits or Chinese numerals), 0 when there is none.
std::size_t CounterAt(std::string_view text) {
    static constexpr std::array<std::string_view, 11> kNumerals = {
        "一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "两"};
    constexpr std::string_view kDay = "天";
    std::string_view rest = text;
    if (!rest.starts_with("第") && !rest.starts_with("共")) {
        return 0;
    }
    rest.remove_prefix(std::string_view("第").size());
    bool any = false;
    while (!rest.empty()) {
        if (rest.front() >= '0' && rest.front() <= '9') {
            rest.remove_prefix(1);
            any = true;
            continue;
        }
        const auto numeral =
            std::find_if(kNumerals.begin(), kNumerals.end(),
                         [rest](std::string_view n) { return rest.starts_with(n); });
        if (numeral == kNumerals.end()) {
            break;
        }
        rest.remove_prefix(numeral->size());
        any = true;
    }
    if (!any || !rest.starts_with(kDay)) {
        return 0;
    }
    return text.size() - rest.size() + kDay.size();
}

// `text` with its counters turned into blanks.
std::string BlankOutCounters(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        if (const std::size_t n = CounterAt(text)) {
            out += ' ';
            text.remove_prefix(n);
        } else {
            out += text.front();
            text.remove_prefix(1);
        }
    }
    return out;
}

// What separates the words of a summary: none of them belongs to a name.
constexpr std::array<std::string_view, 12> kSeparators = {
    " ", "\t", "/", ":", "-", ",", ";", kIdeographicSpace, "：", "，", "；", "·"};

bool IsControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

// The words of `text` without the separators and control characters around
// them, one space between two words.
std::string TidyName(std::string_view text) {
    std::string out;
    bool pendingBlank = false;
    while (!text.empty()) {
        const auto separator =
            std::find_if(kSeparators.begin(), kSeparators.end(),
                         [text](std::string_view s) { return text.starts_with(s); });
        if (separator != kSeparators.end() || IsControl(text.front())) {
            pendingBlank = !out.empty();
            text.remove_prefix(separator != kSeparators.end() ? separator->size() : 1);
            continue;
        }
        if (pendingBlank) {
            out += ' ';
            pendingBlank = false;
        }
        out += text.front();
        text.remove_prefix(1);
    }
    return out;
}

// The kind and name a summary gives, or nothing when it says neither 休 nor
// 班 (see RestDayImport.h for the rule).
std::optional<std::pair<RestDays::Kind, std::string>> ReadSummary(std::string_view summary) {
    std::string text = Unescape(summary);
    RestDays::Kind kind = RestDays::Kind::Ordinary;
    if (text.find("班") != std::string::npos) {
        kind = RestDays::Kind::Workday;
    } else if (text.find("休") != std::string::npos || text.find("假") != std::string::npos) {
        kind = RestDays::Kind::Rest;
    } else {
        return std::nullopt;
    }
    // Longer marks first, so that 补班 goes as a whole before 班.
    static constexpr std::array<std::string_view, 20> kMarks = {
        "调休上班", "休息日", "补班", "上班", "调班", "调休", "休息", "放假", "假期", "假日",
        "(",        ")",      "（",   "）",   "[",    "]",    "【",   "】",   "补",   "班"};
    for (const std::string_view mark : kMarks) {
        text = BlankOut(text, mark);
    }
    text = BlankOut(BlankOut(text, "休"), "假");
    return std::pair{kind, TidyName(BlankOutCounters(text))};
}

void Report(RestDayImport& out, std::size_t line, std::string_view reason) {
    out.problems.push_back({line, std::string(reason)});
}

void AddEvent(RestDayImport& out, const Event& event) {
    if (event.cancelled) {
        return;
    }
    if (event.repeat) {
        return Report(out, event.repeat->line, lunar::kEventRepeats);
    }
    if (!event.start) {
        return Report(out, event.line, lunar::kEventNoStart);
    }
    sys_days first{};
    switch (ReadDayEdge(*event.start, event.allDay, first)) {
    case DayEdge::NotMidnight:
        return Report(out, event.start->line, lunar::kEventNotAllDay);
    case DayEdge::Bad:
        return Report(out, event.start->line, lunar::kEventBadDate);
    case DayEdge::Day:
        break;
    }
    sys_days end = first + days{1};
    if (event.end) {
        switch (ReadDayEdge(*event.end, event.allDay, end)) {
        case DayEdge::NotMidnight:
            return Report(out, event.end->line, lunar::kEventNotAllDay);
        case DayEdge::Bad:
            return Report(out, event.end->line, lunar::kEventBadDate);
        case DayEdge::Day:
            break;
        }
    } else if (event.duration) {
        const std::optional<int> length = ReadDurationDays(event.duration->value);
        if (!length) {
            return Report(out, event.duration->line, lunar::kEventNotAllDay);
        }
        end = first + days{*length};
    }
    const std::size_t endLine = event.end        ? event.end->line
                                : event.duration ? event.duration->line
                                                 : event.line;
    if (end <= first) {
        return Report(out, endLine, lunar::kEventEndsBeforeStart);
    }
    if (end - first > days{kLongestEventDays}) {
        return Report(out, endLine, lunar::kEventTooLong);
    }
    const auto summary = event.summary ? ReadSummary(event.summary->value) : std::nullopt;
    const std::size_t summaryLine = event.summary ? event.summary->line : event.line;
    if (!summary) {
        return Report(out, summaryLine, lunar::kEventNoMark);
    }
    if (!IsValidUtf8(summary->second)) {
        return Report(out, summaryLine, lunar::kNameNotUtf8);
    }
    for (sys_days day = first; day < end; day += days{1}) {
        out.days.push_back({day, summary->first, summary->second, event.start->line});
    }
}

} // namespace

RestDayImport ParseIcsRestDays(std::string_view ics) {
    RestDayImport out;
    std::optional<Event> event;
    int nested = 0; // components inside the event (alarms)
    for (const ContentLine& line : Unfold(ics)) {
        const std::optional<Property> property = SplitProperty(line.text);
        if (!property) {
            continue;
        }
        const bool begin = SameWord(property->name, "BEGIN");
        const bool endOf = SameWord(property->name, "END");
        const bool isEvent = SameWord(property->value, "VEVENT");
        if (!event) {
            if (begin && isEvent) {
                event.emplace().line = line.number;
                nested = 0;
            }
            continue;
        }
        if (begin) {
            if (isEvent && nested == 0) {
                // An event that never ended: report it and start the next.
                Report(out, event->line, lunar::kEventUnterminated);
                event.emplace().line = line.number;
            } else {
                ++nested;
            }
            continue;
        }
        if (endOf) {
            if (nested > 0) {
                --nested;
            } else if (isEvent) {
                AddEvent(out, *event);
                event.reset();
            }
            continue;
        }
        if (nested > 0) {
            continue;
        }
        const Field field{line.number, std::string(property->params), std::string(property->value)};
        if (SameWord(property->name, "DTSTART")) {
            event->start = field;
        } else if (SameWord(property->name, "DTEND")) {
            event->end = field;
        } else if (SameWord(property->name, "DURATION")) {
            event->duration = field;
        } else if (SameWord(property->name, "SUMMARY")) {
            event->summary = field;
        } else if (SameWord(property->name, "RRULE")) {
            event->repeat = field;
        } else if (SameWord(property->name, "STATUS")) {
            event->cancelled = SameWord(property->value, "CANCELLED");
        } else if (SameWord(property->name, "X-MICROSOFT-CDO-ALLDAYEVENT") ||
                   SameWord(property->name, "X-MICROSOFT-MSNCALENDAR-ALLDAYEVENT")) {
            event->allDay = SameWord(property->value, "TRUE");
        }
    }
    if (event) {
        Report(out, event->line, lunar::kEventUnterminated);
    }
    return out;
}

RestDayImport ParseRestDayList(std::string_view text) {
    RestDayImport out;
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
        if (!line || !IsValidUtf8(line->name)) {
            Report(out, number, lunar::kRestLineBad);
            continue;
        }
        out.days.push_back({line->day, line->kind, std::move(line->name), number});
    }
    return out;
}

RestDayImport ParseRestDaySource(std::string_view text) {
    // An iCalendar text says so in its first lines; a list in the program's
    // own format never holds this.
    std::string head(text.substr(0, 4096));
    std::transform(head.begin(), head.end(), head.begin(), Upper);
    return head.find("BEGIN:VCALENDAR") != std::string::npos ? ParseIcsRestDays(text)
                                                             : ParseRestDayList(text);
}
