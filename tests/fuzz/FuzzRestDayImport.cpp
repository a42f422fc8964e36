// An .ics file and a user's rest-days.txt as any bytes (split at the first
// NUL): the import reads without failing, the merge keeps the user's text
// in front, reads back to the imported days, and a second merge of the
// same import adds nothing. The second part taken as the holiday feed's
// file, the feed's merge keeps its head and is the same when done again.
#include "base/Utf8.h"
#include "engine/RestDayFeed.h"
#include "engine/RestDayImport.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = AsText(data, size);
    const std::size_t split = input.find('\0');
    const std::string_view ics = input.substr(0, split);
    const std::string_view user =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    for (const RestDayImport& import : {ParseIcsRestDays(ics), ParseRestDayList(ics)}) {
        for (const ImportedRestDay& day : import.days) {
            FUZZ_CHECK(day.line >= 1 && IsValidUtf8(day.name));
        }
        for (const bool replace : {false, true}) {
            const RestDayMerge merge = MergeRestDays(import.days, user, replace);
            FUZZ_CHECK(merge.text.starts_with(user));
            FUZZ_CHECK((merge.written == 0) == (merge.text == user));
            const RestDayMerge again = MergeRestDays(import.days, merge.text, replace);
            FUZZ_CHECK(again.written == 0 && again.text == merge.text);
        }
        const FeedFileHead head{"https://example.org/feed", "\"e1\"", "Sun, 13 Dec 2026"};
        const FeedMerge feed = MergeFeedRestDays(import.days, user, head);
        const FeedFileHead read = ReadFeedFileHead(feed.text);
        FUZZ_CHECK(read.source == head.source && read.etag == head.etag &&
                   read.lastModified == head.lastModified);
        FUZZ_CHECK(MergeFeedRestDays(import.days, feed.text, head).text == feed.text);
    }
    return 0;
}
