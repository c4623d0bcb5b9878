#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "captured_output.h"
#include "model_terminal.h"
#include "terminal/ansi_console.h"
#include "terminal/line_reader.h"

namespace qx {

namespace {

// Keys as a keyboard sends them, one whole key at a time; then the end. A
// "|" among them is a change of the window's size, to `resizedTo`, which
// `resize` gives the window.
class TypedKeys : public Keyboard {
public:
    using Resize = std::function<void(WindowSize)>;
    TypedKeys(std::deque<std::string> keys, Resize resize) : keys_(std::move(keys)), resize_(std::move(resize)) {}
    bool hasKeys() const override { return true; }
    Waited nextKey(std::string& key, Taking) override {
        if (keys_.empty()) return Waited::Ended;
        key = keys_.front();
        keys_.pop_front();
        if (key != "|") return Waited::Input;
        resize_(resizedTo);
        return Waited::Resized;
    }
    Waited waitUntil(Clock::time_point) override { return Waited::TimedOut; }
    WindowSize resizedTo{80, 24};

private:
    std::deque<std::string> keys_;
    Resize resize_;
};

constexpr const char* kUp = "\x1b[A";
constexpr const char* kDown = "\x1b[B";
constexpr OutputStyle kEscapes{true, false};

CapturedOutput windowOf(std::optional<WindowSize> size) {
    CapturedOutput output;
    output.window = size;
    return output;
}

struct Reader {
    explicit Reader(std::deque<std::string> keys, std::optional<WindowSize> window = WindowSize{80, 24})
        : output(windowOf(window)), keys(std::move(keys), [this](WindowSize to) { output.window = to; }) {}
    // The lines entered, in order, until the input ends.
    std::vector<std::string> entered() {
        std::vector<std::string> lines;
        for (std::string line; reader.read(line);) lines.push_back(line.substr(0, line.size() - 1));
        return lines;
    }
    CapturedOutput output;
    TypedKeys keys;
    AnsiConsole console{output, kEscapes, keys};
    LineReader reader{console, keys};
};

// The same, on a model of a terminal's window.
struct ReaderOnAWindow {
    ReaderOnAWindow(std::deque<std::string> keys, unsigned columns)
        : window(columns, 5), keys(std::move(keys), [this](WindowSize to) { window.resize(to.columns, to.rows); }) {}
    ModelTerminal window;
    TypedKeys keys;
    AnsiConsole console{window, kEscapes, keys};
    LineReader reader{console, keys};
};

TEST(LineReader, EnteredLinesAreRecalledWithUpAndDown) {
    const struct {
        const char* what;
        std::deque<std::string> keys;
        std::vector<std::string> entered;
    } cases[] = {
        {"Up recalls the line before", {"+", "\r", kUp, "\r"}, {"+", "+"}},
        {"Up twice goes further back", {"a", "\r", "b", "\r", kUp, kUp, "\r"}, {"a", "b", "a"}},
        {"Down comes back to the new line", {"a", "\r", kUp, kDown, "z", "\r"}, {"a", "z"}},
        {"a recalled line is edited as typed", {"1", "2", "\r", kUp, "\x7f", "3", "\r"}, {"12", "13"}},
        {"nothing to recall at the first line", {kUp, "x", "\r"}, {"x"}},
        {"what Ctrl-U cut is put back by Ctrl-Y on the next line", {"a", "b", "\x15", "\r", "\x19", "\r"}, {"", "ab"}},
    };
    for (const auto& c : cases) {
        Reader typing(c.keys);
        EXPECT_EQ(typing.entered(), c.entered) << c.what;
    }
}

// The screen as a redraw writes it: the clear, the screen's text and the
// line being edited, the last write before `key` is taken.
TEST(LineReader, AResizeDrawsTheLineAsItStandsAndTheEnteredOneStays) {
    Reader typing({"B", "x", "\x7f", "o", "|", "b", "\r", "|", "\x04"});
    typing.console.clearScreen();
    typing.console.write("Name? ");
    std::string line;
    ASSERT_TRUE(typing.reader.read(line));
    EXPECT_EQ(line, "Bob\n");
    const std::vector<std::string>& writes = typing.output.writes;
    EXPECT_NE(std::find(writes.begin(), writes.end(), "\x1b[H\x1b[2JName? Bo\x1b" "7\x1b[K\x1b" "8"), writes.end())
        << "the line as it stood when the window changed";
    ASSERT_FALSE(typing.reader.read(line));
    EXPECT_NE(std::find(writes.begin(), writes.end(), "\x1b[H\x1b[2JName? Bob\n\x1b" "7\x1b[K\x1b" "8"), writes.end())
        << "the entered line stays on the screen, and the next, empty, is being edited";
}

// The editor is handed the room after what was written, flushed or not: a
// Backspace draws the line again from the prompt's end, on the row the
// prompt ends on, however the prompt was laid out.
TEST(LineReader, TheLineStartsWhereThePromptEnds) {
    const struct {
        const char* what;
        unsigned columns;
        std::vector<std::string> rows;
    } cases[] = {
        {"a prompt on one row", 40, {"Enter your number, please: 12", ""}},
        {"a prompt wrapped between words", 20, {"Enter your number,", "please: 12", ""}},
        {"a prompt whose blank ends the row", 26, {"Enter your number, please:", "12", ""}},
    };
    for (const auto& c : cases) {
        ReaderOnAWindow typing({"1", "2", "3", "\x7f", "\r"}, c.columns);
        typing.console.clearScreen();
        typing.console.write("Enter your number, please: ");
        std::string line;
        ASSERT_TRUE(typing.reader.read(line)) << c.what;
        EXPECT_EQ(line, "12\n") << c.what;
        std::vector<std::string> rows = typing.window.rows();
        rows.resize(c.rows.size());
        EXPECT_EQ(rows, c.rows) << c.what;
        EXPECT_FALSE(typing.window.wrapped) << c.what;
        EXPECT_EQ(typing.window.unexpected, "") << c.what;
    }
}

// The line is typed in the colour set after the prompt, the prompt staying
// in its own: as typed, after a Backspace draws it again, and when a
// resize draws the whole screen again.
TEST(LineReader, TheLineShowsInTheColourInForceWhenItIsRead) {
    const struct {
        const char* what;
        std::deque<std::string> keys;
    } cases[] = {
        {"typed", {"B", "o", "b", "\r"}},
        {"drawn again from the prompt", {"B", "o", "x", "\x7f", "b", "\r"}},
        {"drawn again after a resize", {"B", "o", "|", "b", "\r"}},
    };
    for (const auto& c : cases) {
        ModelTerminal window(40, 5);
        TypedKeys keys(c.keys, [&](WindowSize to) { window.resize(to.columns, to.rows); });
        keys.resizedTo = WindowSize{30, 5};
        AnsiConsole console(window, {true, true}, keys);
        LineReader reader(console, keys);
        console.clearScreen();
        console.setTextColour(Colour::fBRIGHT_WHITE);
        console.write("Name? ");
        console.setTextColour(Colour::fBRIGHT_GREEN);
        std::string line;
        ASSERT_TRUE(reader.read(line)) << c.what;
        EXPECT_EQ(window.rows()[0], "Name? Bob") << c.what;
        EXPECT_EQ(window.colourOf("Name?"), 97) << c.what;
        EXPECT_EQ(window.colourOf("Bob"), 92) << c.what;
    }
}

// A narrower window: the line being edited scrolls within the new row.
TEST(LineReader, AResizedRowIsTheLinesNewRoom) {
    Reader typing({"1", "2", "3", "4", "5", "6", "|", "\r"});
    typing.console.clearScreen();
    typing.console.write("> ");
    typing.keys.resizedTo = WindowSize{6, 24};
    std::string line;
    ASSERT_TRUE(typing.reader.read(line));
    EXPECT_EQ(line, "123456\n");
    // At 6 columns, 4 are left after the prompt, the last kept free: the
    // line's end, scrolled into view.
    EXPECT_NE(typing.output.all().find("> 456\x1b" "7"), std::string::npos) << typing.output.all();
}

// A line longer than its row is entered as it showed, scrolled to its end
// with the mark of its hidden start; a redraw after a resize draws it so
// again, not the line's start cut at the margin.
TEST(LineReader, AnEnteredLineThatScrolledIsDrawnAgainAsItShowed) {
    ReaderOnAWindow typing({"1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b", "c", "\r", "|", "\x04"}, 12);
    typing.keys.resizedTo = WindowSize{12, 5};
    typing.console.clearScreen();
    typing.console.write("> ");
    std::string line;
    ASSERT_TRUE(typing.reader.read(line));
    EXPECT_EQ(line, "123456789abc\n");
    const std::string asEntered = "> <56789abc";
    EXPECT_EQ(typing.window.rows()[0], asEntered);
    ASSERT_FALSE(typing.reader.read(line));
    EXPECT_EQ(typing.window.rows()[0], asEntered) << "drawn again after the resize";
    EXPECT_FALSE(typing.window.wrapped);
}

// A keyboard for Indic scripts sends a consonant, the virama and the next
// consonant as three keys, and a dead key or an input method may send a
// mark after its letter: the line joins them as if they came at once, so
// Left goes before the whole character.
TEST(LineReader, ACharacterTypedInPartsIsOneCharacter) {
    const char* kLeft = "\x1b[D";
    const struct {
        const char* what;
        std::deque<std::string> keys;
        std::string entered;
    } cases[] = {
        {"ksha, key by key", {"\xe0\xa4\x95", "\xe0\xa5\x8d", "\xe0\xa4\xb7", kLeft, "X", "\r"},
         "X\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7\n"},
        {"a letter, then its mark", {"a", "e", "\xcc\x81", kLeft, "X", "\r"}, "aXe\xcc\x81\n"},
        {"a flag, half by half", {"\xf0\x9f\x87\xba", "\xf0\x9f\x87\xa6", kLeft, "X", "\r"},
         "X\xf0\x9f\x87\xba\xf0\x9f\x87\xa6\n"},
    };
    for (const auto& c : cases) {
        Reader typing(c.keys);
        std::string line;
        ASSERT_TRUE(typing.reader.read(line)) << c.what;
        EXPECT_EQ(line, c.entered) << c.what;
    }
}

// Where the terminal does not tell its width, a row is taken to be 80
// columns wide: a long line scrolls there, and nowhere else.
TEST(LineReader, ARowIs80ColumnsWideWhenTheTerminalDoesNotSay) {
    std::deque<std::string> keys(100, "x");
    keys.push_back("\r");
    auto drawn = [&](std::optional<WindowSize> window) {
        Reader typing(keys, window);
        std::string line;
        EXPECT_TRUE(typing.reader.read(line));
        return typing.output.all();
    };
    std::string unsaid = drawn(std::nullopt);
    EXPECT_EQ(unsaid, drawn(WindowSize{80, 24}));
    EXPECT_NE(unsaid, drawn(WindowSize{79, 24}));
    EXPECT_NE(unsaid, drawn(WindowSize{81, 24}));
}

// A line ended with Ctrl-D stays as it stood, until the screen that follows
// (the farewell) is drawn, which is drawn again without it.
TEST(LineReader, ALineEndedWithCtrlDIsNotDrawnAgainOnTheNextScreen) {
    Reader typing({"a", "b", "|", "\x7f", "\x7f", "\x04"});
    typing.console.clearScreen();
    typing.console.write("Another? ");
    std::string line;
    ASSERT_FALSE(typing.reader.read(line));
    typing.console.clearScreen();
    typing.console.write("Goodbye");
    typing.console.flush();
    typing.output.writes.clear();
    typing.console.drawAgain();
    EXPECT_EQ(typing.output.all(), "\x1b[H\x1b[2JGoodbye");
    typing.console.write(" and more");
    typing.console.flush();
    typing.console.drawAgain();
    EXPECT_EQ(typing.output.writes.back(), "\x1b[H\x1b[2JGoodbye and more");
}

// Each key that shows goes out in one write of its own, the prompt not yet
// written going with the first; a key that shows nothing writes nothing,
// and Enter leaves the line to the write that ends it.
TEST(LineReader, EachKeyIsWrittenAtOnceInOneWrite) {
    const std::string kLeftToTheLine = "\r\x1b[2C", kKept = "\x1b" "7", kErased = "\x1b[K\x1b" "8";
    const struct {
        const char* what;
        std::deque<std::string> keys;
        std::vector<std::string> writes;
    } cases[] = {
        {"typed, moved and deleted", {"1", "2", "\x1b[D", "\x7f", "\x1b[F", "\r"},
         {"\x1b[H\x1b[2J> 1", "2", kLeftToTheLine + "1" + kKept + "2" + kErased,
          kLeftToTheLine + kKept + "2" + kErased, kLeftToTheLine + "2" + kKept + kErased, "\n"}},
        {"keys that change nothing", {"\x7f", "\x1b[A", "\x1b[B", "7", "\x14", "\r"}, {"\x1b[H\x1b[2J> 7", "\n"}},
        {"Enter ends a search: the line found, without the label", {"4", "\r", "\x12", "4", "\r"},
         {"\x1b[H\x1b[2J> 4", "\n", "\r(reverse-i-search)`': " + kKept + kErased,
          "\r(reverse-i-search)`4': " + kKept + "4" + kErased, "\r" + kKept + "4" + kErased, "\n"}},
        {"a key that ends a search and draws the line draws it once", {"4", "\r", "\x12", "4", "\x1b[D", "\r"},
         {"\x1b[H\x1b[2J> 4", "\n", "\r(reverse-i-search)`': " + kKept + kErased,
          "\r(reverse-i-search)`4': " + kKept + "4" + kErased, "\r" + kKept + "4" + kErased, "\n"}},
    };
    for (const auto& c : cases) {
        Reader typing(c.keys);
        typing.console.clearScreen();
        typing.console.write("> ");
        typing.entered();
        EXPECT_EQ(typing.output.writes, c.writes) << c.what;
    }
}

TEST(LineReader, CtrlDOnAnEmptyLineOrTheEndOfKeysEndsTheInput) {
    Reader ctrlD({"a", "\r", "\x04", "b", "\r"});
    EXPECT_EQ(ctrlD.entered(), std::vector<std::string>{"a"}) << "nothing after Ctrl-D is read";
    Reader cutOff({"a", "b"});
    EXPECT_EQ(cutOff.entered(), std::vector<std::string>{}) << "a line not entered is not handed over";
}

}  // namespace

}  // namespace qx

namespace qx {

namespace {

// Lines a terminal edits itself: each read's end, in turn.
class ScriptedBytes : public ByteSource {
public:
    explicit ScriptedBytes(std::deque<Waited> ends) : ends_(std::move(ends)) {}
    Waited nextBytes(std::string& bytes) override {
        if (ends_.empty()) return Waited::Ended;
        Waited end = ends_.front();
        ends_.pop_front();
        if (end == Waited::Input) bytes = "2 3\n";
        return end;
    }

private:
    std::deque<Waited> ends_;
};

// Where the terminal edits the lines, a resize or a resume during the read
// draws the screen again, asks the window's size once for it, and the read
// goes on; its end ends the input.
TEST(LineReader, ABytesReadDrawsTheScreenAgainAfterAResizeOrAResume) {
    const struct {
        const char* what;
        std::deque<Waited> ends;
        bool read;
        int redraws;
    } cases[] = {
        {"a line", {Waited::Input}, true, 0},
        {"a resize, then a line", {Waited::Resized, Waited::Input}, true, 1},
        {"a resume and a resize, then a line", {Waited::Resumed, Waited::Resized, Waited::Input}, true, 2},
        {"a resize, then the end", {Waited::Resized, Waited::Ended}, false, 1},
    };
    for (const auto& c : cases) {
        CapturedOutput output = windowOf(WindowSize{40, 10});
        TypedKeys keys({}, [](WindowSize) {});
        AnsiConsole console(output, kEscapes, keys);
        ScriptedBytes bytes(c.ends);
        LineReader reader(console, bytes);
        console.write("Enter a number: ");
        console.flush();
        output.writes.clear();
        int asked = output.sizeAsked;
        std::string line;
        EXPECT_EQ(reader.read(line), c.read) << c.what;
        if (c.read) {
            EXPECT_EQ(line, "2 3\n") << c.what;
        }
        int redraws = 0;
        for (const std::string& write : output.writes) redraws += write.find("Enter a number: ") != std::string::npos;
        EXPECT_EQ(redraws, c.redraws) << c.what;
        EXPECT_EQ(output.sizeAsked - asked, c.redraws) << c.what;
    }
}

}  // namespace

}  // namespace qx
