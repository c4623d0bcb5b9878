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

#include "app/tokens.h"
#include "calculator/number_reader.h"
#include "calculator/numbers.h"
#include "typed_string.h"

namespace qx {

// So that a failure names the status.
void PrintTo(NumberRead::Status status, std::ostream* out) {
    const char* names[] = {"Number", "NotANumber", "EndOfInput"};
    *out << names[static_cast<int>(status)];
}

namespace {

using Status = NumberRead::Status;
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Case {
    const char* typed;
    Status status;
    float value;       // for Number
    const char* left;  // what the next read finds
};

// A number read from typing handed over in pieces of `piece` bytes, and what
// the reads after it find: the rest of the text, line by line.
struct ReadAndLeft {
    NumberRead read;
    std::string left;
};

ReadAndLeft readFrom(const std::string& typed, std::size_t piece) {
    TypedString typing(typed, piece);
    Tokens tokens(typing);
    ReadAndLeft result{tokens.number(), ""};
    bool cut = false;
    for (std::string line; tokens.line(line, std::string::npos, cut);) result.left += line + "\n";
    return result;
}

// The number in `text` as the scan takes it from pieces of `piece` bytes:
// the read, and how many bytes it took.
std::pair<DoubleRead, std::size_t> scanInPieces(std::string_view text, std::size_t piece) {
    NumberScan scan;
    std::size_t taken = 0;
    while (!scan.whole() && taken < text.size()) taken += scan.take(text.substr(taken, piece));
    return {scan.asDouble(), taken};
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
    // Each text is typed as a line, and also cut anywhere, as a pipe may
    // hand it over: the number and what is left stay the same.
    for (const Case& c : cases) {
        for (std::size_t piece : {TypedString::kLines, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
            ReadAndLeft got = readFrom(std::string(c.typed) + "\n", piece);
            EXPECT_EQ(got.read.status, c.status) << '"' << c.typed << "\" in pieces of " << piece;
            if (c.status == Status::Number && got.read.status == Status::Number) {
                EXPECT_EQ(got.read.value, c.value) << '"' << c.typed << "\" in pieces of " << piece;
            }
            // The end of the input, once met, leaves nothing to read.
            std::string left = c.status == Status::EndOfInput ? "" : std::string(c.left) + "\n";
            EXPECT_EQ(got.left, left) << '"' << c.typed << "\" in pieces of " << piece;
        }
    }
}

TEST(NumberReader, EndsAfterANumberThatRanToTheEnd) {
    TypedString typing("5");
    Tokens tokens(typing);
    EXPECT_EQ(tokens.number().status, Status::Number);
    EXPECT_EQ(tokens.number().status, Status::EndOfInput);
    EXPECT_EQ(typing.reads(), 1) << "the end, once met, is not asked again";
}

TEST(NumberReader, ReadsSeveralFromOneLine) {
    TypedString typing("2 3\n4\n");
    Tokens tokens(typing);
    EXPECT_EQ(tokens.number().value, 2.0f);
    EXPECT_EQ(tokens.number().value, 3.0f);
    EXPECT_EQ(typing.reads(), 1) << "the second number is the rest of the first line";
    EXPECT_EQ(tokens.number().value, 4.0f);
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

// Reads the whole text as the calculator does, before the rounding to a
// float: handed over at once, and in pieces of a few bytes, as a pipe may
// cut a long line.
Read throughTheReader(const std::string& number) {
    auto [read, taken] = scanInPieces(number, number.size());
    auto [inPieces, takenInPieces] = scanInPieces(number, 7);
    EXPECT_EQ(taken, number.size()) << number.substr(0, 60) << "... not read to its end";
    EXPECT_EQ(takenInPieces, number.size()) << number.substr(0, 60) << "... in pieces, not read to its end";
    EXPECT_EQ(inPieces.status, read.status) << number.substr(0, 60) << "... in pieces";
    if (read.status != NumberRead::Status::Number)
        return {std::copysign(HUGE_VAL, number[0] == '-' ? -1.0 : 1.0), true};
    EXPECT_EQ(std::memcmp(&inPieces.value, &read.value, sizeof read.value), 0) << number.substr(0, 60) << "... in pieces";
    return {read.value, false};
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

// `decimal` followed by zeros up to its significant digit `at` (counting the
// first that is not zero as 1), and there `tail`.
std::string withTailAt(std::string decimal, std::size_t at, const std::string& tail) {
    std::size_t first = decimal.find_first_of("123456789");
    std::size_t significant = decimal.size() - first;
    if (decimal.find('.') > first && decimal.find('.') != std::string::npos) --significant;
    if (decimal.find('.') == std::string::npos) decimal += '.';
    return decimal + std::string(at - 1 - significant, '0') + tail;
}

// The same number as one long whole part, its point moved to the end and an
// exponent that moves it back: "12.345" gives "12345e-3".
std::string asWholePart(std::string decimal) {
    std::size_t point = decimal.find('.');
    if (point == std::string::npos) return decimal;
    std::size_t fraction = decimal.size() - point - 1;
    decimal.erase(point, 1);
    decimal.erase(0, std::min(decimal.find_first_not_of('0'), decimal.size() - 1));  // leading zeros
    return decimal + "e-" + std::to_string(fraction);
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

// Numbers as people type them take a shorter way: on either side of its
// bounds (15 digits, a power of ten of 22) they read as the whole text does.
TEST(NumberReader, ShortNumbersReadAsTheWholeTextDoes) {
    using namespace bounded;
    std::mt19937 random(1215);
    for (int n = 0; n < 200000; ++n) {
        std::string digits;
        for (std::size_t count = 1 + random() % 17; digits.size() < count;) digits += static_cast<char>('0' + random() % 10);
        std::size_t point = random() % (digits.size() + 1);
        std::string number = (random() % 2 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
        if (random() % 2) number += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        expectSameAsWholeText(number, "short");
    }
    for (const char* number : {"9007199254740993", "900719925474099.3e1", "123456789012345e22", "123456789012345e-22",
                               "1e23", "1e-23", "0.000000000000000000000001", "4.35", "0.1", "-0.0", "0"})
        expectSameAsWholeText(number, "edge");
}

namespace {

// What the rules make of a typed number: its text read as a double by strtod,
// not a number beyond the double range, else rounded to the nearest float
// (a rounding with tests of its own).
NumberRead asTheRulesRead(const std::string& typed) {
    errno = 0;
    double value = std::strtod(typed.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) return {Status::NotANumber, 0};
    return {Status::Number, toSingle(value)};
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Typed {
    std::string text;
    Status status;
    float value;  // for Number
};

// The reader takes the whole text and gives what the table says, and the
// table says what the rules say.
void expectReadAsTheRulesSay(const Typed& typed) {
    std::string shown = typed.text.size() <= 60 ? typed.text : typed.text.substr(0, 60) + "...";
    NumberRead rules = asTheRulesRead(typed.text);
    ASSERT_EQ(rules.status, typed.status) << "the table, for " << shown;
    if (rules.status == Status::Number) {
        ASSERT_TRUE(sameBits(rules.value, typed.value)) << "the table, for " << shown;
    }

    NumberScan scan;
    std::size_t taken = scan.take(typed.text);
    NumberRead read = scan.result();
    EXPECT_EQ(read.status, typed.status) << shown;
    if (read.status == Status::Number && typed.status == Status::Number) {
        EXPECT_TRUE(sameBits(read.value, typed.value)) << shown << " read as " << read.value;
    }
    EXPECT_EQ(taken, typed.text.size()) << shown;
}

// An exponent is saturated as its digits come, never wraps: past every
// integer type's range, at and around their bounds, and with digits that
// would wrap to a small number (2^64 to 0, 2^63 to the lowest).
TEST(NumberReader, ExponentsBeyondEveryIntegerTypeReadAsTheRulesSay) {
    const std::string nines(400, '9');
    const Typed cases[] = {
        {"1e18446744073709551616", Status::NotANumber, 0},   // 2^64
        {"1e18446744073709551615", Status::NotANumber, 0},   // 2^64 - 1
        {"1e18446744073709551617", Status::NotANumber, 0},
        {"-1e18446744073709551616", Status::NotANumber, 0},
        {"2e9223372036854775808", Status::NotANumber, 0},    // 2^63
        {"2e9223372036854775807", Status::NotANumber, 0},    // 2^63 - 1
        {"1e4294967296", Status::NotANumber, 0},             // 2^32
        {"1e2147483648", Status::NotANumber, 0},             // 2^31
        {"1e2147483647", Status::NotANumber, 0},
        {"1E+" + nines, Status::NotANumber, 0},
        {"1e-18446744073709551616", Status::Number, 0.0f},
        {"-1e-18446744073709551616", Status::Number, -0.0f},
        {"1e-18446744073709551615", Status::Number, 0.0f},
        {"2e-9223372036854775808", Status::Number, 0.0f},    // 2^63
        {"2e-9223372036854775809", Status::Number, 0.0f},
        {"1e-4294967296", Status::Number, 0.0f},
        {"1e-2147483649", Status::Number, 0.0f},
        {"-1e-2147483648", Status::Number, -0.0f},
        {"1e-" + nines, Status::Number, 0.0f},
        {"0e18446744073709551616", Status::Number, 0.0f},    // zero, whatever its power
        {"-0.0e" + nines, Status::Number, -0.0f},
        {"1e0000000000000000000000000000000000038", Status::Number, 1e38f},  // leading zeros add nothing
        {"1e-000000000000000000000000000000000000038", Status::Number, 1e-38f},
        {"1" + std::string(1000, '0') + "e-18446744073709551616", Status::Number, 0.0f},
        {"0." + std::string(1000, '0') + "1e18446744073709551616", Status::NotANumber, 0},
    };
    for (const Typed& typed : cases) expectReadAsTheRulesSay(typed);
}

// A long number keeps only its first digits, and of the rest whether one was
// not zero: a nonzero digit just past them, and zeros after it, still tip a
// value that lies exactly halfway, here between two doubles which themselves
// decide a float. 16777217 is halfway between the floats 16777216 and
// 16777218, and 2^-150 between 0 and the smallest float.
TEST(NumberReader, ADroppedNonzeroDigitFollowedByZerosStillCounts) {
    using namespace bounded;
    const std::string aboveOdd = halfwayAbove(16777217.0);  // between 16777217 and the next double
    const std::string aboveTiny = halfwayAbove(0x1p-150);
    const std::size_t pastTheKept = 801;  // the first significant digit not kept
    const Typed cases[] = {
        {asWholePart(withTailAt(aboveOdd, pastTheKept, "1000")), Status::Number, 16777218.0f},
        {"-" + asWholePart(withTailAt(aboveOdd, pastTheKept, "1000")), Status::Number, -16777218.0f},
        {asWholePart(withTailAt(aboveOdd, 3000, "1" + std::string(500, '0'))), Status::Number, 16777218.0f},
        {withTailAt(aboveOdd, pastTheKept, "1000"), Status::Number, 16777218.0f},  // in the fraction
        {asWholePart(withTailAt(aboveTiny, pastTheKept, "1000")), Status::Number, 0x1p-149f},
        // Without it the tie goes to the even double, and then to the even float.
        {asWholePart(withTailAt(aboveOdd, pastTheKept, "0000")), Status::Number, 16777216.0f},
        {asWholePart(withTailAt(aboveTiny, pastTheKept, "0000")), Status::Number, 0.0f},
    };
    for (const Typed& typed : cases) expectReadAsTheRulesSay(typed);
}

}  // namespace

}  // namespace qx
