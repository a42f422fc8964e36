// contrast: how well the calendar's colours stand out against the picture
// under the box, and colours that would stand out better.
#include <QImage>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/DrawCommon.h"
#include "cli/DrawModule.h"
#include "platform/MeasuringFont.h"
#include "platform/PictureFile.h"
#include "platform/PicturePixels.h"
#include "platform/QImageSurface.h"
#include "platform/QtText.h"
#include "render/ColourProposal.h"
#include "render/Contrast.h"
#include "settings/SettingsSchema.h"
#include "settings/SettingsStore.h"
#include "wallpaper/BoxPlacement.h"
#include "wallpaper/BuiltInPicture.h"
#include "wallpaper/CalendarSettings.h"
#include "wallpaper/WallpaperFile.h"

namespace cli {
namespace {

constexpr std::string_view kPicture = "--picture";
constexpr std::string_view kDate = "--date";

std::string ColourText(Colour colour) {
    return std::to_string(colour.r) + ',' + std::to_string(colour.g) + ',' +
           std::to_string(colour.b);
}

// One decimal, cut rather than rounded: a colour shown at 4.5 reaches 4.5.
// "-" for a colour that draws nothing on the picture.
std::string RatioText(std::optional<double> ratio) {
    if (!ratio || !std::isfinite(*ratio)) {
        return "-";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::floor(*ratio * 10 + 1e-6) / 10);
    return text;
}

std::string ColourLine(std::string_view key, Colour colour, std::optional<double> ratio) {
    return std::string(key) + ' ' + ColourText(colour) + ' ' + RatioText(ratio) + '\n';
}

int RunContrast(const ParsedCommand& line) {
    const auto app = StartQt();
    const SettingsStore settings(LocationOf(line).configFile);
    const SettingsSnapshot stored = settings.Read();
    WarnAbout(stored);
    const CalendarStyle style = ReadCalendarStyle(settings);
    const std::chrono::year_month_day today = DateOrToday(line, kDate, style.table);

    QImage picture;
    if (const auto path = line.Value(kPicture)) {
        Result<QImage> loaded = LoadPicture(PathArgument(kPicture, *path));
        if (!loaded) {
            throw RunError(Utf8(loaded.error()));
        }
        picture = std::move(loaded).value();
    } else {
        // Measured against another picture, the figures would mislead.
        Result<QImage> loaded = StoredPicture(stored);
        if (!loaded) {
            throw RunError(Utf8(loaded.error()));
        }
        picture = std::move(loaded).value();
    }
    const BoxTwips box = ReadStoredBox(stored);
    const BoxMetrics metrics = MetricsOf(box);
    const PicturePixels pixels(picture, metrics);
    if (pixels.empty()) {
        throw RunError(Utf8(BoxOffPictureMessage(box, picture.size())));
    }

    // Texts are measured as the wallpaper draws them; the surface itself
    // draws nothing.
    const QImageSurface measuring(QSize(1, 1), Qt::white);
    const MeasuringFont measurer;
    const std::vector<InkArea> areas = LayoutAreas(measuring, measurer, metrics, style, today);
    const RgbView view = pixels.View();
    const ContrastReport report = MeasureContrast(view, areas, style);
    const ColourProposal proposal = ProposeColours(view, areas, style);

    // Named by their config.ini keys, so a script can write the proposal
    // straight into [basic].
    const std::string_view sundayKey = settings::kSundayColour.key;
    const std::string_view otherKey = settings::kOtherColour.key;
    const std::string_view lineKey = settings::kLineColour.key;
    std::string out;
    out += ColourLine(sundayKey, style.sunday, report.sunday);
    out += ColourLine(otherKey, style.other, report.other);
    out += ColourLine(lineKey, style.line, report.line);
    out += std::string(kProposal);
    out += ' ' + std::string(sundayKey) + '=' + ColourText(proposal.sunday);
    out += ' ' + std::string(otherKey) + '=' + ColourText(proposal.other);
    out += ' ' + std::string(lineKey) + '=' + ColourText(proposal.line) + '\n';
    Print(out);
    return 0;
}

// contrast [--picture FILE] [--date D]; it reads config.ini (box, colours,
// backdrop, the picture chosen last).
constexpr OptionSpec kOptions[] = {WithValue(kPicture), WithValue(kDate), kConfigOption};
constexpr CommandSpec kContrastCommand{"contrast", kOptions, 0, &RunContrast};

} // namespace
} // namespace cli

extern "C" __attribute__((visibility("default"))) int orvanel_cli_contrast(int argc,
                                                                           const char* const* argv) {
    return cli::RunInDrawModule(cli::kContrastCommand, argc, argv);
}
static_assert(std::is_same_v<decltype(&orvanel_cli_contrast), cli::DrawEntry>);
