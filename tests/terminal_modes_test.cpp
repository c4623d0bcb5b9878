#include <string>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "posix/input_bytes.h"
#include "posix/key_reader.h"
#include "posix/terminal_modes.h"
#include "pseudo_terminal.h"

namespace qx {

namespace {

// What taking the terminal and putting it back write to a screen, read back
// through a pipe.
std::string restoredWith(bool screenTaken, bool colours) {
    int ends[2];
    if (pipe(ends) != 0) return "no pipe";
    posix::takeTerminal({-1, screenTaken ? ends[1] : -1, colours, false});
    posix::releaseTerminal();
    close(ends[1]);
    std::string written;
    char chunk[256];
    for (ssize_t got; (got = read(ends[0], chunk, sizeof chunk)) > 0;) written.append(chunk, static_cast<std::size_t>(got));
    close(ends[0]);
    return written;
}

// tmux and most terminals put the colours back themselves when the
// alternate screen ends, so only the bytes show a reset that went missing.
// The wrapping at the margin is off while the run owns the screen, and on
// again before the user's screen comes back.
TEST(TerminalModes, TheRestorePutsBackTheColourTheCursorTheWrappingAndTheScreen) {
    EXPECT_EQ(restoredWith(true, true), "\x1b[?1049h\x1b[?7l\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l");
    EXPECT_EQ(restoredWith(true, false), "\x1b[?1049h\x1b[?7l\x1b[?25h\x1b[?7h\x1b[?1049l")
        << "no colour was sent, none is reset";
    EXPECT_EQ(restoredWith(false, false), "") << "a screen that was not taken is left alone";
}

// A take describes the whole use: a run without a screen does not ask an
// earlier run's screen, long closed, whether it is in the foreground, and so
// takes its keys again after a continue.
TEST(TerminalModes, ATakeKeepsNothingOfAnEarlierOne) {
    ASSERT_EQ(restoredWith(true, false), "\x1b[?1049h\x1b[?7l\x1b[?25h\x1b[?7h\x1b[?1049l");  // a screen, then closed
    PseudoTerminal keyboard;
    ASSERT_TRUE(keyboard.ok());
    posix::takeTerminal({keyboard.fd(), -1, false, true});
    posix::putTerminalBack();  // as a stop does
    termios modes;
    ASSERT_EQ(tcgetattr(keyboard.fd(), &modes), 0);
    EXPECT_TRUE(modes.c_lflag & ECHO) << "the stop put the user's modes back";
    EXPECT_TRUE(posix::takeTerminalAgain()) << "the continue asked about a screen this run does not have";
    ASSERT_EQ(tcgetattr(keyboard.fd(), &modes), 0);
    EXPECT_FALSE(modes.c_lflag & (ICANON | ECHO)) << "the keys were not taken again";
    posix::releaseTerminal();
}

// A run that edits its own lines has its keys from the start; a key read on
// the way, as a pause reads it, leaves them so: what is typed next is not
// echoed by the terminal, nor held for a whole line.
TEST(TerminalModes, AKeyReadInARunThatHasItsKeysLeavesThemUnseen) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    posix::takeTerminal({terminal.fd(), -1, false, true});
    posix::InputBytes input(terminal.fd());
    posix::KeyReader keys(input);
    terminal.type("a");
    std::string key;
    EXPECT_EQ(keys.nextKey(key, Keyboard::Taking::WholeCharacter), Waited::Input);
    EXPECT_EQ(key, "a");
    terminal.type("b");
    EXPECT_EQ(terminal.screen(), "") << "the terminal echoed a key typed after the read";
    termios modes;
    ASSERT_EQ(tcgetattr(terminal.fd(), &modes), 0);
    EXPECT_FALSE(modes.c_lflag & ICANON) << "the terminal holds the keys for a whole line again";
    posix::releaseTerminal();
}

// The keys the run takes are not the terminal's signal keys: Ctrl-C,
// Ctrl-\ and Ctrl-Z still interrupt, quit and stop (here, a terminal of no
// session, they signal no one), so the run never reads them as keys.
TEST(TerminalModes, TheSignalKeysStayTheTerminals) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    posix::takeTerminal({terminal.fd(), -1, false, true});
    posix::InputBytes input(terminal.fd());
    posix::KeyReader keys(input);
    terminal.type("\x03\x1c\x1aq");
    std::string key;
    EXPECT_EQ(keys.nextKey(key, Keyboard::Taking::WholeCharacter), Waited::Input);
    EXPECT_EQ(key, "q") << "a signal key was read as a key";
    posix::releaseTerminal();
}

}  // namespace

}  // namespace qx
