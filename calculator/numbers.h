#pragma once
// Numbers as the calculator keeps and shows them: single precision.

#include <cstddef>
#include <string_view>

namespace qx {

// Rounds a double to the nearest float, giving an infinity of its sign when it
// lies beyond the float range.
float toSingle(double value);

// An answer as a stream writes a double by default (six significant digits,
// as "%g" does), but every not-a-number as "nan". It is kept in place: an
// answer is written once per operation, and needs no string of its own.
class AnswerText {
public:
    explicit AnswerText(float answer);
    operator std::string_view() const { return {text_, size_}; }

private:
    char text_[32];
    std::size_t size_ = 0;
};

}  // namespace qx
