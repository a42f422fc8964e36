#include "app/ColourAdvice.h"

#include <vector>

#include "platform/PicturePixels.h"
#include "platform/QImageSurface.h"

namespace {

// The pixels under the box and where the month leaves ink on them; the
// texts are measured as the wallpaper draws them.
struct InkOnPicture {
    PicturePixels pixels;
    std::vector<InkArea> areas;
};

std::optional<InkOnPicture> InkUnderBox(const QImage& picture, const BoxTwips& box,
                                        const CalendarStyle& style, const TextMeasurer& measurer,
                                        std::chrono::year_month_day today) {
    const BoxMetrics metrics = MetricsOf(box);
    PicturePixels pixels(picture, metrics);
    if (pixels.empty()) {
        return std::nullopt;
    }
    const QImageSurface measuring(QSize(1, 1), Qt::white);
    std::vector<InkArea> areas = LayoutAreas(measuring, measurer, metrics, style, today);
    return InkOnPicture{std::move(pixels), std::move(areas)};
}

} // namespace

std::optional<ContrastReport> ContrastUnderBox(const QImage& picture, const BoxTwips& box,
                                               const CalendarStyle& style,
                                               const TextMeasurer& measurer,
                                               std::chrono::year_month_day today) {
    const auto ink = InkUnderBox(picture, box, style, measurer, today);
    if (!ink) {
        return std::nullopt;
    }
    return MeasureContrast(ink->pixels.View(), ink->areas, style);
}

std::optional<ColourProposal> ProposalUnderBox(const QImage& picture, const BoxTwips& box,
                                               const CalendarStyle& style,
                                               const TextMeasurer& measurer,
                                               std::chrono::year_month_day today) {
    const auto ink = InkUnderBox(picture, box, style, measurer, today);
    if (!ink) {
        return std::nullopt;
    }
    return ProposeColours(ink->pixels.View(), ink->areas, style);
}
