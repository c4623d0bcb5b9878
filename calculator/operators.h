#pragma once
// The ten operators: which typed characters select them, how many numbers they
// take, and the single-precision answer they give.

#include <cstddef>
#include <string_view>

namespace qx {

struct Operator {
    std::string_view codes;  // the characters that select it: its sign, or its letter in both cases
    std::string_view label;  // as the menu shows it
    int operandCount;        // how many numbers it takes: 1 or 2
    // The answer; the operators that take one number ignore the second.
    float (*evaluate)(float first, float second);

    bool takesSecondNumber() const { return operandCount == 2; }
};

// How each operator computes its answer.
namespace evaluation {
float add(float first, float second);
float subtract(float first, float second);
float multiply(float first, float second);
float divide(float first, float second);
float modulus(float first, float second);
float absolute(float first, float second);
float squareRoot(float first, float second);
float ceiling(float first, float second);
float floor(float first, float second);
float power(float first, float second);
}  // namespace evaluation

// The operators in menu order, Add at the top.
inline constexpr Operator kOperators[] = {
    {"+", "Add (+)", 2, evaluation::add},
    {"-", "Subtract (-)", 2, evaluation::subtract},
    {"*", "Multiply (*)", 2, evaluation::multiply},
    {"/", "Division (/)", 2, evaluation::divide},
    {"%", "Modulus (%)", 2, evaluation::modulus},
    {"aA", "Absolute Value (a)", 1, evaluation::absolute},
    {"sS", "Square Root (s)", 1, evaluation::squareRoot},
    {"cC", "Ceiling (c)", 1, evaluation::ceiling},
    {"fF", "Floor (f)", 1, evaluation::floor},
    {"pP", "Power (p)", 2, evaluation::power},
};

// The operator a typed character selects: + - * / % and the letters
// a s c f p in either case; nullptr for any other character.
const Operator* findOperator(char code);

}  // namespace qx
