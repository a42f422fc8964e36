// render: one month drawn onto a picture and saved, as the window draws it.
#include <QImage>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <type_traits>
#include <vector>

#include "base/PictureLimits.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/DateArgs.h"
#include "cli/DrawCommon.h"
#include "cli/DrawModule.h"
#include "engine/DateServices.h"
#include "platform/MeasuringFont.h"
#include "platform/PictureFile.h"
#include "platform/QImageSurface.h"
#include "platform/QtText.h"
#include "platform/TwipMapping.h"
#include "render/DrawCalendar.h"
#include "render/TraceSurface.h"
#include "settings/SettingsStore.h"
#include "wallpaper/BoxPlacement.h"
#include "wallpaper/BuiltInPicture.h"
#include "wallpaper/CalendarSettings.h"

using namespace Qt::StringLiterals;

namespace cli {
namespace {

// The only option render requires; RunRender refuses to run without it, before Qt is started.
constexpr std::string_view kOut = "--out";
constexpr std::string_view kDate = "--date";
constexpr std::string_view kPicture = "--picture";
constexpr std::string_view kBox = "--box";
constexpr std::string_view kInner = "--inner";
constexpr std::string_view kPreview = "--preview";
constexpr std::string_view kTrace = "--trace";

// "a,b,c" with exactly `count` decimal numbers (twips; fractions allowed),
// none beyond the largest picture either way.
std::vector<double> ParseNumbers(std::string_view option, std::string_view text,
                                 std::size_t count) {
    std::vector<double> numbers;
    std::size_t start = 0;
    // Splits on commas. Each part runs up to the next comma, and the last part runs to the end, so
    // "1,,2" or a trailing comma gives an empty part, which is refused.
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view part = text.substr(
            start, comma == std::string_view::npos ? text.size() - start : comma - start);
        double value = 0;
        // std::from_chars takes no leading spaces or '+', so " 5" and "+5" are refused. Exponents
        // such as "1e3" are accepted.
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole part has to be consumed, so "12px" fails. isfinite rejects "inf" and "nan",
        // which from_chars would otherwise parse.
        if (part.empty() || ec != std::errc{} || end != part.data() + part.size() ||
            !std::isfinite(value)) {
            throw ArgumentError(ArgumentMessage(option, text, kNotNumbers));
        }
        numbers.push_back(value);
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    // A wrong count is checked only after every part has parsed, and it gives the same message as
    // a bad number: "1,2,3" for --box fails here.
    if (numbers.size() != count) {
        throw ArgumentError(ArgumentMessage(option, text, kNotNumbers));
    }
    for (const double number : numbers) {
        // The limit holds for negative values too, so -kMaxPictureTwips is the lowest value
        // allowed.
        if (std::abs(number) > kMaxPictureTwips) {
            throw ArgumentError(ArgumentMessage(option, text, kBeyondPictureLimits));
        }
    }
    return numbers;
}

// The box the preview is drawn in, within the picture limits and the memory
// there is.
QSize PreviewSize(double innerWidth, double innerHeight, std::string_view innerText) {
    // Each side is at least one pixel, so a zero, negative or tiny inner size still gives a
    // picture.
    const QSize inner(std::max(1, PixelFromTwips(innerWidth)),
                      std::max(1, PixelFromTwips(innerHeight)));
    if (!PictureSizeAllowed(inner.width(), inner.height())) {
        throw ArgumentError(ArgumentMessage(kInner, innerText, kPreviewTooLarge));
    }
    // A shortage is a RunError, not an ArgumentError: the size is within the limits, but this
    // machine cannot hold the picture.
    if (const QString shortage = MemoryShortage(u"绘制预览图"_s, inner.width(), inner.height(), 1);
        !shortage.isEmpty()) {
        throw RunError(Utf8(shortage));
    }
    return inner;
}

int RunRender(const ParsedCommand& line) {
    const std::optional<std::string_view> out = line.Value(kOut);
    if (!out) {
        throw ArgumentError(std::string(kRenderNeedsOut));
    }
    const auto app = StartQt();
    const SettingsStore settings(LocationOf(line).configFile);
    const SettingsSnapshot stored = settings.Read();
    WarnAbout(stored);
    WarnAboutRestDays(settings);
    const CalendarStyle style = ReadCalendarStyle(settings);
    const std::chrono::year_month_day today = DateOrToday(line, kDate, style.table);

    // --box replaces the stored box as a whole, with all four numbers.
    BoxTwips box = ReadStoredBox(stored);
    if (const auto text = line.Value(kBox)) {
        const std::vector<double> n = ParseNumbers(kBox, *text, 4);
        box = {n[0], n[1], n[2], n[3]};
    }
    WarnAboutSmallBox(box, style);
    // The inner size follows from the box unless --inner gives it. --inner never changes the box
    // itself.
    double innerWidth = InnerTwips(box.width);
    double innerHeight = InnerTwips(box.height);
    if (const auto text = line.Value(kInner)) {
        const std::vector<double> n = ParseNumbers(kInner, *text, 2);
        innerWidth = n[0];
        innerHeight = n[1];
    }
    const bool preview = line.Has(kPreview);
    const QString output = OutputArgument(kOut, *out);
    // The trace is printed to standard output, so it cannot share that stream with the picture;
    // DescriptorNamed returning 1 means the output names standard output.
    if (line.Has(kTrace) && DescriptorNamed(output) == 1) {
        throw ArgumentError(std::string(kTraceWithPictureOnStdout));
    }

    QImage picture;
    // --preview wins over --picture, which is then ignored; with neither, the built-in picture is
    // used.
    if (preview) {
        picture = QImageSurface::Blank(
            PreviewSize(innerWidth, innerHeight, line.Value(kInner).value_or("")), Qt::white);
    } else if (const auto path = line.Value(kPicture)) {
        Result<QImage> loaded = LoadPicture(PathArgument(kPicture, *path));
        // The argument is well formed; the file named is what failed.
        if (!loaded) {
            throw RunError(Utf8(loaded.error()));
        }
        picture = std::move(loaded).value();
    } else {
        picture = BuiltInPicture();
    }

    // Drawn once and saved: the surface draws straight into the picture.
    QImageSurface surface(std::move(picture), QImageSurface::CleanCopy::None);
    const MeasuringFont measurer;
    const BoxMetrics metrics{box.left, box.top, box.width, box.height, innerWidth, innerHeight};
    std::ostringstream trace;
    const bool tracing = line.Has(kTrace);
    // Both tracing wrappers are always built, but they only see calls when --trace picks them
    // below. Each wrapper records what passes through it into `trace`.
    TraceSurface traced(surface, trace, {std::string(program::kDesignTypeface), 12, false});
    TraceMeasurer tracedMeasurer(measurer, trace);
    Surface& target = tracing ? static_cast<Surface&>(traced) : surface;
    const TextMeasurer& measure =
        tracing ? static_cast<const TextMeasurer&>(tracedMeasurer) : measurer;
    if (preview) {
        // The preview has its own drawing on the blank inner-sized picture; the other case draws
        // into the full picture at the box.
        DrawCalendar2(target, measure, metrics, style, today);
    } else {
        DrawCalendar(target, measure, metrics, style, today);
    }

    // Written where the user asked: standard output ("-"), a device name
    // such as /dev/stdout, a FIFO or a device gets the picture as a stream
    // and stays what it is.
    const Result<> saved = output.endsWith(u".png"_s, Qt::CaseInsensitive)
                               ? SavePng(surface.image(), output, SpecialTarget::Stream)
                               : SaveBmp(surface.image(), output, SpecialTarget::Stream);
    if (!saved) {
        throw RunError(Utf8(saved.error()));
    }
    if (tracing) {
        // The trace is printed only after the picture was saved, so a failed save prints no trace.
        Print(trace.str());
    }
    return 0;
}

// render --out FILE [--date D] [--picture FILE] [--box L,T,W,H] [--inner W,H]
//        [--preview] [--trace]; it reads config.ini, and draws with the
// table that chooses.
constexpr OptionSpec kOptions[] = {
    WithValue(kOut),   WithValue(kDate), WithValue(kPicture), WithValue(kBox),
    WithValue(kInner), kConfigOption,    Flag(kPreview),      Flag(kTrace),
};
constexpr CommandSpec kRenderCommand{"render", kOptions, 0, &RunRender};

} // namespace
} // namespace cli

// Exported unmangled under the name DrawEntryName gives for "render". The static_assert after it
// keeps its type equal to DrawEntry.
extern "C" __attribute__((visibility("default"))) int orvanel_cli_render(int argc,
                                                                         const char* const* argv) {
    return cli::RunInDrawModule(cli::kRenderCommand, argc, argv);
}
static_assert(std::is_same_v<decltype(&orvanel_cli_render), cli::DrawEntry>);
