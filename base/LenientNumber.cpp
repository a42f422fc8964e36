#include "base/LenientNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Walks the characters that are not skipped, one at a time.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) { Skip(); }

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    void Next() {
        ++pos_;
        Skip();
    }
    std::size_t Position() const { return pos_; }
    void Rewind(std::size_t pos) { pos_ = pos; }

private:
    void Skip() {
        while (pos_ < text_.size() && IsSkipped(text_[pos_])) {
            ++pos_;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

double LenientNumber(std::string_view text) {
    // The number is copied without its blanks into `number` and converted in
    // one go by std::from_chars, which ignores the locale (Qt sets the
    // user's locale, in which strtod might expect a decimal comma).
    std::string number;
    Reader in(text);
    if (in.Peek() == '+' || in.Peek() == '-') {
        number += in.Peek();
        in.Next();
    }
    // Decimal magnitude of the mantissa, to tell an overflow from an
    // underflow when from_chars reports the value out of range.
    long long magnitude = 0;
    bool nonZeroSeen = false;
    bool digitSeen = false;
    while (IsDigit(in.Peek())) {
        nonZeroSeen = nonZeroSeen || in.Peek() != '0';
        magnitude += nonZeroSeen ? 1 : 0;
        digitSeen = true;
        number += in.Peek();
        in.Next();
    }
    if (in.Peek() == '.') {
        number += '.';
        in.Next();
        while (IsDigit(in.Peek())) {
            if (!nonZeroSeen) {
                nonZeroSeen = in.Peek() != '0';
                magnitude -= nonZeroSeen ? 0 : 1;
            }
            digitSeen = true;
            number += in.Peek();
            in.Next();
        }
    }
    if (!digitSeen) {
        return 0.0;
    }
    if (in.Peek() == 'e' || in.Peek() == 'E') {
        // An exponent counts only with at least one digit; "2e" reads as 2.
        const std::size_t mark = in.Position();
        std::string exponent = "e";
        in.Next();
        if (in.Peek() == '+' || in.Peek() == '-') {
            exponent += in.Peek();
            in.Next();
        }
        if (IsDigit(in.Peek())) {
            long long value = 0;
            while (IsDigit(in.Peek())) {
                value = std::min(value * 10 + (in.Peek() - '0'), 1'000'000'000LL);
                exponent += in.Peek();
                in.Next();
            }
            magnitude += exponent[1] == '-' ? -value : value;
            number += exponent;
        } else {
            in.Rewind(mark);
        }
    }

    double value = 0.0;
    const char* first = number.data();
    const char* last = first + number.size();
    if (*first == '+') {
        ++first; // from_chars takes a minus sign only
    }
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        // Too large for a double reads as the largest finite value, too
        // small as zero, both with their sign: the result is always finite.
        const bool negative = number.front() == '-';
        value = (nonZeroSeen && magnitude > 0) ? std::numeric_limits<double>::max() : 0.0;
        return negative ? -value : value;
    }
    return value;
}

double RoundHalfEven(double value) {
    // nearbyint rounds by the current rounding mode; the program never
    // leaves the default, round to nearest with ties to even.
    return std::nearbyint(value);
}
