/*
 * Checks the bytes TerminalConsole writes to a string stream, given a descriptor that is either a
 * pseudo-terminal or a pipe. The descriptor decides whether escape sequences are expected at all;
 * the text goes to the stream in both cases. Each test opens the console and blanks the start
 * screen before the operations it checks.
 */
#include <fcntl.h>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "console/palette.h"
#include "console/terminal_console.h"

namespace {

// A pseudo-terminal to stand for the screen: its far side is a terminal.
class PseudoTerminal {
public:
    PseudoTerminal() {
        controller_ = posix_openpt(O_RDWR | O_NOCTTY);
        // The terminal side can be opened only after grantpt and unlockpt; if a step fails, fd()
        // stays -1 and the tests' ASSERT_GE stops them.
        if (controller_ >= 0 && grantpt(controller_) == 0 && unlockpt(controller_) == 0)
            terminal_ = open(ptsname(controller_), O_RDWR | O_NOCTTY);
    }
    ~PseudoTerminal() {
        if (terminal_ >= 0) close(terminal_);
        if (controller_ >= 0) close(controller_);
    }
    int fd() const { return terminal_; }

private:
    int controller_ = -1;
    int terminal_ = -1;
};

TEST(TerminalConsole, ColoursAsAnsiSequencesOnBlack) {
    PseudoTerminal screen;
    ASSERT_GE(screen.fd(), 0);
    // Normal colours expect 30 to 37 and bright ones 91 to 97, with background 40 throughout;
    // fWHITE and fGREY share 37.
    const struct {
        std::int32_t colour;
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
        // A fresh console for each case, so no colour set earlier can affect the sequence.
        TerminalConsole console(out, screen.fd());
        console.openConsole();
        console.blankStartScreen();
        // Drops what opening and blanking wrote, leaving only the colour's bytes to compare.
        out.str("");
        console.setTextColour(c.colour);
        EXPECT_EQ(out.str(), c.sequence) << "colour " << c.colour;
    }
}

TEST(TerminalConsole, ClearsWithinTheStreamInOrder) {
    PseudoTerminal screen;
    ASSERT_GE(screen.fd(), 0);
    std::ostringstream out;
    TerminalConsole console(out, screen.fd());
    console.openConsole();
    console.blankStartScreen();  // the screen only: cursor and colour stay
    // Written straight to the stream between console calls, so a sequence out of order would show
    // in the result.
    out << "frame";
    console.clearScreen();  // home, screen, scrollback
    out << "next";
    EXPECT_EQ(out.str(), "\x1b[2Jframe\x1b[H\x1b[2J\x1b[3Jnext");
}

TEST(TerminalConsole, PlainTextWhenNotATerminal) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    std::ostringstream out;
    // The pipe only serves as a descriptor that is not a terminal.
    TerminalConsole console(out, pipeEnds[1]);
    console.openConsole();
    console.blankStartScreen();
    console.setTextColour(fYELLOW);
    out << "text";
    console.clearScreen();
    console.sleepMs(0);
    EXPECT_EQ(out.str(), "text");
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

}  // namespace
