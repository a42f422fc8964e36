#include "base/Screen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "base/LenientNumber.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsBlank(text[at])) {
            ++at;
        }
        const std::size_t start = at;
        while (at < text.size() && !IsBlank(text[at])) {
            ++at;
        }
        if (at > start) {
            fields.push_back(text.substr(start, at - start));
        }
    }
    return fields;
}

// A whole decimal integer, nothing else.
std::optional<int> Whole(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "A<mark>B" with two whole numbers.
std::optional<std::pair<int, int>> Pair(std::string_view text, char mark) {
    const std::size_t at = text.find(mark);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> first = Whole(text.substr(0, at));
    const std::optional<int> second = Whole(text.substr(at + 1));
    if (!first || !second) {
        return std::nullopt;
    }
    return std::pair{*first, *second};
}

std::optional<std::pair<int, int>> Size(std::string_view text) {
    const auto size = Pair(text, 'x');
    if (!size || size->first <= 0 || size->second <= 0) {
        return std::nullopt;
    }
    return size;
}

std::string ScaleText(double scale) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, scale);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("1");
}

std::optional<double> Scale(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value) || value <= 0) {
        return std::nullopt;
    }
    return value;
}

constexpr std::string_view kPrimary = "primary";
constexpr std::string_view kNotPrimary = "-";
constexpr std::string_view kLayoutSeparator = "; ";

} // namespace

int PhysicalLength(int logical, double scale) {
    const double length = RoundHalfEven(logical * scale);
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(length, 0.0, kMax));
}

std::string ScreenName(std::string_view name) {
    std::string safe;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        safe += (byte <= 0x20 || byte == 0x7f || c == ';') ? '_' : c;
    }
    return safe.empty() ? std::string("screen") : safe;
}

std::string ScreenText(const Screen& screen, char separator) {
    std::string text = ScreenName(screen.name);
    text += separator;
    text += std::to_string(screen.x) + ',' + std::to_string(screen.y);
    text += separator;
    text += std::to_string(screen.width) + 'x' + std::to_string(screen.height);
    text += separator;
    text += std::to_string(screen.physicalWidth) + 'x' + std::to_string(screen.physicalHeight);
    text += separator;
    text += ScaleText(screen.scale);
    text += separator;
    text += screen.primary ? kPrimary : kNotPrimary;
    return text;
}

std::optional<Screen> ParseScreenText(std::string_view text) {
    const std::vector<std::string_view> fields = Fields(text);
    if (fields.size() != 6 || fields[0].find(';') != std::string_view::npos) {
        return std::nullopt;
    }
    const auto place = Pair(fields[1], ',');
    const auto logical = Size(fields[2]);
    const auto physical = Size(fields[3]);
    const std::optional<double> scale = Scale(fields[4]);
    if (!place || !logical || !physical || !scale ||
        (fields[5] != kPrimary && fields[5] != kNotPrimary)) {
        return std::nullopt;
    }
    return Screen{std::string(fields[0]), place->first,     place->second,
                  logical->first,         logical->second,  *scale,
                  physical->first,        physical->second, fields[5] == kPrimary};
}

std::string LayoutText(const ScreenLayout& layout) {
    std::string text;
    for (const Screen& screen : layout) {
        if (!text.empty()) {
            text += kLayoutSeparator;
        }
        text += ScreenText(screen);
    }
    return text;
}

std::optional<ScreenLayout> ParseLayoutText(std::string_view text) {
    ScreenLayout layout;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string_view entry = text.substr(start, end - start);
        if (entry.find_first_not_of(" \t") != std::string_view::npos) {
            const std::optional<Screen> screen = ParseScreenText(entry);
            if (!screen) {
                return std::nullopt;
            }
            layout.push_back(*screen);
        }
        start = end + 1;
    }
    return layout;
}
