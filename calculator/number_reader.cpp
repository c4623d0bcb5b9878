#include "calculator/number_reader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calculator/operators.h"

namespace {

class Scanner {
public:
    explicit Scanner(std::istream& in) : in_(in), buffer_(*in.rdbuf()) {}

    // Takes the next character when it is one of those given.
    bool takeOneOf(const char* accepted) {
        int next = peek();
        if (next == std::char_traits<char>::eof()) return false;
        for (const char* c = accepted; *c; ++c) {
            if (next == static_cast<unsigned char>(*c)) {
                buffer_.sbumpc();
                return true;
            }
        }
        return false;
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

}  // namespace

void NumberDigits::addWhole(char digit) {
    if (kept_.empty() && digit == '0') return;  // a leading zero
    if (kept_.size() < kMostKept) {
        kept_ += digit;
    } else {
        shift_ = std::min(shift_ + 1, kFarthest);
        dropped_ = dropped_ || digit != '0';
    }
}

void NumberDigits::addFraction(char digit) {
    if (kept_.empty() && digit == '0') {
        shift_ = std::max(shift_ - 1, -kFarthest);
    } else if (kept_.size() < kMostKept) {
        kept_ += digit;
        shift_ = std::max(shift_ - 1, -kFarthest);
    } else {
        dropped_ = dropped_ || digit != '0';
    }
}

std::string NumberDigits::text(bool negative, std::int64_t exponent) const {
    std::string number = negative ? "-" : "";
    if (kept_.empty()) return number + "0";
    number += kept_;
    std::int64_t power = shift_ + exponent;
    if (dropped_) {  // a last digit stands for all those dropped
        number += '1';
        --power;
    }
    // Beyond this the value is an infinity or zero either way.
    power = std::clamp<std::int64_t>(power, -100000, 100000);
    return number + "e" + std::to_string(power);
}

NumberRead readNumber(std::istream& in) {
    std::istream::sentry ready(in);  // flushes the prompt and skips blanks
    if (!ready) return {NumberRead::Status::EndOfInput, 0};

    Scanner scan(in);
    bool negative = scan.takeOneOf("-");
    if (!negative) scan.takeOneOf("+");
    NumberDigits digits;
    bool any = false;
    for (char digit; scan.takeDigit(digit); any = true) digits.addWhole(digit);
    if (scan.takeOneOf("."))
        for (char digit; scan.takeDigit(digit); any = true) digits.addFraction(digit);
    if (!any) return {NumberRead::Status::NotANumber, 0};

    std::int64_t exponent = 0;
    if (scan.takeOneOf("eE")) {
        bool negativeExponent = scan.takeOneOf("-");
        if (!negativeExponent) scan.takeOneOf("+");
        for (char digit; scan.takeDigit(digit);)
            exponent = std::min(exponent * 10 + (digit - '0'), NumberDigits::kFarthest);
        if (negativeExponent) exponent = -exponent;
    }

    errno = 0;
    double value = std::strtod(digits.text(negative, exponent).c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) return {NumberRead::Status::NotANumber, 0};
    return {NumberRead::Status::Number, toSingle(value)};
}
