#include "calculator/decimal.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace qx {

// For libraries without a floating-point std::from_chars (libc++) or with
// one that misreads long texts (mingw-w64's); their strtod reads them right.
std::optional<double> decimalToDouble(std::string_view text) {
    std::string terminated(text);
    errno = 0;
    double value = std::strtod(terminated.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return value;  // below the smallest double: zero or a subnormal, as rounded
}

}  // namespace qx
