#include "render/getYDate.h"

#include <array>
#include <charconv>
#include <stdexcept>

#include "engine/clsDate.h"

namespace {

constexpr std::array<std::string_view, 12> kLunarMonthNames = {
    "正月", "二月", "三月", "四月", "五月", "六月",
    "七月", "八月", "九月", "十月", "十一月", "十二月",
};

int DigitsValue(std::string_view digits) {
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc{} || end != digits.data() + digits.size()) {
        throw std::invalid_argument("not a YYYYMMDD date text: " + std::string(digits));
    }
    return value;
}

} // namespace

std::string LunarCaption(int year, int month, int day) {
    clsDate date;
    date.sInitDate(year, month, day);
    const int lunarMonth = date.lMonth();
    std::string text = date.CDayStr(date.lDay());
    if (text == "初一") {
        if (lunarMonth < 1 || lunarMonth > 12) {
            throw std::out_of_range("no lunar month " + std::to_string(lunarMonth));
        }
        return std::string(kLunarMonthNames[lunarMonth - 1]);
    }
    return text;
}

std::string getYDate(std::string_view dateText) {
    if (dateText.size() < 8) {
        throw std::invalid_argument("not a YYYYMMDD date text: " + std::string(dateText));
    }
    return LunarCaption(DigitsValue(dateText.substr(0, 4)), DigitsValue(dateText.substr(4, 2)),
                        DigitsValue(dateText.substr(6, 2)));
}
