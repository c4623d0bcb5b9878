#include <cfloat>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "calculator/numbers.h"
#include "calculator/operators.h"

namespace qx {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Same bits, except that any not-a-number matches any other.
bool sameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(Operators, AcceptsExactlyTheFifteenCodes) {
    const std::string accepted = "+-*/%aAsScCfFpP";
    for (int c = 0; c < 256; ++c) {
        char code = static_cast<char>(c);
        EXPECT_EQ(findOperator(code) != nullptr, accepted.find(code) != std::string::npos) << "code " << c;
    }
}

TEST(Operators, SecondNumberForTheTwoNumberOperatorsOnly) {
    for (char code : std::string("+-*/%pP")) EXPECT_TRUE(findOperator(code)->takesSecondNumber()) << code;
    for (char code : std::string("aAsScCfF")) EXPECT_FALSE(findOperator(code)->takesSecondNumber()) << code;
}

TEST(Operators, ALetterSelectsTheSameOperatorInEitherCase) {
    for (std::string pair : {"aA", "sS", "cC", "fF", "pP"}) EXPECT_EQ(findOperator(pair[0]), findOperator(pair[1])) << pair;
}

float evaluate(char code, float first, float second) { return findOperator(code)->evaluate(first, second); }

struct Case {
    char code;
    float first, second, answer;
};

TEST(Operators, Evaluate) {
    const Case cases[] = {
        {'+', 0.1f, 0.2f, 0.3f},
        {'+', 16777216.0f, 1.0f, 16777216.0f},  // rounded once, ties to even
        {'+', FLT_MAX, FLT_MAX, kInf},
        {'-', 5.0f, 7.5f, -2.5f},
        {'*', 1e20f, 1e20f, kInf},
        {'*', 3.0f, -4.0f, -12.0f},
        {'/', 1.0f, 3.0f, 1.0f / 3.0f},
        {'/', 1.0f, 0.0f, kInf},
        {'/', -1.0f, 0.0f, -kInf},
        {'/', 0.0f, 0.0f, kNaN},
        {'%', 7.9f, 2.5f, 1.0f},
        {'%', -7.0f, 3.0f, -1.0f},
        {'%', 7.0f, -3.0f, 1.0f},
        {'%', 10.0f, 3.0f, 1.0f},
        {'%', 3e9f, 7.0f, -2.0f},         // out of range: the lowest integer
        {'%', 7.0f, kInf, 7.0f},          // likewise, so 7 stays
        {'%', -kInf, 7.0f, -2.0f},
        {'%', 2147483520.0f, 1000.0f, 520.0f},  // the largest float that fits
        {'%', 7.0f, 0.5f, kNaN},          // divisor truncates to 0
        {'%', 7.0f, -0.99f, kNaN},
        {'%', -2147483648.0f, -1.0f, 0.0f},  // would overflow the division
        {'%', -2147483648.0f, -1.9f, 0.0f},
        {'%', 3e9f, -1.5f, 0.0f},
        {'a', -3.5f, 0.0f, 3.5f},
        {'A', -3.5f, 0.0f, 3.5f},
        {'a', -0.0f, 0.0f, 0.0f},
        {'a', -kInf, 0.0f, kInf},
        {'s', -4.0f, 0.0f, kNaN},
        {'S', 2.0f, 0.0f, 1.41421354f},
        {'c', -2.5f, 0.0f, -2.0f},
        {'C', 2.1f, 0.0f, 3.0f},
        {'f', -2.5f, 0.0f, -3.0f},
        {'F', 2.9f, 0.0f, 2.0f},
        {'p', 2.0f, 10.0f, 1024.0f},
        {'P', 2.0f, 10.0f, 1024.0f},
        {'p', 2.0f, -1.0f, 0.5f},
        {'p', kNaN, 0.0f, 1.0f},
        {'p', -8.0f, 0.5f, kNaN},
        {'p', 10.0f, 39.0f, kInf},
        {'p', -10.0f, 39.0f, -kInf},
    };
    for (const Case& c : cases) {
        float answer = evaluate(c.code, c.first, c.second);
        EXPECT_TRUE(sameFloat(answer, c.answer))
            << c.first << ' ' << c.code << ' ' << c.second << " gave " << answer << ", not " << c.answer;
    }
}

// Modulus truncates each number to a 32-bit integer, and one whose truncation
// does not fit becomes the lowest, -2^31. At the bounds: 2^31 itself (which
// is also what 2147483647 reads as) does not fit, -2^31 does (and
// -2147483649 reads as it); and the floats next to them. A remainder by
// 1000 tells -2^31 (-648) from a value saturated to 2^31 - 1 (647).
TEST(Operators, ModulusAtTheBoundsOfA32BitInteger) {
    const float twoTo31 = 0x1p31f;
    const float belowTwoTo31 = std::nextafter(twoTo31, 0.0f);  // 2147483520, the largest that fits
    const float aboveTwoTo31 = std::nextafter(twoTo31, kInf);  // 2147483904
    const Case cases[] = {
        {'%', 2147483647.0f, 1000.0f, -648.0f},
        {'%', twoTo31, 1000.0f, -648.0f},
        {'%', aboveTwoTo31, 1000.0f, -648.0f},
        {'%', belowTwoTo31, 1000.0f, 520.0f},
        {'%', -twoTo31, 1000.0f, -648.0f},
        {'%', -2147483649.0f, 1000.0f, -648.0f},
        {'%', -aboveTwoTo31, 1000.0f, -648.0f},
        {'%', -belowTwoTo31, 1000.0f, -520.0f},
        {'%', twoTo31, belowTwoTo31, -128.0f},  // -2^31 = -1 * 2147483520 - 128
        {'%', -aboveTwoTo31, belowTwoTo31, -128.0f},
        {'%', belowTwoTo31, twoTo31, belowTwoTo31},  // by -2^31: smaller dividends stay
        {'%', -belowTwoTo31, aboveTwoTo31, -belowTwoTo31},
        {'%', 7.0f, -twoTo31, 7.0f},
        {'%', twoTo31, twoTo31, 0.0f},
        {'%', aboveTwoTo31, -1.0f, 0.0f},  // -2^31 by -1 would overflow
    };
    for (const Case& c : cases) {
        float answer = evaluate(c.code, c.first, c.second);
        EXPECT_TRUE(sameFloat(answer, c.answer))
            << std::setprecision(10) << c.first << " % " << c.second << " gave " << answer << ", not " << c.answer;
    }
}

TEST(Operators, OneNumberOperatorsIgnoreTheSecond) {
    for (char code : std::string("aAsScCfF"))
        EXPECT_TRUE(sameFloat(evaluate(code, 6.25f, 1.0f), evaluate(code, 6.25f, kNaN))) << code;
}

TEST(Operators, ToSingleRoundsToNearestWithOverflowToInfinity) {
    EXPECT_TRUE(sameFloat(toSingle(1e39), kInf));
    EXPECT_TRUE(sameFloat(toSingle(-1e39), -kInf));
    EXPECT_TRUE(sameFloat(toSingle(static_cast<double>(FLT_MAX)), FLT_MAX));
    EXPECT_TRUE(sameFloat(toSingle(0x1.fffffefp127), FLT_MAX));  // below the halfway point
    EXPECT_TRUE(sameFloat(toSingle(-0x1.fffffefp127), -FLT_MAX));
    EXPECT_TRUE(sameFloat(toSingle(0x1.ffffffp127), kInf));      // halfway rounds to even: up
    EXPECT_TRUE(sameFloat(toSingle(1e-50), 0.0f));
    EXPECT_TRUE(sameFloat(toSingle(-1e-50), -0.0f));
    EXPECT_TRUE(sameFloat(toSingle(0.1), 0.1f));
}

}  // namespace

}  // namespace qx
