#include <algorithm>
#include <deque>
#include <string>

#include <gtest/gtest.h>

#include "captured_output.h"
#include "terminal/frame_writer.h"
#include "terminal/line_reader.h"

namespace qx {

namespace {

// Keys as a keyboard sends them, one whole key at a time; then the end. A
// "|" among them is a change of the window's size, to `resizedColumns`.
class TypedKeys : public Keyboard {
public:
    explicit TypedKeys(std::deque<std::string> keys) : keys_(std::move(keys)) {}
    Waited nextKey(std::string& key) override {
        if (keys_.empty()) return Waited::Ended;
        key = keys_.front();
        keys_.pop_front();
        if (key != "|") return Waited::Input;
        columns = resizedColumns;
        return Waited::Resized;
    }
    Waited nextBytes(std::string&) override { return Waited::Ended; }
    Waited waitUntil(Clock::time_point) override { return Waited::TimedOut; }
    std::optional<WindowSize> windowSize() override {
        if (columns == 0) return std::nullopt;
        return WindowSize{columns, 24};
    }
    unsigned columns = 80;  // 0: the terminal does not say
    unsigned resizedColumns = 80;

private:
    std::deque<std::string> keys_;
};

constexpr const char* kUp = "\x1b[A";
constexpr const char* kDown = "\x1b[B";

struct Reader {
    explicit Reader(std::deque<std::string> keys) : keys(std::move(keys)) {}
    // The lines entered, in order, until the input ends.
    std::vector<std::string> entered() {
        std::vector<std::string> lines;
        for (std::string line; reader.read(line);) lines.push_back(line.substr(0, line.size() - 1));
        return lines;
    }
    TypedKeys keys;
    CapturedOutput output;
    FrameWriter frames{output, true};
    LineReader reader{keys, frames, true};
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
    };
    for (const auto& c : cases) {
        Reader typing(c.keys);
        EXPECT_EQ(typing.entered(), c.entered) << c.what;
    }
}

// The screen as a redraw writes it: the scene, the screen's text and the
// line being edited, the last write before `key` is taken.
TEST(LineReader, AResizeDrawsTheLineAsItStandsAndTheEnteredOneStays) {
    Reader typing({"B", "x", "\x7f", "o", "|", "b", "\r", "|", "\x04"});
    typing.frames.startScreen("");
    typing.frames.append("Name? ");
    typing.frames.flush();
    std::vector<std::string> redraws;
    std::string line;
    ASSERT_TRUE(typing.reader.read(line));
    EXPECT_EQ(line, "Bob\n");
    EXPECT_NE(std::find(typing.output.writes.begin(), typing.output.writes.end(),
                        "Name? Bo\x1b" "7\x1b[K\x1b" "8"),
              typing.output.writes.end())
        << "the line as it stood when the window changed";
    ASSERT_FALSE(typing.reader.read(line));
    EXPECT_NE(std::find(typing.output.writes.begin(), typing.output.writes.end(),
                        "Name? Bob\x1b" "7\x1b[K\x1b" "8\n\x1b" "7\x1b[K\x1b" "8"),
              typing.output.writes.end())
        << "the entered line stays on the screen, and the next, empty, is being edited";
}

// A narrower window: the line being edited scrolls within the new row.
TEST(LineReader, AResizedRowIsTheLinesNewRoom) {
    Reader typing({"1", "2", "3", "4", "5", "6", "|", "\r"});
    typing.frames.startScreen("");
    typing.frames.append("> ");
    typing.frames.flush();
    typing.keys.resizedColumns = 6;
    std::string line;
    ASSERT_TRUE(typing.reader.read(line));
    EXPECT_EQ(line, "123456\n");
    // At 6 columns, 4 are left after the prompt, the last kept free: the
    // line's end, scrolled into view.
    EXPECT_NE(typing.output.all().find("> 456\x1b" "7"), std::string::npos) << typing.output.all();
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
    auto drawn = [&](unsigned columns) {
        Reader typing(keys);
        typing.keys.columns = columns;
        std::string line;
        EXPECT_TRUE(typing.reader.read(line));
        return typing.output.all();
    };
    std::string unsaid = drawn(0);
    EXPECT_EQ(unsaid, drawn(80));
    EXPECT_NE(unsaid, drawn(79));
    EXPECT_NE(unsaid, drawn(81));
}

// A line remembered for a redraw, then ended with Ctrl-D: the screen that
// follows (the farewell) is drawn again without it.
TEST(LineReader, ALineEndedWithCtrlDIsNotDrawnAgainOnTheNextScreen) {
    Reader typing({"a", "b", "|", "\x7f", "\x7f", "\x04"});
    typing.frames.startScreen("");
    typing.frames.append("Another? ");
    typing.frames.flush();
    std::string line;
    ASSERT_FALSE(typing.reader.read(line));
    typing.frames.startScreen("[clear]");
    typing.frames.append("Goodbye");
    typing.frames.flush();
    typing.output.writes.clear();
    typing.frames.redraw();
    EXPECT_EQ(typing.output.all(), "[clear]Goodbye");
    typing.output.writes.clear();
    typing.frames.append(" and more");
    typing.frames.flush();
    typing.frames.redraw();
    EXPECT_EQ(typing.output.writes.back(), "[clear]Goodbye and more");
}

TEST(LineReader, CtrlDOnAnEmptyLineOrTheEndOfKeysEndsTheInput) {
    Reader ctrlD({"a", "\r", "\x04", "b", "\r"});
    EXPECT_EQ(ctrlD.entered(), std::vector<std::string>{"a"}) << "nothing after Ctrl-D is read";
    Reader cutOff({"a", "b"});
    EXPECT_EQ(cutOff.entered(), std::vector<std::string>{}) << "a line not entered is not handed over";
}

}  // namespace

}  // namespace qx
