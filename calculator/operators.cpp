#include "calculator/operators.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "calculator/numbers.h"

namespace qx {

namespace {

// Truncates toward zero; infinities, not-a-numbers and values whose truncation
// does not fit in 32 bits become the lowest 32-bit integer. A plain cast would
// be undefined for those.
std::int32_t truncateToInt32(float value) {
    if (!(value > -2147483649.0f && value < 2147483648.0f)) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

}  // namespace

namespace evaluation {

float add(float first, float second) { return first + second; }
float subtract(float first, float second) { return first - second; }
float multiply(float first, float second) { return first * second; }
float divide(float first, float second) { return first / second; }

// The integer division has no answer for a divisor of 0: that gives
// not-a-number, as 0 / 0 does. Any remainder by -1 is 0, and computing it
// would overflow for the lowest integer.
float modulus(float first, float second) {
    std::int32_t dividend = truncateToInt32(first);
    std::int32_t divisor = truncateToInt32(second);
    if (divisor == 0) return std::numeric_limits<float>::quiet_NaN();
    if (divisor == -1) return 0.0f;
    return static_cast<float>(dividend % divisor);
}

float absolute(float first, float) { return std::fabs(first); }
float squareRoot(float first, float) { return toSingle(std::sqrt(static_cast<double>(first))); }
float ceiling(float first, float) { return toSingle(std::ceil(static_cast<double>(first))); }
float floor(float first, float) { return toSingle(std::floor(static_cast<double>(first))); }
float power(float first, float second) {
    return toSingle(std::pow(static_cast<double>(first), static_cast<double>(second)));
}

}  // namespace evaluation

const Operator* findOperator(char code) {
    for (const Operator& entry : kOperators)
        if (entry.codes.find(code) != std::string_view::npos) return &entry;
    return nullptr;
}


}  // namespace qx
