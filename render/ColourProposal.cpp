#include "render/ColourProposal.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr double kRedReach = 30;       // degrees either side of red
constexpr double kSaturatedEnough = 0.25;
constexpr int kLightnessSteps = 200;   // from black to white
constexpr Hsl kRed{0, 1, 0.5};
constexpr Hsl kBlue{240, 1, 0.5};

double Component(double value) {
    return std::nearbyint(std::clamp(value, 0.0, 1.0) * 255);
}

// One colour's search: the candidates of one hue from black to white.
class LightnessSearch {
public:
    LightnessSearch(Hsl family, std::span<const double> luminances, double target)
        : luminances_(luminances), target_(target) {
        for (int step = 0; step <= kLightnessSteps; ++step) {
            family.lightness = static_cast<double>(step) / kLightnessSteps;
            const Colour colour = FromHsl(family);
            candidates_.push_back(
                {colour, family.lightness, LowContrast(RelativeLuminance(colour), luminances_)});
        }
    }

    bool Reaches(Colour colour) const {
        return LowContrast(RelativeLuminance(colour), luminances_) >= target_;
    }

    // The candidate nearest `lightness` that reaches the target and keeps
    // clear of `avoid`; failing that, the one reaching it farthest from
    // `avoid`; failing that, the one with the highest contrast.
    Colour Best(double lightness, std::optional<Colour> avoid) const {
        const Candidate* nearest = nullptr;
        const Candidate* farthest = nullptr;
        const Candidate* strongest = &candidates_.front();
        for (const Candidate& c : candidates_) {
            if (c.contrast > strongest->contrast) {
                strongest = &c;
            }
            if (!(c.contrast >= target_)) {
                continue;
            }
            const double distance = avoid ? ColourDistance(c.colour, *avoid) : kDistinctColours;
            if (distance >= kDistinctColours &&
                (nearest == nullptr ||
                 std::abs(c.lightness - lightness) < std::abs(nearest->lightness - lightness))) {
                nearest = &c;
            }
            if (avoid &&
                (farthest == nullptr || distance > ColourDistance(farthest->colour, *avoid))) {
                farthest = &c;
            }
        }
        if (nearest != nullptr) {
            return nearest->colour;
        }
        return farthest != nullptr ? farthest->colour : strongest->colour;
    }

private:
    struct Candidate {
        Colour colour;
        double lightness = 0;
        double contrast = 0;
    };
    std::span<const double> luminances_;
    double target_ = 0;
    std::vector<Candidate> candidates_;
};

// The family a colour keeps: its own hue and saturation.
Hsl FamilyOf(Colour colour) {
    Hsl hsl = ToHsl(colour);
    hsl.lightness = 0.5;
    return hsl;
}

} // namespace

Hsl ToHsl(Colour colour) {
    const double r = std::clamp(colour.r, 0, 255) / 255.0;
    const double g = std::clamp(colour.g, 0, 255) / 255.0;
    const double b = std::clamp(colour.b, 0, 255) / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    Hsl hsl;
    hsl.lightness = (high + low) / 2;
    const double chroma = high - low;
    if (chroma == 0) {
        return hsl;
    }
    hsl.saturation = chroma / (1 - std::abs(2 * hsl.lightness - 1));
    double hue = 0;
    if (high == r) {
        hue = std::fmod((g - b) / chroma, 6.0);
    } else if (high == g) {
        hue = (b - r) / chroma + 2;
    } else {
        hue = (r - g) / chroma + 4;
    }
    hsl.hue = hue * 60 < 0 ? hue * 60 + 360 : hue * 60;
    return hsl;
}

Colour FromHsl(const Hsl& hsl) {
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double sector = std::fmod(std::fmod(hsl.hue, 360.0) + 360.0, 360.0) / 60;
    const double x = chroma * (1 - std::abs(std::fmod(sector, 2.0) - 1));
    double r = 0;
    double g = 0;
    double b = 0;
    switch (static_cast<int>(sector)) {
    case 0: r = chroma, g = x; break;
    case 1: r = x, g = chroma; break;
    case 2: g = chroma, b = x; break;
    case 3: g = x, b = chroma; break;
    case 4: r = x, b = chroma; break;
    default: r = chroma, b = x; break;
    }
    const double m = hsl.lightness - chroma / 2;
    return {static_cast<int>(Component(r + m)), static_cast<int>(Component(g + m)),
            static_cast<int>(Component(b + m))};
}

bool IsRedFamily(Colour colour) {
    const Hsl hsl = ToHsl(colour);
    return hsl.saturation >= kSaturatedEnough &&
           (hsl.hue <= kRedReach || hsl.hue >= 360 - kRedReach);
}

double ColourDistance(Colour a, Colour b) {
    return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
}

ColourProposal ProposeColours(const RgbView& picture, std::span<const InkArea> areas,
                              const CalendarStyle& style) {
    CalendarStyle bare = style;
    bare.backdrop = 0;
    const auto propose = [&](Colour own, Hsl family, bool lines, double target,
                             std::optional<Colour> avoid) {
        const std::vector<double> luminances = LuminancesUnder(picture, areas, own, lines, bare);
        if (luminances.empty()) {
            return own;
        }
        const LightnessSearch search(family, luminances, target);
        if (search.Reaches(own) && (!avoid || ColourDistance(own, *avoid) >= kDistinctColours)) {
            return own;
        }
        return search.Best(ToHsl(own).lightness, avoid);
    };

    ColourProposal proposal;
    const Hsl otherFamily = IsRedFamily(style.other) ? kBlue : FamilyOf(style.other);
    proposal.other = propose(style.other, otherFamily, false, kTextContrast, std::nullopt);
    const Hsl sundayFamily = IsRedFamily(style.sunday) ? FamilyOf(style.sunday) : kRed;
    proposal.sunday = propose(style.sunday, sundayFamily, false, kTextContrast, proposal.other);
    proposal.line = propose(style.line, FamilyOf(style.line), true, kLineContrast, std::nullopt);
    return proposal;
}
