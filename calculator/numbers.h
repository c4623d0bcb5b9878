#pragma once
// Numbers as the calculator keeps and shows them: single precision.

#include <string>

namespace qx {

// Rounds a double to the nearest float, giving an infinity of its sign when it
// lies beyond the float range.
float toSingle(double value);

// An answer as a stream writes a double by default (six significant digits,
// as "%g" does), but every not-a-number as "nan".
std::string answerText(float answer);

}  // namespace qx
