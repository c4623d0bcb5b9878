#include "calculator/number_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/decimal.h"
#include "calculator/numbers.h"

namespace qx {

namespace {

class Scanner {
public:
    explicit Scanner(std::istream& in) : in_(in), buffer_(*in.rdbuf()) {}

    // Takes the next character when it is one of those given, and gives it.
    std::optional<char> takeOneOf(const char* accepted) {
        int next = peek();
        if (next == std::char_traits<char>::eof()) return std::nullopt;
        for (const char* c = accepted; *c; ++c) {
            if (next == static_cast<unsigned char>(*c)) {
                buffer_.sbumpc();
                return *c;
            }
        }
        return std::nullopt;
    }

    // Takes the next character when it is a digit, and gives it.
    bool takeDigit(char& digit) {
        int next = peek();
        if (next < '0' || next > '9') return false;
        digit = static_cast<char>(buffer_.sbumpc());
        return true;
    }

private:
    int peek() {
        int next = buffer_.sgetc();
        if (next == std::char_traits<char>::eof()) in_.setstate(std::ios::eofbit);
        return next;
    }

    std::istream& in_;
    std::streambuf& buffer_;
};

// The digits of a number as typed, in a bounded room: as many significant
// digits as a correctly rounded double can depend on (it is decided within
// the first 768), and of the rest only whether one was not zero. So a line of
// digits without end takes no more memory than a short number, and reads as
// the same value.
class NumberDigits {
public:
    void addWhole(char digit);     // a digit before the decimal point
    void addFraction(char digit);  // a digit after it
    // The value of the whole number, correctly rounded, with `exponent` as
    // typed after the e (clamped to kPowerLimit): exactly what strtod gives for
    // the whole text. Nothing when it lies beyond the double range.
    std::optional<double> value(bool negative, std::int64_t exponent) const;

    // Powers of ten stop growing here: far beyond any double either way, and
    // far from where adding or taking away digits could overflow.
    static constexpr std::int64_t kPowerLimit = std::int64_t{1} << 50;

private:
    static constexpr std::size_t kMostSignificant = 800;
    std::string significant_;        // from the first digit that is not zero
    std::int64_t shift_ = 0;  // the power of ten the significant digits stand at
    bool dropped_ = false;    // whether a dropped digit was not zero
};

void NumberDigits::addWhole(char digit) {
    if (significant_.empty() && digit == '0') return;  // a leading zero
    if (significant_.size() < kMostSignificant) {
        significant_ += digit;
    } else {
        shift_ = std::min(shift_ + 1, kPowerLimit);
        dropped_ = dropped_ || digit != '0';
    }
}

void NumberDigits::addFraction(char digit) {
    if (significant_.empty() && digit == '0') {
        shift_ = std::max(shift_ - 1, -kPowerLimit);
    } else if (significant_.size() < kMostSignificant) {
        significant_ += digit;
        shift_ = std::max(shift_ - 1, -kPowerLimit);
    } else {
        dropped_ = dropped_ || digit != '0';
    }
}

std::optional<double> NumberDigits::value(bool negative, std::int64_t exponent) const {
    // The significant digits, a last digit standing for all those dropped, then the
    // power of ten: "-123456e-5".
    char text[kMostSignificant + 32];  // room for the digits, a sign, a last digit and the power
    char* end = text;
    if (negative) *end++ = '-';
    if (significant_.empty()) {
        *end++ = '0';
    } else {
        end = std::copy(significant_.begin(), significant_.end(), end);
    }
    std::int64_t power = shift_ + exponent;
    if (dropped_) {
        *end++ = '1';
        --power;
    }
    // Beyond this the value is an infinity or zero either way.
    power = std::clamp<std::int64_t>(power, -100000, 100000);
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, power).ptr;

    if (std::optional<double> read = decimalToDouble(std::string_view(text, static_cast<std::size_t>(end - text))))
        return read;
    // Out of range: beyond the largest double when the first digit stands
    // at 10^0 or above, else below the smallest, which reads as zero.
    std::int64_t digits = static_cast<std::int64_t>(significant_.size()) + (dropped_ ? 1 : 0);
    if (power + digits - 1 >= 0) return std::nullopt;
    return negative ? -0.0 : 0.0;
}

}  // namespace

DoubleRead readDouble(std::istream& in) {
    std::istream::sentry ready(in);  // skips blanks
    if (!ready) return {NumberRead::Status::EndOfInput, 0};

    Scanner scan(in);
    bool negative = scan.takeOneOf("+-") == '-';
    NumberDigits digits;
    bool any = false;
    for (char digit; scan.takeDigit(digit); any = true) digits.addWhole(digit);
    if (scan.takeOneOf("."))
        for (char digit; scan.takeDigit(digit); any = true) digits.addFraction(digit);
    if (!any) return {NumberRead::Status::NotANumber, 0};

    std::int64_t exponent = 0;
    if (scan.takeOneOf("eE")) {
        bool negativeExponent = scan.takeOneOf("+-") == '-';
        for (char digit; scan.takeDigit(digit);)
            exponent = std::min(exponent * 10 + (digit - '0'), NumberDigits::kPowerLimit);
        if (negativeExponent) exponent = -exponent;
    }

    std::optional<double> value = digits.value(negative, exponent);
    if (!value) return {NumberRead::Status::NotANumber, 0};
    return {NumberRead::Status::Number, *value};
}

NumberRead readNumber(std::istream& in) {
    DoubleRead read = readDouble(in);
    if (read.status != NumberRead::Status::Number) return {read.status, 0};
    return {NumberRead::Status::Number, toSingle(read.value)};
}

}  // namespace qx
