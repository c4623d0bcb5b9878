#include <chrono>
#include <cstdlib>
#include <memory>
#include <regex>
#include <istream>
#include <string>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "posix/descriptor_output.h"
#include "posix/key_reader.h"
#include "posix/typed_input.h"
#include "terminal/frame_writer.h"
#include "terminal/line_reader.h"
#include "pseudo_terminal.h"

namespace qx {

namespace {

// Text as a terminal shows it, without the sequences that move, keep or
// put back the cursor, or erase.
std::string withoutEscapes(const std::string& written) {
    return std::regex_replace(written, std::regex("\x1b(\\[[0-9;]*[A-Za-z]|[78])"), "");
}

// A pipe with its reading end read through the session's input: what a
// session typed ahead, as one block of bytes.
struct Pipe {
    Pipe() {
        if (pipe(ends) != 0) abort();
    }
    ~Pipe() {
        close(ends[0]);
        if (ends[1] >= 0) close(ends[1]);
    }
    int ends[2];
};

class TypedAhead : public ::testing::Test {
protected:
    void type(const std::string& keys) {
        ASSERT_EQ(write(pipe_.ends[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    std::string rest() {
        close(pipe_.ends[1]);
        pipe_.ends[1] = -1;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void waitForKey() { input.waitForKey(posix::OnResize::Redraw); }

    Pipe pipe_;
    posix::KeyReader keys{pipe_.ends[0]};
    posix::TypedInput input{keys, nullptr};
    std::istream in{&input};
};

TEST_F(TypedAhead, APauseTakesTheKeyTypedAheadAndLeavesTheRest) {
    type("Bob\nk+ 2 3\nn\nk");
    std::string name;
    std::getline(in, name);
    waitForKey();  // right after a whole line: the next key is the pause's
    char code;
    in >> code;
    EXPECT_EQ(code, '+');
    float first, second;
    in >> first >> second;
    char reply;
    in >> reply;
    EXPECT_EQ(reply, 'n');
    waitForKey();  // the reply's line break is the reply's, not the key
    EXPECT_EQ(rest(), "");
}

TEST_F(TypedAhead, TheRestOfTheLineInProgressIsNotAKey) {
    type("no\n\nx");
    char reply;
    in >> reply;
    waitForKey();  // "o" and the line break end the reply; the empty line is the key
    EXPECT_EQ(rest(), "x");
}

TEST(TypedInput, AKeyIsTakenWholeFromWhatWasTypedAhead) {
    const struct {
        const char* what;
        std::string typed;
        std::string left;
    } cases[] = {
        {"Ctrl-Up", "\x1b[1;5A+ 1 1", "+ 1 1"},
        {"Linux console F1", "\x1b[[A+", "+"},
        {"red heart", "\xe2\x9d\xa4\xef\xb8\x8f+", "+"},
        {"Enter", "\n\n", "\n"},
    };
    for (const auto& c : cases) {
        Pipe typedAhead;
        ASSERT_EQ(write(typedAhead.ends[1], c.typed.data(), c.typed.size()), static_cast<ssize_t>(c.typed.size()));
        close(typedAhead.ends[1]);
        typedAhead.ends[1] = -1;
        posix::KeyReader keys(typedAhead.ends[0]);
        posix::TypedInput input(keys, nullptr);
        std::istream typed(&input);
        input.waitForKey(posix::OnResize::Redraw);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(typed), {}), c.left) << c.what;
    }
}

TEST_F(TypedAhead, ALoneEscIsAKeyOnceNothingFollowsIt) {
    type("\x1b");
    auto start = std::chrono::steady_clock::now();
    waitForKey();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    type("x");
    EXPECT_EQ(rest(), "x");
}

TEST(TypedInput, AKeyboardThatGoesAwayEndsTheInput) {
    auto screen = std::make_unique<PseudoTerminal>();
    ASSERT_TRUE(screen->ok());
    int terminal = dup(screen->fd());
    screen.reset();  // the controller closes: reads give EIO
    posix::KeyReader keys(terminal);
    posix::TypedInput input(keys, nullptr);
    std::istream in(&input);
    std::string line;
    EXPECT_FALSE(std::getline(in, line));
    EXPECT_TRUE(in.eof());
    close(terminal);
}

TEST(TypedInput, AnEditedLineIsHandedOverWholeAndIsPartOfTheScreen) {
    PseudoTerminal screen;
    ASSERT_TRUE(screen.ok());
    termios keyMode;
    ASSERT_EQ(tcgetattr(screen.fd(), &keyMode), 0);
    cfmakeraw(&keyMode);  // each key as typed, as the editor's key mode gives them
    ASSERT_EQ(tcsetattr(screen.fd(), TCSANOW, &keyMode), 0);
    DescriptorOutput output(screen.fd());
    FrameWriter frames(output, true);
    frames.startScreen("");
    frames.append("What is your name? ");
    frames.flush();
    posix::KeyReader keys(screen.fd());
    LineReader lines(keys, frames, [] { return std::size_t{80}; });
    posix::TypedInput input(keys, &lines);
    std::istream in(&input);
    screen.type("Bxb\x1b[D\x7fo\r+ 2 3\r");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "Bob");
    EXPECT_NE(screen.screen().find("Bxb"), std::string::npos) << "what was typed was drawn";
    frames.redraw();
    EXPECT_EQ(withoutEscapes(screen.screen()), "What is your name? Bob\n") << "a redraw shows the line entered";
    char code;
    in >> code;  // the next line, edited as well, keeps its rest for the reads after it
    EXPECT_EQ(code, '+');
    float first, second;
    in >> first >> second;
    EXPECT_EQ(first + second, 5.0f);
}

}  // namespace

}  // namespace qx
