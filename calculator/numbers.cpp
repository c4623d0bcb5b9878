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

AnswerText::AnswerText(float answer) {
    // Never "-nan": a sign means nothing on a not-a-number.
    constexpr std::string_view kNotANumber = "nan";
    if (std::isnan(answer)) {
        kNotANumber.copy(text_, kNotANumber.size());
        size_ = kNotANumber.size();
        return;
    }
    // The float's own value, written as printf writes it once made a double.
    std::to_chars_result written = std::to_chars(text_, text_ + sizeof text_, answer, std::chars_format::general, 6);
    size_ = static_cast<std::size_t>(written.ptr - text_);
}

}  // namespace qx
