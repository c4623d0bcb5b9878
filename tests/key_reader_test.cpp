#include <algorithm>
#include <chrono>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/tokens.h"
#include "posix/descriptors.h"
#include "posix/key_reader.h"
#include "posix/terminal_modes.h"
#include "posix/input_bytes.h"
#include "terminal/ansi_console.h"
#include "terminal/line_reader.h"
#include "pseudo_terminal.h"

namespace qx {

namespace {

// Text as a terminal shows it, without the sequences that move, save or
// restore the cursor, or erase.
std::string withoutEscapes(const std::string& written) {
    return std::regex_replace(written, std::regex("\x1b(\\[[0-9;]*[A-Za-z]|[78])"), "");
}

// A session's way to the keyboard of a pseudo-terminal: its lines through
// the line reader, its pauses' keys from the key reader itself. Where the
// program edits the lines, each key comes as typed, as the run's key mode
// gives them; elsewhere the terminal edits its own lines, and a pause takes
// its key in key mode.
struct TypingAt {
    explicit TypingAt(bool editing) : lines(editing ? LineReader(console, keys) : LineReader(console, input)) {
        if (editing) {
            termios modes;
            EXPECT_EQ(tcgetattr(screen.fd(), &modes), 0);
            cfmakeraw(&modes);
            EXPECT_EQ(tcsetattr(screen.fd(), TCSANOW, &modes), 0);
        } else {
            posix::takeTerminal({screen.fd(), -1, false, false});
        }
    }
    ~TypingAt() { posix::releaseTerminal(); }
    // Types, and waits until all of it has reached the terminal's side (a
    // pseudo-terminal hands it over a moment later).
    void typeAll(const std::string& keys) {
        screen.type(keys);
        int waiting = 0;
        for (int tries = 0; tries < 1000 && waiting < static_cast<int>(keys.size()); ++tries) {
            if (ioctl(screen.fd(), FIONREAD, &waiting) != 0) break;
            if (waiting < static_cast<int>(keys.size())) usleep(1000);
        }
        EXPECT_GE(waiting, static_cast<int>(keys.size()));
    }
    std::string nextKey(Keyboard::Taking taking = Keyboard::Taking::WholeCharacter) {
        std::string key;
        EXPECT_EQ(keys.nextKey(key, taking), Waited::Input);
        return key;
    }

    PseudoTerminal screen;
    DescriptorOutput output{screen.fd()};
    posix::InputBytes input{screen.fd()};
    posix::KeyReader keys{input};
    AnsiConsole console{output, {true, false}, keys};
    LineReader lines;
    Tokens in{lines};

    std::string line() {
        std::string kept;
        bool cut = false;
        EXPECT_TRUE(in.line(kept, 1000, cut));
        return kept;
    }
    char character() {
        char taken = '\0';
        EXPECT_TRUE(in.character(taken));
        return taken;
    }
    float number() {
        NumberRead read = in.number();
        EXPECT_EQ(read.status, NumberRead::Status::Number);
        return read.value;
    }
};

TEST(KeyReader, APauseTakesTheKeyTypedAfterTheLineRead) {
    TypingAt keyboard(false);
    keyboard.screen.type("Bob\nk+ 2 3\nn\nk");
    EXPECT_EQ(keyboard.line(), "Bob");
    EXPECT_EQ(keyboard.nextKey(), "k") << "right after a whole line: the next key is the pause's";
    EXPECT_EQ(keyboard.character(), '+');
    EXPECT_EQ(keyboard.number() + keyboard.number(), 5.0f);
    EXPECT_EQ(keyboard.character(), 'n');
    EXPECT_EQ(keyboard.nextKey(), "k") << "the reply's line break is the reply's, not the key";
}

TEST(KeyReader, TheRestOfTheLineInProgressIsNotAKey) {
    TypingAt keyboard(false);
    keyboard.screen.type("no\n\nx");
    EXPECT_EQ(keyboard.character(), 'n');
    EXPECT_EQ(keyboard.nextKey(), "\n") << "\"o\" and the line break end the reply; the empty line is the key";
    EXPECT_EQ(keyboard.nextKey(), "x");
}

// A pause takes its key from what was typed ahead: a sequence whole, a
// character as far as it could be told without reading past it; the rest
// of the character (a mark, a variation selector, the rest of an emoji
// sequence) is taken with it by the next read, which gives the key after.
TEST(KeyReader, APauseTakesAKeyFromWhatWasTypedAheadAndTheNextReadItsRest) {
    const struct {
        const char* what;
        std::string typed;
        std::string key;
    } cases[] = {
        {"Ctrl-Up", "\x1b[1;5A+", "\x1b[1;5A"},
        {"Linux console F1", "\x1b[[A+", "\x1b[[A"},
        {"red heart", "\xe2\x9d\xa4\xef\xb8\x8f+", "\xe2\x9d\xa4"},
        {"a letter and its mark", "e\xcc\x81+", "e"},
        {"an astronaut: person, joiner, rocket", "\xf0\x9f\xa7\x91\xe2\x80\x8d\xf0\x9f\x9a\x80+", "\xf0\x9f\xa7\x91"},
        {"an SGR mouse report", "\x1b[<0;10;5M+", "\x1b[<0;10;5M"},
        {"Enter", "\n+", "\n"},
    };
    for (const auto& c : cases) {
        for (Keyboard::Taking next : {Keyboard::Taking::WholeCharacter, Keyboard::Taking::AsItComes}) {
            TypingAt keyboard(false);
            keyboard.screen.type(c.typed);
            EXPECT_EQ(keyboard.nextKey(), c.key) << c.what;
            EXPECT_EQ(keyboard.nextKey(next), "+") << c.what << ": the key after it is its own";
        }
    }
}

// The line editor joins a mark to the letter before it itself, so a letter
// of one byte is handed to it at once, without a look for a mark after it:
// the mark comes as the next key. Any other character takes what has come
// of what joins it, an emoji sequence whole, for a terminal such as tmux
// joins its parts only when they come in one write. A sequence is taken
// whole.
TEST(KeyReader, AKeyTakenAsItComesIsALetterAtOnceAndAnyOtherCharacterWhole) {
    TypingAt keyboard(true);
    keyboard.typeAll("e\xcc\x81\x1b[D+x\xf0\x9f\xa7\x91\xe2\x80\x8d\xf0\x9f\x9a\x80y\xc3\xa4\xcc\x81.");
    for (const char* key : {"e", "\xcc\x81", "\x1b[D", "+", "x", "\xf0\x9f\xa7\x91\xe2\x80\x8d\xf0\x9f\x9a\x80",
                            "y", "\xc3\xa4\xcc\x81", "."})
        EXPECT_EQ(keyboard.nextKey(Keyboard::Taking::AsItComes), key);
}

// A character of more than one byte typed alone may still be joined by a
// mark, but only by one that has come already: it is handed over at once,
// not after the wait for the rest of a sequence.
TEST(KeyReader, ACharacterTypedAloneIsHandedOverWithoutAWait) {
    for (const char* character : {"\xc3\xa9", "\xf0\x9f\xa7\x91"}) {
        TypingAt keyboard(true);
        keyboard.typeAll(character);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(keyboard.nextKey(Keyboard::Taking::AsItComes), character);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kRestOfKeyMs)) << character;
    }
}

// A lone Esc (leaving a search) is told from a sequence by a wait short
// enough that the user sees it act at once: well under half a second.
TEST(KeyReader, ALoneEscIsAKeyOnceNothingFollowsIt) {
    TypingAt keyboard(false);
    keyboard.screen.type("\x1b");
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(keyboard.nextKey(), "\x1b");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    keyboard.screen.type("x");
    EXPECT_EQ(keyboard.nextKey(), "x");
}

// Over ssh, or on a loaded machine, a key's bytes may come in two reads a
// moment apart: they are still one key, which the line editor acts on.
TEST(KeyReader, AKeyWhoseBytesComeAMomentApartIsOneKey) {
    const struct {
        const char* what;
        std::string first, rest, line;
    } cases[] = {
        {"Left, apart after its Esc", "Ann\x1b", "[Dx\r", "Anxn"},
        {"Left, apart after its Esc [", "Ann\x1b[", "Dx\r", "Anxn"},
        {"a character of two bytes, apart after the first", "Jos\xc3", "\xa9!\r", "Jos\xc3\xa9!"},
    };
    for (const auto& c : cases) {
        TypingAt keyboard(true);
        std::thread typist([&] {
            keyboard.screen.type(c.first);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            keyboard.screen.type(c.rest);
        });
        std::string line = keyboard.line();
        typist.join();
        EXPECT_EQ(line, c.line) << c.what;
    }
}

// How an answer to a question is awaited: a key that has not begun by the
// deadline is none, and the wait ends then, not when a key comes later;
// one that comes later is the next key.
TEST(KeyReader, AKeyAskedForByADeadlineIsNoneOnceItHasPassed) {
    using namespace std::chrono;
    TypingAt keyboard(true);
    std::thread typist([&] {
        std::this_thread::sleep_for(milliseconds(400));
        keyboard.screen.type("z");
    });
    std::string key;
    const auto start = steady_clock::now();
    const Waited waited = keyboard.keys.nextKeyBefore(key, start + milliseconds(50));
    const auto took = steady_clock::now() - start;
    typist.join();
    ASSERT_EQ(waited, Waited::TimedOut) << key;
    EXPECT_GE(took, milliseconds(50)) << "the wait ended early";
    EXPECT_LT(took, milliseconds(400)) << "the wait outlasted its deadline";
    ASSERT_EQ(keyboard.keys.nextKeyBefore(key, steady_clock::now() + seconds(5)), Waited::Input);
    EXPECT_EQ(key, "z");
}

// A delay (between the lines of a show) lasts its time: a key typed
// before or during it does not end it, and is the next key after it.
TEST(KeyReader, ADelayLastsItsTimeAndKeepsTheKeyTypedMeanwhile) {
    using namespace std::chrono;
    TypingAt keyboard(true);
    keyboard.typeAll("x");
    const auto start = steady_clock::now();
    EXPECT_EQ(keyboard.keys.waitUntil(start + milliseconds(60)), Waited::TimedOut);
    const auto took = steady_clock::now() - start;
    EXPECT_GE(took, milliseconds(60)) << "the delay ended early";
    EXPECT_LT(took, seconds(2)) << "the delay outlasted its time";
    EXPECT_EQ(keyboard.nextKey(Keyboard::Taking::AsItComes), "x");
}

// A string a terminal never ends is taken as it is once a screenful of it
// waits, and what follows it is read as keys again.
TEST(KeyReader, AKeyThatNeverEndsIsTakenAtTheMostTypedAhead) {
    TypingAt keyboard(true);
    keyboard.screen.type("\x1b]" + std::string(5000, 'a'));
    std::string key = keyboard.nextKey();
    EXPECT_EQ(key.size(), 4096u);
    EXPECT_EQ(key.substr(0, 3), "\x1b]a");
    EXPECT_EQ(keyboard.nextKey(), "a");
}

// What the run does not read stays with the terminal, for the shell after
// it: a pause takes exactly one key, even one a mark could still join, and
// a line once entered leaves the rest unread, even where a letter of it
// could have been joined by what came after it.
TEST(KeyReader, WhatIsNotReadIsLeftInTheTerminal) {
    const struct {
        const char* what;
        bool editing;
        std::string typed;
        std::string line = {};  // as entered, where the run edits the line
    } cases[] = {
        {"Enter at a pause", false, "\r"},
        {"an arrow at a pause", false, "\x1b[A"},
        {"a letter at a pause", false, "k"},
        {"a letter of two bytes at a pause", false, "\xc3\xa4"},
        {"a line entered", true, "n\r", "n"},
        {"a line entered with a letter of two bytes", true, "n\xc3\xb6\r", "n\xc3\xb6"},
    };
    for (const auto& c : cases) {
        TypingAt keyboard(c.editing);
        keyboard.typeAll(c.typed + "ls -l\n");
        if (c.editing) {
            EXPECT_EQ(keyboard.line(), c.line) << c.what;
        } else {
            keyboard.nextKey();
        }
        char left[64];
        pollfd ready{keyboard.screen.fd(), POLLIN, 0};
        ssize_t got = poll(&ready, 1, 1000) == 1 ? read(keyboard.screen.fd(), left, sizeof left) : 0;
        EXPECT_EQ(std::string(left, static_cast<std::size_t>(std::max<ssize_t>(got, 0))), "ls -l\n") << c.what;
    }
}

TEST(KeyReader, AKeyboardThatGoesAwayEndsTheInput) {
    auto screen = std::make_unique<PseudoTerminal>();
    ASSERT_TRUE(screen->ok());
    int terminal = dup(screen->fd());
    screen.reset();  // the controller closes: reads give EIO
    posix::InputBytes input(terminal);
    posix::KeyReader keys(input);
    std::string key;
    EXPECT_EQ(keys.nextKey(key, Keyboard::Taking::WholeCharacter), Waited::Ended);
    EXPECT_EQ(input.nextBytes(key), Waited::Ended);
    close(terminal);
}

TEST(KeyReader, AnEditedLineIsHandedOverWholeAndIsPartOfTheScreen) {
    TypingAt keyboard(true);
    keyboard.console.write("What is your name? ");
    keyboard.screen.type("Bxb\x1b[D\x7fo\r+ 2 3\r");
    EXPECT_EQ(keyboard.line(), "Bob");
    EXPECT_NE(keyboard.screen.screen().find("Bxb"), std::string::npos) << "what was typed was drawn";
    keyboard.console.drawAgain();
    EXPECT_EQ(withoutEscapes(keyboard.screen.screen()), "What is your name? Bob\n") << "a redraw shows the line entered";
    // The next line, edited as well, keeps its rest for the reads after it.
    EXPECT_EQ(keyboard.character(), '+');
    EXPECT_EQ(keyboard.number() + keyboard.number(), 5.0f);
}

// What joins the character before it (a mark after a letter, the joiner
// and the emoji after one) reaches the edited line with it, typed in one
// write or not.
TEST(KeyReader, AnEditedLineKeepsWhatJoinsItsCharacters) {
    const std::string kJoined = "Jose\xcc\x81 \xf0\x9f\xa7\x91\xe2\x80\x8d\xf0\x9f\x9a\x80";
    TypingAt keyboard(true);
    keyboard.screen.type(kJoined + "\r");
    EXPECT_EQ(keyboard.line(), kJoined);
    TypingAt keyApart(true);
    std::thread typist([&] {
        keyApart.screen.type("Jose");
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        keyApart.screen.type("\xcc\x81\r");
    });
    std::string line = keyApart.line();
    typist.join();
    EXPECT_EQ(line, "Jose\xcc\x81") << "the mark typed a moment after its letter";
}

TEST(KeyReader, InputFromAPipeHasNoKeysToWaitFor) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], "k\n", 2), 2);
    posix::InputBytes input(ends[0]);
    posix::KeyReader keys(input);
    std::string read;
    EXPECT_FALSE(keys.hasKeys());
    EXPECT_EQ(keys.nextKey(read, Keyboard::Taking::WholeCharacter), Waited::Ended) << "a pause does not wait";
    EXPECT_EQ(input.nextBytes(read), Waited::Input);
    EXPECT_EQ(read, "k\n") << "what the pause did not take is read";
    close(ends[0]);
    close(ends[1]);
}

}  // namespace

}  // namespace qx
