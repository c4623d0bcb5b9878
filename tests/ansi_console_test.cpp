#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "captured_output.h"
#include "console/output_style.h"
#include "console/palette.h"
#include "terminal/ansi_console.h"

namespace qx {

namespace {

constexpr OutputStyle kFull{true, true};
constexpr OutputStyle kNoColour{true, false};
constexpr OutputStyle kPlain{false, false};

// Notes the waits instead of waiting.
class NotedWaits : public TerminalHost {
public:
    std::vector<std::string> waits;
    void waitForKey() override { waits.push_back("key"); }
    void sleepMs(unsigned milliseconds) override { waits.push_back("sleep " + std::to_string(milliseconds)); }
    std::optional<WindowSize> windowSize() override { return WindowSize{80, 24}; }
    bool waitForKeyOrResize() override {
        waits.push_back("key or resize");
        return true;
    }
};

// A terminal console over a captured output.
struct Terminal {
    explicit Terminal(OutputStyle style) : frames(output, style.escapes), console(frames, style, waits) {}
    CapturedOutput output;
    FrameWriter frames;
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
        terminal.console.blankEarlierScreen();
        terminal.console.flush();
        terminal.output.writes.clear();
        terminal.console.setTextColour(c.colour);
        terminal.console.flush();
        EXPECT_EQ(terminal.output.all(), c.sequence) << "colour " << attributeOf(c.colour);
    }
}

// What each style sends for the same run of operations, and when.
TEST(AnsiConsole, EachStyleSendsItsOwnShareOneWriteBeforeEachWait) {
    const struct {
        OutputStyle style;
        std::vector<std::string> writes;
    } cases[] = {
        // The blank erases in bright white on black and leaves the cursor;
        // clears home the cursor and keep the scrollback.
        {kFull, {"\x1b[97;40m\x1b[2J\x1b[?25l\x1b[93;40mframe\x1b[H\x1b[2J",
                 "next\x1b[?25hPress any key to continue . . . ", "\n"}},
        {kNoColour, {"\x1b[2J\x1b[?25lframe\x1b[H\x1b[2J", "next\x1b[?25hPress any key to continue . . . ", "\n"}},
        {kPlain, {"frame", "nextPress any key to continue . . . ", "\n"}},
    };
    for (const auto& c : cases) {
        Terminal terminal(c.style);
        AnsiConsole& console = terminal.console;
        console.blankEarlierScreen();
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
        EXPECT_EQ(terminal.waits.waits, (std::vector<std::string>{"sleep 300", "key"}));
    }
}

TEST(AnsiConsole, ARedrawShowsTheScreenSinceTheLastClearAsItWasSetUp) {
    Terminal terminal(kFull);
    AnsiConsole& console = terminal.console;
    console.blankEarlierScreen();
    console.writeInColour(Colour::fBRIGHT_RED, "old screen\n");
    console.setCursorVisible(false);
    console.clearScreen();
    console.writeInColour(Colour::fYELLOW, "new ");
    console.flush();
    console.write("screen");
    console.flush();
    terminal.output.writes.clear();
    terminal.frames.redraw();
    // The scene: the colour in force at the clear, the clear, the hidden cursor.
    EXPECT_EQ(terminal.output.all(), "\x1b[91;40m\x1b[H\x1b[2J\x1b[?25l\x1b[93;40mnew screen");
}

TEST(AnsiConsole, NothingMoreIsWaitedForOrWrittenOnceAWriteFailed) {
    Terminal terminal(kFull);
    terminal.output.failWith = ENOSPC;
    terminal.console.write("frame");
    terminal.console.sleepMs(300);
    terminal.console.pauseForKey();
    EXPECT_FALSE(terminal.console.flush());
    EXPECT_EQ(terminal.frames.error(), ENOSPC);
    EXPECT_TRUE(terminal.waits.waits.empty());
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

int timesDrawn = 0;

void greeting(Console& console, const std::string& name) {
    ++timesDrawn;
    console.setTextColour(Colour::fBRIGHT_WHITE);
    console.write("Hello, ");
    console.writeInColour(Colour::fBRIGHT_GREEN, name);
    console.writeInColour(Colour::fBRIGHT_WHITE, "!\n");
}

void flushedHalfway(Console& console, const std::string& name) {
    ++timesDrawn;
    console.write(name);
    console.flush();
    console.write(name);
}

// The same steps on two terminals, one drawing the screens anew each time:
// a kept screen must give exactly the bytes a fresh drawing gives.
TEST(AnsiConsole, AnUnchangingScreenIsHandedOverAgainAsDrawnAnew) {
    for (OutputStyle style : {kFull, kNoColour, kPlain}) {
        Terminal kept(style), fresh(style);
        auto both = [&](auto step) {
            step(kept.console, true);
            step(fresh.console, false);
        };
        auto screen = [](Console::UnchangingScreen draw, const char* name) {
            return [=](Console& console, bool keep) {
                if (keep) console.drawUnchanging(draw, name);
                else draw(console, name);
            };
        };
        timesDrawn = 0;
        both(screen(greeting, "Bob"));
        both(screen(greeting, "Bob"));
        both([](Console& console, bool) { console.setTextColour(Colour::fBRIGHT_RED); });
        both(screen(greeting, "Bob"));
        both(screen(greeting, "Zo\xc3\xab"));
        both([](Console& console, bool) { console.clearScreen(); });
        both(screen(greeting, "Zo\xc3\xab"));
        both(screen(flushedHalfway, "Al"));
        both(screen(flushedHalfway, "Al"));
        both([](Console& console, bool) { console.flush(); });
        EXPECT_EQ(kept.output.all(), fresh.output.all()) << style.escapes << style.colours;
        // Drawn anew for the kept console: the first greeting, the one with
        // the new name, and each time the drawing flushed; 7 times for the
        // fresh one.
        EXPECT_EQ(timesDrawn, 7 + 4);
    }
}

}  // namespace

}  // namespace qx
