#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "captured_output.h"
#include "console/output_style.h"
#include "console/palette.h"
#include "terminal/ansi_console.h"
#include "terminal/keyboard.h"

namespace qx {

namespace {

constexpr OutputStyle kFull{true, true};
constexpr OutputStyle kNoColour{true, false};
constexpr OutputStyle kPlain{false, false};

// Notes the waits instead of waiting: each key or delay is given at once,
// after the events lined up for it (a resize, a resume).
class NotedWaits : public Keyboard {
public:
    std::vector<std::string> waits;
    std::vector<Waited> events;  // what the next waits end with, before the key or the time

    bool hasKeys() const override { return true; }
    Waited nextKey(std::string& key, Taking) override {
        key = "k";
        return noted("key", Waited::Input);
    }
    Clock::time_point deadline{};                // of the last delay
    std::vector<Clock::time_point> deadlines;  // of every wait in the delays, in order
    Waited waitUntil(Clock::time_point until) override {
        deadline = until;
        deadlines.push_back(until);
        Waited waited = noted("sleep", Waited::TimedOut);
        // An event ends the wait part of the way through the delay.
        if (waited != Waited::TimedOut) std::this_thread::sleep_for(kPartOfADelay);
        return waited;
    }
    static constexpr std::chrono::milliseconds kPartOfADelay{5};

private:
    Waited noted(const std::string& what, Waited otherwise) {
        Waited waited = otherwise;
        if (!events.empty()) {
            waited = events.front();
            events.erase(events.begin());
        }
        waits.push_back(what + (waited == otherwise ? "" : " interrupted"));
        return waited;
    }
};

// A terminal console over a captured output, of a window 80 x 24.
struct Terminal {
    explicit Terminal(OutputStyle style) : output(window()), console(output, style, waits) {}
    static CapturedOutput window() {
        CapturedOutput output;
        output.window = WindowSize{80, 24};
        return output;
    }
    CapturedOutput output;
    NotedWaits waits;
    AnsiConsole console;
};

TEST(AnsiConsole, ColoursAsAnsiSequencesOnBlack) {
    const struct {
        Colour colour;
        const char* sequence;
    } cases[] = {
        {Colour::fBLACK, "\x1b[30;40m"},         {Colour::fBLUE, "\x1b[34;40m"},
        {Colour::fGREEN, "\x1b[32;40m"},         {Colour::fTEAL, "\x1b[36;40m"},
        {Colour::fRED, "\x1b[31;40m"},           {Colour::fPURPLE, "\x1b[35;40m"},
        {Colour::fBROWN, "\x1b[33;40m"},         {Colour::fWHITE, "\x1b[37;40m"},
        {Colour::fBRIGHT_BLUE, "\x1b[94;40m"},
        {Colour::fBRIGHT_GREEN, "\x1b[92;40m"},  {Colour::fBRIGHT_TEAL, "\x1b[96;40m"},
        {Colour::fBRIGHT_RED, "\x1b[91;40m"},    {Colour::fBRIGHT_PURPLE, "\x1b[95;40m"},
        {Colour::fYELLOW, "\x1b[93;40m"},        {Colour::fBRIGHT_WHITE, "\x1b[97;40m"},
    };
    for (const auto& c : cases) {
        Terminal terminal(kFull);
        terminal.console.setTextColour(c.colour);
        terminal.console.write("x");
        terminal.console.flush();
        EXPECT_EQ(terminal.output.all(), std::string(c.sequence) + "x") << "colour " << attributeOf(c.colour);
    }
}

// What each style sends for the same run of operations, and when.
TEST(AnsiConsole, EachStyleSendsItsOwnShareOneWriteBeforeEachWait) {
    const struct {
        OutputStyle style;
        std::vector<std::string> writes;
    } cases[] = {
        // The blank erases in bright white on black and leaves the cursor;
        // clears home the cursor and keep the scrollback, in the colour in
        // force. What a clear would wipe before anyone saw it is not sent.
        {kFull, {"\x1b[97;40m\x1b[2J\x1b[?25l\x1b[93;40m\x1b[H\x1b[2J",
                 "next\x1b[?25hPress any key to continue . . . ", "\n"}},
        {kNoColour, {"\x1b[2J\x1b[?25l\x1b[H\x1b[2J", "next\x1b[?25hPress any key to continue . . . ", "\n"}},
        {kPlain, {"frame", "nextPress any key to continue . . . ", "\n"}},
    };
    for (const auto& c : cases) {
        Terminal terminal(c.style);
        AnsiConsole& console = terminal.console;
        console.blankStartScreen();
        console.setCursorVisible(false);
        console.setTextColour(Colour::fYELLOW);
        console.write("frame");
        console.clearScreen();
        console.sleepMs(300);
        console.write("next");
        console.setCursorVisible(true);
        console.pauseForKey();
        console.flush();
        EXPECT_EQ(terminal.output.writes, c.writes);
        EXPECT_EQ(terminal.waits.waits, (std::vector<std::string>{"sleep", "key"}));
    }
}

TEST(AnsiConsole, ARedrawShowsTheScreenSinceTheLastClearAsItWasSetUp) {
    Terminal terminal(kFull);
    AnsiConsole& console = terminal.console;
    console.blankStartScreen();
    console.writeInColour(Colour::fBRIGHT_RED, "old screen\n");
    console.setCursorVisible(false);
    console.clearScreen();
    console.writeInColour(Colour::fYELLOW, "new ");
    console.flush();
    console.write("screen");
    console.flush();
    terminal.output.writes.clear();
    console.drawAgain();
    // The scene: the colour in force at the clear, the clear, the hidden cursor.
    EXPECT_EQ(terminal.output.all(), "\x1b[91;40m\x1b[H\x1b[2J\x1b[?25l\x1b[93;40mnew screen");
}

// A wait that ends with a resize or a resume draws the screen again, then
// waits on, but for a wait that a resize ends.
TEST(AnsiConsole, AResizeOrAResumeDuringAWaitDrawsTheScreenAgain) {
    enum class Wait { Delay, Pause, KeyOrResize };
    const struct {
        const char* what;
        Wait wait;
        std::vector<Waited> events;
        std::vector<std::string> waits;
        int redraws;
        bool key;  // what waitForKeyOrResize gave
    } cases[] = {
        {"a resize in a delay", Wait::Delay, {Waited::Resized}, {"sleep interrupted", "sleep"}, 1, true},
        {"a resume, then a resize, in a delay", Wait::Delay, {Waited::Resumed, Waited::Resized},
         {"sleep interrupted", "sleep interrupted", "sleep"}, 2, true},
        {"a resize at a pause", Wait::Pause, {Waited::Resized}, {"key interrupted", "key"}, 1, true},
        {"a resume at a pause", Wait::Pause, {Waited::Resumed}, {"key interrupted", "key"}, 1, true},
        {"a resize where it ends the wait", Wait::KeyOrResize, {Waited::Resized}, {"key interrupted"}, 0, false},
        {"a resume where a resize ends the wait", Wait::KeyOrResize, {Waited::Resumed},
         {"key interrupted", "key"}, 1, true},
        {"the end of the input at a pause", Wait::Pause, {Waited::Ended}, {"key interrupted"}, 0, true},
    };
    for (const auto& c : cases) {
        Terminal terminal(kFull);
        AnsiConsole& console = terminal.console;
        console.clearScreen();
        console.write("the screen");
        console.flush();
        terminal.output.writes.clear();
        terminal.waits.events = c.events;
        bool key = true;
        switch (c.wait) {
        case Wait::Delay: console.sleepMs(100); break;
        case Wait::Pause: console.pauseForKey(); break;
        case Wait::KeyOrResize: key = console.waitForKeyOrResize(); break;
        }
        EXPECT_EQ(terminal.waits.waits, c.waits) << c.what;
        int redraws = 0;
        for (const std::string& write : terminal.output.writes)
            redraws += write.find("\x1b[2Jthe screen") != std::string::npos;
        EXPECT_EQ(redraws, c.redraws) << c.what;
        EXPECT_EQ(key, c.key) << c.what;
    }
}

// The shows' beats: each delay is waited out to the time it was asked for.
TEST(AnsiConsole, ADelayLastsAsLongAsAsked) {
    Terminal terminal(kFull);
    for (unsigned milliseconds : {300u, 1000u}) {
        Keyboard::Clock::time_point asked = Keyboard::Clock::now();
        terminal.console.sleepMs(milliseconds);
        auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(terminal.waits.deadline - asked);
        EXPECT_GE(waited.count(), milliseconds);
        EXPECT_LT(waited.count(), milliseconds + 250) << "asked " << milliseconds;
    }
}

// Resizing the window during a show does not hold the show up: the delay
// still ends when it would have, however often the window changes.
TEST(AnsiConsole, AResizeOrAResumeInADelayDoesNotPutItsEndOff) {
    Terminal terminal(kFull);
    terminal.waits.events = {Waited::Resized, Waited::Resumed, Waited::Resized};
    terminal.console.sleepMs(300);
    const std::vector<Keyboard::Clock::time_point>& deadlines = terminal.waits.deadlines;
    ASSERT_EQ(deadlines.size(), 4u);
    for (std::size_t i = 1; i < deadlines.size(); ++i) {
        auto putOff = std::chrono::duration_cast<std::chrono::microseconds>(deadlines[i] - deadlines.front());
        EXPECT_EQ(putOff.count(), 0) << "microseconds later, at wait " << i;
    }
}

TEST(AnsiConsole, NothingMoreIsWaitedForOrWrittenOnceAWriteFailed) {
    Terminal terminal(kFull);
    terminal.output.failWith = ENOSPC;
    terminal.console.write("frame");
    terminal.console.sleepMs(300);
    terminal.console.pauseForKey();
    EXPECT_TRUE(terminal.console.waitForKeyOrResize()) << "the notice of a small window goes on as at a key";
    EXPECT_FALSE(terminal.console.flush());
    EXPECT_EQ(terminal.console.error(), ENOSPC);
    EXPECT_TRUE(terminal.waits.waits.empty());
    // Room again, as on a disk cleared meanwhile: nothing is written after
    // the hole, and the run still ends with the first error.
    terminal.output.failWith = 0;
    terminal.console.write("the rest");
    EXPECT_FALSE(terminal.console.flush());
    EXPECT_EQ(terminal.console.error(), ENOSPC);
    EXPECT_EQ(terminal.output.all(), "");
}

TEST(OutputStyle, FromWhatStandardOutputIsAndTheEnvironment) {
    using S = StandardOutput;
    const struct {
        S output;
        const char* term;
        const char* noColor;
        bool escapes, colours;
    } cases[] = {
        {S::Terminal, "xterm-256color", nullptr, true, true},
        {S::Terminal, "xterm", "", true, true},  // NO_COLOR set but empty counts as unset
        {S::Terminal, "xterm", "1", true, false},
        {S::Terminal, "tmux-256color", "no", true, false},
        {S::Terminal, "dumb", nullptr, false, false},
        {S::Terminal, nullptr, nullptr, false, false},  // TERM unset
        {S::Terminal, "", nullptr, false, false},
        {S::PipeOrFile, "xterm", nullptr, false, false},
        // A console in VT mode takes escapes whatever TERM says; one that
        // refuses VT mode gets text alone, as a dumb terminal.
        {S::VtConsole, nullptr, nullptr, true, true},
        {S::VtConsole, "dumb", "", true, true},
        {S::VtConsole, nullptr, "1", true, false},
        {S::PlainConsole, "xterm", nullptr, false, false},
        {S::PlainConsole, nullptr, nullptr, false, false},
    };
    for (const auto& c : cases) {
        OutputStyle style = outputStyleFor(c.output, c.term, c.noColor);
        std::string what = std::string(c.term ? c.term : "(unset)") + " " + std::to_string(static_cast<int>(c.output)) +
                           " NO_COLOR=" + (c.noColor ? c.noColor : "(unset)");
        EXPECT_EQ(style.escapes, c.escapes) << what;
        EXPECT_EQ(style.colours, c.colours) << what;
    }
}

// The window is asked its size once at the start, and once after each
// change of it, wherever the wait was that the change ended; a resume asks
// too, for the window may have changed while the run was stopped.
TEST(AnsiConsole, TheWindowIsAskedItsSizeOnceForEachChange) {
    Terminal terminal(kFull);
    AnsiConsole& console = terminal.console;
    EXPECT_EQ(terminal.output.sizeAsked, 1);
    console.write("text");
    terminal.waits.events = {Waited::Resized, Waited::Resumed, Waited::Resized};
    console.sleepMs(100);
    console.pauseForKey();
    EXPECT_EQ(terminal.output.sizeAsked, 4);
    terminal.waits.events = {Waited::Resized};
    EXPECT_FALSE(console.waitForKeyOrResize());
    EXPECT_EQ(terminal.output.sizeAsked, 5);
    console.flush();
    EXPECT_EQ(terminal.output.sizeAsked, 5) << "a flush lays the screen out at the size known";
}

// Laid out at the new size: the window's size asked again is the one the
// screen is drawn at.
TEST(AnsiConsole, ARedrawLaysTheScreenOutAtTheNewWidth) {
    Terminal terminal(kNoColour);
    AnsiConsole& console = terminal.console;
    console.clearScreen();
    console.write("one two three\n");
    console.flush();
    terminal.output.window = WindowSize{8, 24};
    terminal.output.writes.clear();
    console.drawAgain();
    EXPECT_EQ(terminal.output.all(), "\x1b[H\x1b[2Jone two\nthree\n");
}

}  // namespace

}  // namespace qx

namespace qx {

namespace {

// Pieces of every size go out whole and in order in one write, however
// much room they need, and an empty piece (even one whose data is null)
// adds nothing.
TEST(OutputBuffer, KeepsEveryPieceInOrderUntilTheWrite) {
    const struct {
        const char* what;
        std::vector<std::size_t> sizes;
    } cases[] = {
        {"short pieces", {1, 5, 0, 12}},
        {"one piece bigger than the first room", {100000}},
        {"many pieces past the first room", std::vector<std::size_t>(300, 97)},
        {"nothing", {0, 0}},
    };
    for (const auto& c : cases) {
        CapturedOutput output;
        OutputBuffer buffer(output);
        std::string expected;
        char next = 'a';
        for (std::size_t size : c.sizes) {
            std::string piece(size, next);
            next = next == 'z' ? 'a' : static_cast<char>(next + 1);
            expected += piece;
            buffer.append(piece);
            buffer.append(std::string_view());
        }
        buffer.append(3, '.');
        expected += "...";
        EXPECT_EQ(buffer.pending(), expected) << c.what;
        EXPECT_TRUE(buffer.flush()) << c.what;
        EXPECT_EQ(output.writes, std::vector<std::string>{expected}) << c.what;
        EXPECT_EQ(buffer.pending(), "") << c.what;
    }
}

// What was appended counts whether it was written, still waits, or was
// dropped by a failed write: a key that drew anything is told apart from
// one that drew nothing, whatever flush came between.
TEST(OutputBuffer, CountsWhatWasAppendedWrittenOrNot) {
    CapturedOutput output;
    OutputBuffer buffer(output);
    EXPECT_EQ(buffer.appended(), 0u);
    buffer.append("abc");
    buffer.append(2, '.');
    EXPECT_EQ(buffer.appended(), 5u) << "waiting";
    buffer.flush();
    buffer.append(std::string_view());
    EXPECT_EQ(buffer.appended(), 5u) << "written, and nothing since";
    buffer.append("de");
    output.failWith = 28;
    EXPECT_FALSE(buffer.flush());
    buffer.append("f");
    EXPECT_EQ(buffer.appended(), 8u) << "dropped by the failed write, and one more waiting";
    EXPECT_EQ(output.writes, std::vector<std::string>{"abc.."});
}

}  // namespace

}  // namespace qx
