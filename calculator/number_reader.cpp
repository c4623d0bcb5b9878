#include "calculator/number_reader.h"

#include <algorithm>
#include <charconv>

#include "calculator/decimal.h"
#include "calculator/numbers.h"

namespace qx {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

const char* NumberDigits::addWhole(const char* at, const char* end) {
    for (; at != end && isDigit(*at); ++at) {
        any_ = true;
        if (kept_ == 0 && *at == '0') continue;  // a leading zero
        if (kept_ < kMostSignificant) {
            text_[1 + kept_++] = *at;
        } else {
            shift_ = std::min(shift_ + 1, kPowerLimit);
            dropped_ = dropped_ || *at != '0';
        }
    }
    return at;
}

// Each digit after the point kept, or a zero before the first kept, moves
// the point one place.
const char* NumberDigits::addFraction(const char* at, const char* end) {
    for (; at != end && isDigit(*at); ++at) {
        any_ = true;
        if (kept_ == kMostSignificant) {
            dropped_ = dropped_ || *at != '0';
            continue;
        }
        if (kept_ > 0 || *at != '0') text_[1 + kept_++] = *at;
        shift_ = std::max(shift_ - 1, -kPowerLimit);
    }
    return at;
}

bool NumberDigits::value(bool negative, std::int64_t exponent, double& read) {
    char* start = text_ + 1;
    if (negative) *--start = '-';
    char* end = text_ + 1 + kept_;
    if (kept_ == 0) *end++ = '0';
    std::int64_t power = shift_ + exponent;
    if (dropped_) {
        *end++ = '1';
        --power;
    }
    // Beyond this the value is an infinity or zero either way.
    power = std::clamp<std::int64_t>(power, -100000, 100000);
    *end++ = 'e';
    end = std::to_chars(end, text_ + sizeof text_, power).ptr;

    if (std::optional<double> converted = decimalToDouble(std::string_view(start, static_cast<std::size_t>(end - start)))) {
        read = *converted;
        return true;
    }
    // Out of range: beyond the largest double when the first digit stands
    // at 10^0 or above, else below the smallest, which reads as zero.
    std::int64_t digits = static_cast<std::int64_t>(kept_) + (dropped_ ? 1 : 0);
    if (power + digits - 1 >= 0) return false;
    read = negative ? -0.0 : 0.0;
    return true;
}

// Each part takes what it can and hands on to the next; a part that
// reaches the end of the bytes stays the part, as the number may go on. A
// number with no point goes through the fraction, which takes nothing.
const char* NumberScan::take(const char* at, const char* end) {
    if (at == end) return at;
    switch (part_) {
    case Part::Sign:
        if (*at == '+' || *at == '-') negative_ = *at++ == '-';
        part_ = Part::Whole;
        [[fallthrough]];
    case Part::Whole:
        at = digits_.addWhole(at, end);
        if (at == end) return at;
        if (*at == '.') ++at;
        part_ = Part::Fraction;
        [[fallthrough]];
    case Part::Fraction:
        at = digits_.addFraction(at, end);
        if (at == end) return at;
        if (!digits_.any() || (*at != 'e' && *at != 'E')) {
            part_ = Part::Done;
            return at;
        }
        ++at;
        part_ = Part::ExponentSign;
        [[fallthrough]];
    case Part::ExponentSign:
        if (at == end) return at;
        if (*at == '+' || *at == '-') negativeExponent_ = *at++ == '-';
        part_ = Part::Exponent;
        [[fallthrough]];
    case Part::Exponent:
        for (; at != end && isDigit(*at); ++at)
            exponent_ = std::min(exponent_ * 10 + (*at - '0'), NumberDigits::kPowerLimit);
        if (at != end) part_ = Part::Done;
        return at;
    case Part::Done: break;
    }
    return at;
}

DoubleRead NumberScan::asDouble() {
    part_ = Part::Done;
    double value = 0;
    if (!digits_.any() || !digits_.value(negative_, negativeExponent_ ? -exponent_ : exponent_, value))
        return {NumberRead::Status::NotANumber, 0};
    return {NumberRead::Status::Number, value};
}

NumberRead NumberScan::result() {
    DoubleRead read = asDouble();
    if (read.status != NumberRead::Status::Number) return {read.status, 0};
    return {NumberRead::Status::Number, toSingle(read.value)};
}

}  // namespace qx
