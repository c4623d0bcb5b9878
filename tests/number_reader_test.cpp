#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "calculator/number_reader.h"

namespace qx {

namespace {

using Status = NumberRead::Status;
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Case {
    const char* typed;
    Status status;
    float value;       // for Number
    const char* left;  // what the next read finds
};

std::string rest(std::istream& in) {
    in.clear();
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(NumberReader, ReadsAsTheUserTypedIt) {
    const Case cases[] = {
        {"42\n", Status::Number, 42.0f, "\n"},
        {" \t\n\n  -3.25 rest", Status::Number, -3.25f, " rest"},
        {"+7", Status::Number, 7.0f, ""},
        {"-.5", Status::Number, -0.5f, ""},
        {"5.", Status::Number, 5.0f, ""},
        {"0.1", Status::Number, 0.1f, ""},
        {"2e", Status::Number, 2.0f, ""},
        {"2e+", Status::Number, 2.0f, ""},
        {"2E-x", Status::Number, 2.0f, "x"},
        {"2e+5x", Status::Number, 200000.0f, "x"},
        {"12abc", Status::Number, 12.0f, "abc"},
        {"2.5f", Status::Number, 2.5f, "f"},  // no C-style suffix
        {"7L", Status::Number, 7.0f, "L"},
        {"1.2.3", Status::Number, 1.2f, ".3"},
        {"1,5", Status::Number, 1.0f, ",5"},
        {"0x10", Status::Number, 0.0f, "x10"},
        {"1e39", Status::Number, kInf, ""},
        {"-1e39", Status::Number, -kInf, ""},
        {"3.4028235e38", Status::Number, FLT_MAX, ""},
        {"1e-400", Status::Number, 0.0f, ""},
        {"1e400", Status::NotANumber, 0, ""},
        {"-1e400 5", Status::NotANumber, 0, " 5"},
        {"inf", Status::NotANumber, 0, "inf"},
        {"nan", Status::NotANumber, 0, "nan"},
        {"e5", Status::NotANumber, 0, "e5"},
        {"-", Status::NotANumber, 0, ""},
        {"-\n", Status::NotANumber, 0, "\n"},
        {".", Status::NotANumber, 0, ""},
        {"+.e5", Status::NotANumber, 0, "e5"},
        {"abc\n", Status::NotANumber, 0, "abc\n"},
        {"", Status::EndOfInput, 0, ""},
        {"  \n\t\n", Status::EndOfInput, 0, ""},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.typed);
        NumberRead read = readNumber(in);
        EXPECT_EQ(read.status, c.status) << '"' << c.typed << '"';
        if (c.status == Status::Number && read.status == Status::Number) {
            EXPECT_EQ(read.value, c.value) << '"' << c.typed << '"';
        }
        EXPECT_EQ(rest(in), c.left) << '"' << c.typed << '"';
    }
}

TEST(NumberReader, EndsAfterANumberThatRanToTheEnd) {
    std::istringstream in("5");
    EXPECT_EQ(readNumber(in).status, Status::Number);
    EXPECT_EQ(readNumber(in).status, Status::EndOfInput);
}

TEST(NumberReader, ReadsSeveralFromOneLine) {
    std::istringstream in("2 3\n");
    EXPECT_EQ(readNumber(in).value, 2.0f);
    EXPECT_EQ(readNumber(in).value, 3.0f);
    EXPECT_EQ(rest(in), "\n");
}

// Counts the flushes of the stream the input is tied to.
class FlushCounter : public std::stringbuf {
public:
    int flushes = 0;

protected:
    int sync() override {
        ++flushes;
        return 0;
    }
};

TEST(NumberReader, FlushesThePromptBeforeReading) {
    FlushCounter counter;
    std::ostream prompt(&counter);
    std::istringstream in("1");
    in.tie(&prompt);
    readNumber(in);
    EXPECT_EQ(counter.flushes, 1);
}

}  // namespace

// The bound on the digits kept, and the conversion, against reading the whole
// text: every value must come out bit for bit as strtod reads the text as typed.
namespace bounded {

struct Read {
    double value;
    bool overflow;
    bool operator==(const Read& other) const {
        return std::memcmp(&value, &other.value, sizeof value) == 0 && overflow == other.overflow;
    }
};

Read strtodOf(const std::string& text) {
    errno = 0;
    double value = std::strtod(text.c_str(), nullptr);
    return {value, errno == ERANGE && std::isinf(value)};
}

// Reads the whole text as the calculator does, before the rounding to a float.
Read throughTheReader(const std::string& number) {
    std::istringstream in(number);
    DoubleRead read = readDouble(in);
    EXPECT_TRUE(rest(in).empty()) << number.substr(0, 60) << "... not read to its end";
    if (read.status == NumberRead::Status::Number) return {read.value, false};
    return {std::copysign(HUGE_VAL, number[0] == '-' ? -1.0 : 1.0), true};
}

void expectSameAsWholeText(const std::string& number, const std::string& what) {
    Read whole = strtodOf(number);
    Read read = throughTheReader(number);
    EXPECT_TRUE(read == whole) << what << ": " << number.size() << " characters, "
                               << number.substr(0, 60) << "... read as " << read.value
                               << " instead of " << whole.value;
}

// Decimal digits times a small factor, as a string of digits.
std::string times(std::string digits, int factor) {
    int carry = 0;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
        int product = (*d - '0') * factor + carry;
        *d = static_cast<char>('0' + product % 10);
        carry = product / 10;
    }
    while (carry > 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
        carry /= 10;
    }
    return digits;
}

// The exact decimal text of the point halfway between a positive double and
// the next one up.
std::string halfwayAbove(double value) {
    int exponent;
    double fraction = std::frexp(value, &exponent);  // value = fraction * 2^exponent
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    if (exponent < -1074) {  // a subnormal: its bits stand at 2^-1074
        mantissa >>= -1074 - exponent;
        exponent = -1074;
    }
    std::string digits = std::to_string(2 * mantissa + 1);  // halfway = (2m+1) * 2^(exponent-1)
    int power = exponent - 1;
    for (; power > 0; --power) digits = times(digits, 2);
    if (power == 0) return digits;
    for (int k = 0; k < -power; ++k) digits = times(digits, 5);  // (2m+1) * 5^k / 10^k
    std::size_t point = static_cast<std::size_t>(-power);
    if (digits.size() <= point) digits.insert(0, point - digits.size() + 1, '0');
    digits.insert(digits.size() - point, ".");
    return digits;
}

}  // namespace bounded

TEST(NumberReader, LongDigitStringsReadAsTheWholeTextDoes) {
    using namespace bounded;
    std::mt19937 random(20261215);
    auto digitsOf = [&](std::size_t count) {
        std::string digits;
        int style = static_cast<int>(random() % 4);  // any digits, runs of 0, runs of 9, a lone 1
        for (std::size_t i = 0; i < count; ++i) {
            char digit = static_cast<char>('0' + random() % 10);
            if (style == 1 && random() % 8 != 0) digit = '0';
            if (style == 2 && random() % 8 != 0) digit = '9';
            if (style == 3) digit = i == count / 2 ? '1' : '0';
            digits += digit;
        }
        return digits;
    };
    for (int n = 0; n < 3000; ++n) {
        std::string number = random() % 2 ? "-" : "";
        number += digitsOf(random() % 4 == 0 ? random() % 3000 : random() % 30);
        if (random() % 2) number += "." + digitsOf(random() % 3 == 0 ? random() % 3000 : random() % 30);
        if (number.find_first_of("0123456789") == std::string::npos) number += "7";
        if (random() % 2) number += "e" + std::to_string(static_cast<int>(random() % 4000) - 2000);
        expectSameAsWholeText(number, "random");
    }

    // Halfway points between doubles, written out exactly (up to 767
    // significant digits), then nudged far beyond the 800th digit.
    const double near[] = {0x1p-1074, 0x1.fffffffffffffp-1023, 0x1p-1022, 2.2250738585072014e-308,
                           1e-300, 0.1, 1.0, 3.0, 9007199254740992.0, 1e300, 1.7976931348623155e308};
    for (double value : near) {
        std::string tie = halfwayAbove(value);
        std::string below = tie;
        below.back() = static_cast<char>(below.back() - 1);  // ...4999... just below the tie
        if (tie.find('.') == std::string::npos) {  // a whole number: the nines go after a point
            tie += ".";
            below += ".";
        }
        expectSameAsWholeText(tie, "tie");
        expectSameAsWholeText(tie + std::string(4000, '0'), "tie and zeros");
        expectSameAsWholeText(tie + std::string(4000, '0') + "1", "just above the tie");
        expectSameAsWholeText(below + std::string(4000, '9'), "just below the tie");
        expectSameAsWholeText(tie + std::string(4000, '0') + "1e0", "just above, with an exponent");
    }

    // Huge and tiny exponents, and digits that shift them back.
    const std::string cases[] = {
        "1" + std::string(5000, '0') + "e-5000",
        "0." + std::string(5000, '0') + "1e5001",
        std::string(4000, '9') + "e-4000",
        "1e99999999999999999999999",
        "1e-99999999999999999999999",
        "0." + std::string(400, '0') + "1e99999999999999999999999",
        "-0." + std::string(5000, '0'),
        "1e308", "1e309", "2e-324", "3e-324", "4.9e-324",
    };
    for (const std::string& number : cases) expectSameAsWholeText(number, "exponent");
}

}  // namespace qx
