#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <vector>

#include "engine/CalendarTexts.h"
#include "engine/clsDate.h"

using namespace std::chrono;

namespace {

// The star sign of month m, day d, or nullptr when m-d is no day of the
// leap year 2000.
const lunar::StarSign* StarSignOf(std::int32_t m, std::int32_t d) {
    if (m < 1 || m > 12 || d < 1 || d > 31) {
        return nullptr;
    }
    const year_month_day date{year{2000}, month{static_cast<unsigned>(m)},
                              day{static_cast<unsigned>(d)}};
    if (!date.ok()) {
        return nullptr;
    }
    const std::int32_t key = m * 100 + d;
    for (const lunar::StarSign& sign : lunar::StarSigns) {
        const std::int32_t first = sign.firstMonth * 100 + sign.firstDay;
        const std::int32_t last = sign.lastMonth * 100 + sign.lastDay;
        const bool inside = first <= last ? (first <= key && key <= last)
                                          : (key >= first || key <= last); // over the new year
        if (inside) {
            return &sign;
        }
    }
    return nullptr; // not reached: the signs cover the year
}

// The characters of a UTF-8 text, each as its own text.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> chars;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = 1;
        while (i + length < text.size() &&
               (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
            ++length; // continuation bytes belong to the character before
        }
        chars.push_back(text.substr(i, length));
        i += length;
    }
    return chars;
}

std::string Concat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) {
        text += part;
    }
    return text;
}

} // namespace

std::string clsDate::Constellation(std::int32_t m, std::int32_t d) const {
    const lunar::StarSign* sign = StarSignOf(m, d);
    return sign != nullptr ? std::string(sign->name) : std::string();
}

std::string clsDate::Constellation2(std::int32_t m, std::int32_t d) const {
    const lunar::StarSign* sign = StarSignOf(m, d);
    return sign != nullptr ? std::string(sign->description) : std::string();
}

std::string clsDate::UpNumber(std::string_view Dxs) const {
    const std::size_t first = Dxs.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    Dxs = Dxs.substr(first, Dxs.find_last_not_of(' ') - first + 1);
    // The numeral of every character, units first; anything that is not a
    // digit reads as "零".
    std::vector<std::string> numerals;
    for (std::string_view c : Characters(Dxs)) {
        numerals.push_back(CDigitStr(c));
    }
    std::reverse(numerals.begin(), numerals.end());
    const std::size_t count = numerals.size();
    const auto isZero = [&](std::size_t place) { return numerals[place - 1] == lunar::kZero; };

    // A 万 group of zeros under a digit in the 亿 place writes no 万
    // (100000000 is 一亿, not 一亿万).
    const bool emptyWanGroup = count >= 9 && isZero(5) && isZero(6) && isZero(7) && isZero(8);

    // The pieces are found from the units up and written from the top down.
    std::vector<std::string> pieces;
    bool textStartsWithMark = false; // the text so far begins with 零, 万 or 亿
    for (std::size_t place = 1; place <= count; ++place) {
        const lunar::NumeralPlace& rule =
            place < lunar::NumeralPlaces.size() ? lunar::NumeralPlaces[place] : lunar::kHighPlace;
        std::string piece;
        if (!isZero(place)) {
            piece = numerals[place - 1] + std::string(rule.unit);
        } else if (!(place == 5 && emptyWanGroup)) {
            piece = rule.zero;
        }
        if (piece.empty()) {
            continue;
        }
        // A run of zeros writes a single 零, and none right before 万 or 亿.
        if (piece == lunar::kZero && textStartsWithMark) {
            continue;
        }
        textStartsWithMark = isZero(place);
        pieces.push_back(std::move(piece));
    }
    // A number that ends in 00 ends in its last unit (100 is 一百), not in
    // the 零 that the zero in the tens place leaves behind.
    if (count >= 3 && isZero(1) && isZero(2) && !pieces.empty() && pieces.front() == lunar::kZero) {
        pieces.erase(pieces.begin());
    }
    std::string text;
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        text += *piece;
    }
    return text;
}

std::string clsDate::Era(std::int32_t Y) const {
    using namespace lunar;
    const auto number = [this](std::int64_t n) { return UpNumber(std::to_string(n)); };
    if (Y <= 1873) {
        return std::string(kEraUnknown);
    }
    if (Y == 1874) {
        return Concat({kEraGuangxu, kFirstYearOfReign});
    }
    if (Y <= 1908) {
        // Guangxu years count on from 元年 1874, so 1875 is 一年 and 1908
        // 三十四年.
        return Concat({kEraGuangxu, number(Y - 1874), kYearChar});
    }
    if (Y == 1909) {
        return Concat({kEraXuantong, kFirstYearOfReign});
    }
    if (Y <= 1911) {
        // The Xuantong reign lasted until the Republic began in 1912, so
        // 1911 is its third year.
        return Concat({kEraXuantong, number(Y - 1909 + 1), kYearChar});
    }
    if (Y == 1912) {
        return Concat({kEraRepublic, kFirstYearOfReign});
    }
    if (Y <= 1948) {
        return Concat({kEraRepublic, number(Y - 1912 + 1), kYearChar});
    }
    if (Y == 1949) {
        return Concat({kEraPrc, kPrcFounded});
    }
    if (Y == 2000) {
        return std::string(kMillennium);
    }
    return Concat({kEraPrc, number(std::int64_t{Y} - 1949), kAnniversarySuffix});
}
