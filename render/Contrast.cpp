#include "render/Contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "base/ProgramInfo.h"
#include "base/Twips.h"
#include "render/DrawCalendar.h"

namespace {

// sRGB components to linear light, as WCAG 2 takes them (its 0.03928 and
// the sRGB standard's 0.04045 part no 8-bit value).
const std::array<double, 256> kLinear = [] {
    std::array<double, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double c = static_cast<double>(i) / 255;
        table[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return table;
}();

double Linear(int component) {
    return kLinear[static_cast<std::size_t>(std::clamp(component, 0, 255))];
}

double Luminance(int r, int g, int b) {
    return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}

// The pixel whose 15-twip span holds a position, as the surfaces draw it
// (platform/TwipMapping.h), with the same hair of slack.
int PixelIndex(double twips) {
    constexpr double kLimit = 1 << 24;
    if (std::isnan(twips)) {
        return 0;
    }
    return static_cast<int>(std::clamp(std::floor(twips / kTwipsPerPixel + 1e-6), -kLimit, kLimit));
}

// A surface that draws nothing and keeps where the ink would go: texts by
// the metrics of another surface, lines as they are.
class AreaSurface final : public Surface {
public:
    explicit AreaSurface(const Surface& metrics) : metrics_(metrics) {}

    void SetFontName(const std::string& family) override { font_.family = family; }
    void SetFontSize(double points) override { font_.points = points; }
    void SetFontBold(bool bold) override { font_.bold = bold; }
    void SetForeColor(Colour colour) override { colour_ = colour; }
    void SetTextOutline(Colour, double) override {}
    void Cls() override { areas.clear(); }
    void Line(double x1, double y1, double x2, double y2) override {
        areas.push_back({colour_, true, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                         std::max(y1, y2)});
    }
    void FillRoundedRect(double, double, double, double, double, Colour, double) override {}
    void SetCurrentX(double x) override { x_ = x; }
    void SetCurrentY(double y) override { y_ = y; }
    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }
    void Print(std::string_view text) override {
        const TextMetrics m = metrics_.Measure(font_, text);
        if (m.visibleRight > m.visibleLeft) {
            areas.push_back({colour_, false, x_ + m.visibleLeft, y_ + m.inkTop,
                             x_ + m.visibleRight, y_ + m.inkBottom});
        }
        x_ = 0;
        y_ += m.lineHeight;
    }
    double PrintWidth(std::string_view text) const override {
        return metrics_.Measure(font_, text).width;
    }
    std::string FontName() const override { return font_.family; }
    TextMetrics Measure(const FontState& font, std::string_view text) const override {
        return metrics_.Measure(font, text);
    }

    std::vector<InkArea> areas;

private:
    const Surface& metrics_;
    FontState font_{std::string(program::kDesignTypeface), 12, false};
    Colour colour_;
    double x_ = 0;
    double y_ = 0;
};

} // namespace

double RelativeLuminance(Colour colour) {
    return Luminance(colour.r, colour.g, colour.b);
}

double ContrastRatio(double luminanceA, double luminanceB) {
    const auto [darker, lighter] = std::minmax(luminanceA, luminanceB);
    return (lighter + 0.05) / (darker + 0.05);
}

double ContrastRatio(Colour a, Colour b) {
    return ContrastRatio(RelativeLuminance(a), RelativeLuminance(b));
}

Colour ContrastingShade(Colour colour) {
    constexpr Colour kBlack{0, 0, 0};
    constexpr Colour kWhite{255, 255, 255};
    return ContrastRatio(colour, kWhite) > ContrastRatio(colour, kBlack) ? kWhite : kBlack;
}

Colour BackdropColour(const CalendarStyle& style) {
    constexpr Colour kBlack{0, 0, 0};
    constexpr Colour kWhite{255, 255, 255};
    const double onWhite =
        std::min(ContrastRatio(style.other, kWhite), ContrastRatio(style.sunday, kWhite));
    const double onBlack =
        std::min(ContrastRatio(style.other, kBlack), ContrastRatio(style.sunday, kBlack));
    return onWhite >= onBlack ? kWhite : kBlack;
}

std::vector<InkArea> LayoutAreas(const Surface& metrics, const TextMeasurer& measurer,
                                 const BoxMetrics& box, const CalendarStyle& style,
                                 std::chrono::year_month_day today) {
    AreaSurface surface(metrics);
    DrawCalendar(surface, measurer, box, style, today);
    return std::move(surface.areas);
}

std::vector<double> LuminancesUnder(const RgbView& picture, std::span<const InkArea> areas,
                                    Colour colour, bool lines, const CalendarStyle& style) {
    const int width = picture.width;
    const int height = picture.height;
    if (width <= 0 || height <= 0 ||
        picture.rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        return {};
    }
    // Pixels in the view's own numbering; a pixel under two texts counts once.
    std::vector<bool> under(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (const InkArea& area : areas) {
        if (area.line != lines || !(area.colour == colour)) {
            continue;
        }
        const int left = PixelIndex(area.left) - picture.left;
        const int top = PixelIndex(area.top) - picture.top;
        // A line covers its own row or column and stops short of its end
        // pixel; a text covers every pixel its ink band touches.
        int right = 0;
        int bottom = 0;
        if (area.line) {
            right = std::max(PixelIndex(area.right) - picture.left, left + 1);
            bottom = std::max(PixelIndex(area.bottom) - picture.top, top + 1);
        } else {
            right = static_cast<int>(std::ceil(area.right / kTwipsPerPixel - 1e-6)) - picture.left;
            bottom = static_cast<int>(std::ceil(area.bottom / kTwipsPerPixel - 1e-6)) - picture.top;
        }
        for (int y = std::max(top, 0); y < std::min(bottom, height); ++y) {
            for (int x = std::max(left, 0); x < std::min(right, width); ++x) {
                under[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)] = true;
            }
        }
    }
    // The backdrop lies between the picture and the calendar, at its opacity.
    const double alpha = std::clamp(style.backdrop / 100, 0.0, 1.0);
    const Colour panel = BackdropColour(style);
    const auto blend = [alpha](int pixel, int over) {
        return static_cast<int>(std::nearbyint(pixel * (1 - alpha) + over * alpha));
    };
    std::vector<double> luminances;
    for (std::size_t i = 0; i < under.size(); ++i) {
        if (!under[i]) {
            continue;
        }
        const std::uint8_t* p = &picture.rgb[i * 3];
        luminances.push_back(alpha > 0 ? Luminance(blend(p[0], panel.r), blend(p[1], panel.g),
                                                   blend(p[2], panel.b))
                                       : Luminance(p[0], p[1], p[2]));
    }
    std::sort(luminances.begin(), luminances.end());
    return luminances;
}

double LowContrast(double luminance, std::span<const double> sortedLuminances, double share) {
    const std::size_t n = sortedLuminances.size();
    if (n == 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const auto allowed = static_cast<std::size_t>(std::floor(std::clamp(share, 0.0, 1.0) * n));
    // How many pixels stay below ratio t: those whose luminance lies strictly
    // between the two a ratio of exactly t has on either side.
    const auto below = [&](double t) {
        const double low = (luminance + 0.05) / t - 0.05;
        const double high = t * (luminance + 0.05) - 0.05;
        const auto from = std::upper_bound(sortedLuminances.begin(), sortedLuminances.end(), low);
        const auto to = std::lower_bound(sortedLuminances.begin(), sortedLuminances.end(), high);
        return to > from ? static_cast<std::size_t>(to - from) : std::size_t{0};
    };
    // The largest ratio that no more than the allowed share stays below: the
    // per-pixel ratio at that rank.
    double reached = 1;
    double missed = 21.5;
    if (below(missed) <= allowed) {
        return 21;
    }
    for (int i = 0; i < 64; ++i) {
        const double middle = (reached + missed) / 2;
        (below(middle) <= allowed ? reached : missed) = middle;
    }
    return reached;
}

ContrastReport MeasureContrast(const RgbView& picture, std::span<const InkArea> areas,
                               const CalendarStyle& style) {
    const auto measure = [&](Colour colour, bool lines) -> std::optional<double> {
        const std::vector<double> luminances =
            LuminancesUnder(picture, areas, colour, lines, style);
        if (luminances.empty()) {
            return std::nullopt;
        }
        return LowContrast(RelativeLuminance(colour), luminances);
    };
    return {measure(style.sunday, false), measure(style.other, false), measure(style.line, true)};
}
