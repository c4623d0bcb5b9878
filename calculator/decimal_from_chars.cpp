/*
 * Converts the text with std::from_chars, which takes no account of the locale.
 */
#include "calculator/decimal.h"

#include <charconv>
#include <system_error>

namespace qx {

std::optional<double> decimalToDouble(std::string_view text) {
    double value = 0;
    std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
    // A text such as 1e999 ends here.
    if (read.ec == std::errc::result_out_of_range) return std::nullopt;
    return value;
}

}  // namespace qx
