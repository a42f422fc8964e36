#include <algorithm>
#include <map>
#include <set>

#include "engine/CalendarTexts.h"
#include "engine/RestDayImport.h"
#include "engine/YearName.h"

using namespace std::chrono;

namespace {

int YearOfDay(sys_days day) {
    return static_cast<int>(year_month_day{day}.year());
}

std::string DayTwiceReason(sys_days day, std::size_t firstLine, std::size_t secondLine) {
    std::string reason = lunar::IsoDateText(year_month_day{day});
    reason += lunar::kReasonSeparator;
    reason += lunar::kDayTwice;
    reason += lunar::kLinesOpen;
    reason += std::to_string(firstLine);
    reason += lunar::kLinesAnd;
    reason += std::to_string(secondLine);
    reason += lunar::kLinesClose;
    return reason;
}

std::string YearShippedReason(int year) {
    return std::to_string(year) + std::string(lunar::kYearShipped);
}

// Adds the lines to the file's text under a comment naming their years, in
// the way the file's lines end.
void AppendImported(std::string& text, const std::vector<RestDays::Line>& lines) {
    const std::string_view lineEnd = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    if (!text.empty() && text.back() != '\n') {
        text += lineEnd;
    }
    std::set<int> written;
    for (const RestDays::Line& line : lines) {
        written.insert(YearOfDay(line.day));
    }
    text += lunar::kImportedComment;
    for (auto it = written.begin(); it != written.end(); ++it) {
        if (it != written.begin()) {
            text += lunar::kListSeparator;
        }
        text += std::to_string(*it);
    }
    text += lineEnd;
    for (const RestDays::Line& line : lines) {
        text += RestDays::FormatLine(line);
        text += lineEnd;
    }
}

} // namespace

std::map<sys_days, const ImportedRestDay*>
DaysByDate(const std::vector<ImportedRestDay>& days, std::vector<RestDayImportProblem>& problems) {
    // A day named twice is refused, both times.
    std::map<sys_days, const ImportedRestDay*> byDay;
    std::set<sys_days> twice;
    for (const ImportedRestDay& d : days) {
        const auto [it, fresh] = byDay.emplace(d.day, &d);
        if (!fresh && twice.insert(d.day).second) {
            problems.push_back({d.line, DayTwiceReason(d.day, it->second->line, d.line)});
        }
    }
    for (const sys_days day : twice) {
        byDay.erase(day);
    }
    return byDay;
}

void ReportIncompleteYears(const RestDays& merged,
                           const std::map<sys_days, const ImportedRestDay*>& days,
                           std::vector<RestDayImportProblem>& problems) {
    std::map<int, std::size_t> firstLines;
    for (const auto& [day, imported] : days) {
        const auto [it, fresh] = firstLines.emplace(YearOfDay(day), imported->line);
        if (!fresh) {
            it->second = std::min(it->second, imported->line);
        }
    }
    for (const auto& [y, line] : firstLines) {
        if (!merged.KnowsYear(y)) {
            problems.push_back({line, std::to_string(y) + std::string(lunar::kYearIncomplete)});
        }
    }
}

RestDayMerge MergeRestDays(const std::vector<ImportedRestDay>& days, std::string_view userFileText,
                           bool replace) {
    RestDayMerge merge;
    std::map<sys_days, const ImportedRestDay*> byDay = DaysByDate(days, merge.problems);

    // The years the program ships are the announcement's. The shipped list
    // never changes while the program runs: read it once.
    static const RestDays shipped;
    std::set<int> years;
    std::set<int> refused;
    for (auto it = byDay.begin(); it != byDay.end();) {
        const int y = YearOfDay(it->first);
        if (!replace && shipped.KnowsYear(y)) {
            if (refused.insert(y).second) {
                merge.problems.push_back({it->second->line, YearShippedReason(y)});
            }
            it = byDay.erase(it);
        } else {
            years.insert(y);
            ++it;
        }
    }

    // What to write: each imported day the schedule does not already give
    // the same way, and with `replace` a 无 for each day of an imported year
    // that the schedule marks and the import leaves out.
    const RestDays current = RestDays::Load(userFileText);
    std::vector<RestDays::Line> lines;
    for (const auto& [day, imported] : byDay) {
        const RestDays::Day now = current.Find(day);
        if (now.kind != imported->kind || now.name != imported->name) {
            lines.push_back(
                {day, imported->kind,
                 imported->kind == RestDays::Kind::Ordinary ? std::string() : imported->name});
        }
    }
    if (replace) {
        for (const int y : years) {
            for (sys_days day = year{y} / January / 1; day <= sys_days{year{y} / December / 31};
                 day += std::chrono::days{1}) {
                if (current.Find(day).kind != RestDays::Kind::Ordinary && !byDay.contains(day)) {
                    lines.push_back({day, RestDays::Kind::Ordinary, {}});
                }
            }
        }
        std::sort(lines.begin(), lines.end(),
                  [](const RestDays::Line& a, const RestDays::Line& b) { return a.day < b.day; });
    }

    merge.text = std::string(userFileText);
    if (!lines.empty()) {
        AppendImported(merge.text, lines);
        merge.written = lines.size();
    }
    // A year counts once its two great breaks are there; one the import
    // leaves without them is said so, naming where its days came from.
    ReportIncompleteYears(RestDays::Load(merge.text), byDay, merge.problems);
    return merge;
}
