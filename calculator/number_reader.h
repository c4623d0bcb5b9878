#pragma once
// Reads one number as the user typed it.

#include <istream>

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

// The first step of readNumber: the same text taken, read as the nearest
// double, exactly as strtod reads it, before the rounding to a float. Its
// status is readNumber's; value is meaningful for Number only.
struct DoubleRead {
    NumberRead::Status status;
    double value;
};
DoubleRead readDouble(std::istream& in);

}  // namespace qx
