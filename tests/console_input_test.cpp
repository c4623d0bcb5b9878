#include <algorithm>
#include <deque>
#include <string>

#include <gtest/gtest.h>

#include "windows/console_input.h"

namespace qx {

namespace {

constexpr std::size_t kRead = ConsoleInput::kUnitsPerRead;

// The console in line mode, with lines typed at it: a read hands out what
// fits of the current line, never more than one line, and 0 once all is read.
struct TypedLines {
    std::deque<std::u16string> lines;
    int reads = 0;

    ConsoleInput::ReadUnits reader() {
        return [this](wchar_t* units, std::size_t room) {
            ++reads;
            if (lines.empty()) return std::size_t{0};
            std::u16string& line = lines.front();
            std::size_t taken = std::min(room, line.size());
            std::copy_n(line.begin(), taken, units);
            line.erase(0, taken);
            if (line.empty()) lines.pop_front();
            return taken;
        };
    }
};

// Everything the input gives, to its end.
std::string readAll(ConsoleInput& input) {
    std::string all, bytes;
    while (input.nextBytes(bytes) == Waited::Input) all += bytes;
    return all;
}

// A line longer than one read, with an emoji (two units) just before the
// cut, across it, and just after it.
TEST(ConsoleInput, ACharacterCutBetweenTwoReadsIsKeptWhole) {
    for (std::size_t before : {kRead - 2, kRead - 1, kRead}) {
        TypedLines typed{{std::u16string(before, u'a') + u"\U0001FAE0 b\r\n", u"n\r\n"}};
        ConsoleInput input(typed.reader());
        EXPECT_EQ(readAll(input), std::string(before, 'a') + "\xf0\x9f\xab\xa0 b\r\nn\r\n") << before;
    }
}

// Ctrl-Z ends the input where it is typed: the rest of its line and the
// lines after it are never read, and nothing is read after the end.
TEST(ConsoleInput, CtrlZEndsTheInputInTheMiddleOfALine) {
    const struct {
        std::deque<std::u16string> lines;
        std::string text;
        int reads;
    } cases[] = {
        {{u"Bob\r\n", u"x\x1a" u"y\r\n", u"n\r\n"}, "Bob\r\nx", 2},
        {{u"\x1a\r\n", u"Bob\r\n"}, "", 1},
        {{u"ab\x1a" u"cd\x1a\r\n"}, "ab", 1},
        {{std::u16string(kRead, u'a') + u"b\x1a" u"c\r\n", u"n\r\n"}, std::string(kRead, 'a') + "b", 2},
        {{u"Bob\r\n"}, "Bob\r\n", 2},  // no Ctrl-Z: the input ends after the last line
    };
    for (const auto& c : cases) {
        const auto which = &c - cases;
        TypedLines typed{c.lines};
        ConsoleInput input(typed.reader());
        EXPECT_EQ(readAll(input), c.text) << "case " << which;
        std::string bytes;
        EXPECT_EQ(input.nextBytes(bytes), Waited::Ended) << "case " << which;
        EXPECT_EQ(typed.reads, c.reads) << "case " << which;
    }
}

}  // namespace

}  // namespace qx
