#include "calculator/numbers.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace qx {

float toSingle(double value) {
    // Beyond the largest float by half a unit or more, the nearest is an infinity.
    constexpr double kOverflow = 0x1.ffffffp127;
    if (std::fabs(value) >= kOverflow) return std::copysign(std::numeric_limits<float>::infinity(), value);
    if (std::fabs(value) > FLT_MAX) return value > 0 ? FLT_MAX : -FLT_MAX;
    return static_cast<float>(value);
}

std::string answerText(float answer) {
    if (std::isnan(answer)) return "nan";  // never "-nan": a sign means nothing on a not-a-number
    char text[32];
    std::to_chars_result written =
        std::to_chars(text, text + sizeof text, static_cast<double>(answer), std::chars_format::general, 6);
    return std::string(text, written.ptr);
}

}  // namespace qx
