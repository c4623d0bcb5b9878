#pragma once
// Reads one number as the user typed it.

#include <cstdint>
#include <istream>
#include <string>

namespace qx {

struct NumberRead {
    enum class Status { Number, NotANumber, EndOfInput };
    Status status;
    float value;  // meaningful for Number only
};

// Skips blanks and line breaks, then takes an optional sign, digits with at
// most one decimal point and, once a digit has been seen, an optional
// exponent: e or E, an optional sign, digits. The exponent letter and its sign
// are taken even with no digit after them. The first other character stays in
// the stream. The text is read as a double and rounded to a float, so a value
// beyond the float range is an infinity of its sign. NotANumber when no digit
// was taken or the value lies beyond the double range; EndOfInput when the
// input ends before anything is taken.
NumberRead readNumber(std::istream& in);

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
    // typed after the e (saturated at kFarthest): exactly what strtod gives
    // for the whole text. False when it lies beyond the double range.
    bool value(bool negative, std::int64_t exponent, double& result) const;

    static constexpr std::int64_t kFarthest = std::int64_t{1} << 50;

private:
    static constexpr std::size_t kMostKept = 800;
    std::string kept_;        // from the first digit that is not zero
    std::int64_t shift_ = 0;  // the power of ten the kept digits stand at
    bool dropped_ = false;    // whether a dropped digit was not zero
};

}  // namespace qx
