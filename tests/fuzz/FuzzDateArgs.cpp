// Dates and months on the command line as any text: either a date in the
// supported range or an argument error that names the text, never another
// exception.
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/DateArgs.h"
#include "engine/SupportedRange.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    try {
        const std::chrono::sys_days day = cli::ParseDateArgument(text, cli::kArgDate);
        FUZZ_CHECK(lunar::IsSupportedDay(day));
        FUZZ_CHECK(text.size() == 10);
    } catch (const cli::ArgumentError& e) {
        FUZZ_CHECK(std::string_view(e.what()).find(cli::kArgDate) == 0);
    }
    try {
        const std::chrono::year_month month = cli::ParseMonthArgument(text);
        FUZZ_CHECK(month.ok() && lunar::TouchesSupportedRange(month));
    } catch (const cli::ArgumentError&) {
    }
    return 0;
}
