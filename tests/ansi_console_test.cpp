#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "console/output_style.h"
#include "console/palette.h"
#include "terminal/ansi_console.h"

namespace {

constexpr OutputStyle kFull{true, true};
constexpr OutputStyle kNoColour{true, false};
constexpr OutputStyle kPlain{false, false};

TEST(TerminalConsole, ColoursAsAnsiSequencesOnBlack) {
    const struct {
        Colour colour;
        const char* sequence;
    } cases[] = {
        {fBLACK, "\x1b[30;40m"},         {fBLUE, "\x1b[34;40m"},
        {fGREEN, "\x1b[32;40m"},         {fTEAL, "\x1b[36;40m"},
        {fRED, "\x1b[31;40m"},           {fPURPLE, "\x1b[35;40m"},
        {fBROWN, "\x1b[33;40m"},         {fWHITE, "\x1b[37;40m"},
        {fGREY, "\x1b[37;40m"},          {fBRIGHT_BLUE, "\x1b[94;40m"},
        {fBRIGHT_GREEN, "\x1b[92;40m"},  {fBRIGHT_TEAL, "\x1b[96;40m"},
        {fBRIGHT_RED, "\x1b[91;40m"},    {fBRIGHT_PURPLE, "\x1b[95;40m"},
        {fYELLOW, "\x1b[93;40m"},        {fBRIGHT_WHITE, "\x1b[97;40m"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        TerminalConsole console(out, kFull);
        console.openConsole();
        console.blankStartScreen();
        out.str("");
        console.setTextColour(c.colour);
        EXPECT_EQ(out.str(), c.sequence) << "colour " << c.colour;
    }
}

// What each style sends for the same run of operations.
TEST(TerminalConsole, EachStyleSendsItsOwnShare) {
    const struct {
        OutputStyle style;
        const char* sent;
    } cases[] = {
        // The blank erases in bright white on black and leaves the cursor;
        // clears home the cursor and keep the scrollback.
        {kFull, "\x1b[97;40m\x1b[2J\x1b[?25l\x1b[93;40mframe\x1b[H\x1b[2Jnext\x1b[?25h"},
        {kNoColour, "\x1b[2J\x1b[?25lframe\x1b[H\x1b[2Jnext\x1b[?25h"},
        {kPlain, "framenext"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        TerminalConsole console(out, c.style);
        console.openConsole();
        console.blankStartScreen();
        console.setCursorVisible(false);
        console.setTextColour(fYELLOW);
        out << "frame";
        console.clearScreen();
        console.sleepMs(0);
        out << "next";
        console.setCursorVisible(true);
        EXPECT_EQ(out.str(), c.sent);
    }
}

TEST(OutputStyle, FromTheTerminalAndTheEnvironment) {
    const struct {
        bool terminal;
        const char* term;
        const char* noColor;
        bool escapes, colours;
    } cases[] = {
        {true, "xterm-256color", nullptr, true, true},
        {true, "xterm", "", true, true},       // NO_COLOR set but empty counts as unset
        {true, "xterm", "1", true, false},
        {true, "tmux-256color", "no", true, false},
        {true, "dumb", nullptr, false, false},
        {true, nullptr, nullptr, false, false},  // TERM unset
        {true, "", nullptr, false, false},
        {false, "xterm", nullptr, false, false},  // piped
    };
    for (const auto& c : cases) {
        OutputStyle style = outputStyleFor(c.terminal, c.term, c.noColor);
        EXPECT_EQ(style.escapes, c.escapes) << (c.term ? c.term : "(unset)") << ' ' << c.terminal;
        EXPECT_EQ(style.colours, c.colours) << (c.term ? c.term : "(unset)") << ' ' << c.terminal;
    }
}

}  // namespace
