#pragma once
// Turns the decimal text of a number, such as "-123e-5", into the nearest
// double. Each standard library does it its own way; CMake builds the file
// for the one at hand: decimal_from_chars.cpp where std::from_chars reads
// floating point correctly, decimal_strtod.cpp elsewhere.

#include <optional>
#include <string_view>

namespace qx {

// The double nearest the text, correctly rounded; nothing when its value
// lies beyond the range of double, above it or (with some libraries) below
// the smallest, and the caller tells which.
std::optional<double> decimalToDouble(std::string_view text);

}  // namespace qx
