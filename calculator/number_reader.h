#pragma once
// Reads one number as the user typed it, from the bytes of the line it is
// on. A number may go on past the bytes at hand (a pipe hands a line over
// in parts), so the bytes are handed over as they come.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qx {

struct NumberRead {
    enum class Status { Number, NotANumber, EndOfInput };
    Status status;
    float value;  // meaningful for Number only
};

// The first step of a NumberRead: the text read as the nearest double,
// exactly as strtod reads it, before the rounding to a float. Its status is
// the NumberRead's; value is meaningful for Number only.
struct DoubleRead {
    NumberRead::Status status;
    double value;
};

// The digits of a number as typed, in a bounded room: as many significant
// digits as a correctly rounded double can depend on (it is decided within
// the first 768), and of the rest only whether one was not zero. So a line of
// digits without end takes no more memory than a short number, and reads as
// the same value.
class NumberDigits {
public:
    // Take the digits from `at` on, before the decimal point or after it,
    // and give where they stop.
    const char* addWhole(const char* at, const char* end);
    const char* addFraction(const char* at, const char* end);
    // The value of the whole number, correctly rounded, with `exponent` as
    // typed after the e (clamped to kPowerLimit): exactly what strtod gives
    // for the whole text. False when it lies beyond the double range.
    bool value(bool negative, std::int64_t exponent, double& read);
    bool any() const { return any_; }

    // Powers of ten stop growing here: far beyond any double either way, and
    // far from where adding or taking away digits could overflow.
    static constexpr std::int64_t kPowerLimit = std::int64_t{1} << 50;

private:
    static constexpr std::size_t kMostSignificant = 800;
    // A sign, the significant digits from the first that is not zero, a
    // digit for those dropped, and the power: "-123456e-5", the text the
    // conversion reads. The digits start at text_[1].
    char text_[kMostSignificant + 32];
    std::size_t kept_ = 0;
    std::int64_t shift_ = 0;  // the power of ten the significant digits stand at
    bool dropped_ = false;    // whether a dropped digit was not zero
    bool any_ = false;        // a digit was typed, zero or not
};

// Takes a number from the bytes handed to it: an optional sign, digits with
// at most one decimal point and, once a digit has been seen, an optional
// exponent: e or E, an optional sign, digits. The exponent letter and its
// sign are taken even with no digit after them. The text is read as a
// double and rounded to a float, so a value beyond the float range is an
// infinity of its sign. NotANumber when no digit was taken or the value
// lies beyond the double range. Blanks before it are the caller's to skip.
class NumberScan {
public:
    // Takes what of the bytes from `at` to `end` goes on with the number,
    // and gives where it stopped. Once it stops short of `end` the number is
    // whole; when it takes them all, it may go on in the bytes that follow.
    const char* take(const char* at, const char* end);
    std::size_t take(std::string_view bytes) {
        return static_cast<std::size_t>(take(bytes.data(), bytes.data() + bytes.size()) - bytes.data());
    }
    bool whole() const { return part_ == Part::Done; }
    // The number, once it is whole or nothing follows it.
    DoubleRead asDouble();
    NumberRead result();

private:
    enum class Part : std::uint8_t { Sign, Whole, Fraction, ExponentSign, Exponent, Done };

    Part part_ = Part::Sign;
    bool negative_ = false;
    bool negativeExponent_ = false;
    std::int64_t exponent_ = 0;
    NumberDigits digits_;
};

}  // namespace qx
