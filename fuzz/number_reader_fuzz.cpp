// Fuzzes the number reader with arbitrary bytes: it must never crash, must
// take exactly the characters a simple reference says form the number,
// however the bytes are cut into pieces, and must give a value within a
// float's rounding of the text's value.

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/tokens.h"
#include "calculator/number_reader.h"
#include "typed_string.h"

using namespace qx;

namespace {

using Status = NumberRead::Status;

struct Expected {
    Status status;
    std::size_t taken;  // characters the read should take, blanks included
    std::string number;
};

// A plain restatement of what a number looks like, as a walk over
// character classes: blanks, sign, digits, point, digits, exponent.
Expected reference(const std::string& text) {
    auto is = [&](std::size_t at, const char* set) {
        return at < text.size() && std::string(set).find(text[at]) != std::string::npos;
    };
    const char* digits = "0123456789";
    std::size_t at = 0;
    while (is(at, " \t\n\v\f\r")) ++at;
    if (at == text.size()) return {Status::EndOfInput, at, ""};
    std::size_t start = at;
    if (is(at, "+-")) ++at;
    std::size_t before = at;
    while (is(at, digits)) ++at;
    bool whole = at > before;
    bool fraction = false;
    if (is(at, ".")) {
        ++at;
        std::size_t after = at;
        while (is(at, digits)) ++at;
        fraction = at > after;
    }
    if (!whole && !fraction) return {Status::NotANumber, at, ""};
    if (is(at, "eE")) {
        ++at;
        if (is(at, "+-")) ++at;
        while (is(at, digits)) ++at;
    }
    return {Status::Number, at, text.substr(start, at - start)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // Pieces of 1 to 8 bytes, or the whole text, as its length picks.
    std::size_t piece = size % 9 == 0 ? TypedString::kLines : size % 9;
    TypedString typing(text, piece);
    Tokens tokens(typing);
    NumberRead read = tokens.number();
    // What the next read finds tells how much the number took: the rest of
    // its line, and the lines after it.
    std::string left;
    bool cut = false;
    for (std::string line; tokens.line(line, std::string::npos, cut);) left += line + "\n";
    std::size_t leftBytes = left.size();
    if (!left.empty() && text.back() != '\n') --leftBytes;  // no break ended the last line
    std::size_t taken = text.size() - leftBytes;

    Expected expected = reference(text);
    if (expected.status == Status::Number) {
        errno = 0;
        double exact = std::strtod(expected.number.c_str(), nullptr);
        if (errno == ERANGE && std::isinf(exact)) expected.status = Status::NotANumber;
    }
    if (read.status != expected.status || taken != expected.taken) std::abort();
    if (read.status == Status::Number) {
        double exact = std::strtod(expected.number.c_str(), nullptr);
        if (std::fabs(exact) <= FLT_MAX) {
            double error = std::fabs(static_cast<double>(read.value) - exact);
            if (error > std::fabs(exact) * 0x1p-24 + 0x1p-150) std::abort();
        } else if (!std::isinf(read.value) && std::fabs(read.value) != FLT_MAX) {
            std::abort();
        }
    }
    return 0;
}
