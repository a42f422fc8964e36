// dates.txt as any bytes: the reader keeps only well-formed entries and
// reports every other line, and finding the entries of a day never fails.
#include <chrono>

#include "base/Utf8.h"
#include "engine/UserDates.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    const UserDateList list = ParseUserDates(text);
    std::size_t lastLine = 0;
    for (const UserDate& entry : list.dates) {
        FUZZ_CHECK(entry.line > lastLine); // one entry a line, in order
        lastLine = entry.line;
        FUZZ_CHECK(!entry.name.empty() && IsValidUtf8(entry.name));
        FUZZ_CHECK(entry.name.find('\0') == std::string::npos);
        FUZZ_CHECK(entry.month >= 1 && entry.month <= 12 && entry.day >= 1 && entry.day <= 31);
        FUZZ_CHECK(entry.calendar == UserDate::Calendar::Gregorian || entry.day <= 30);
    }
    for (const UserDateProblem& problem : list.problems) {
        FUZZ_CHECK(problem.line >= 1 && !problem.reason.empty());
    }
    using namespace std::chrono;
    for (const sys_days day : {sys_days{2024y / February / 29}, sys_days{2025y / October / 20},
                               sys_days{2033y / December / 22}, sys_days{1900y / January / 1}}) {
        for (const CalendarTable table : {CalendarTable::Circulated, CalendarTable::Observatory}) {
            for (const UserDate* entry : UserDatesOn(list, day, table)) {
                FUZZ_CHECK(entry >= list.dates.data() &&
                           entry < list.dates.data() + list.dates.size());
            }
        }
    }
    return 0;
}
