#include <cfloat>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "calculator/number_reader.h"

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
