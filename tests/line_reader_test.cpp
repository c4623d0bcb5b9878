#include <deque>
#include <string>

#include <gtest/gtest.h>

#include "captured_output.h"
#include "terminal/frame_writer.h"
#include "terminal/line_reader.h"

namespace qx {

namespace {

// Keys as a keyboard sends them, one whole key at a time; then the end.
class TypedKeys : public KeySource {
public:
    explicit TypedKeys(std::deque<std::string> keys) : keys_(std::move(keys)) {}
    bool nextKey(std::string& key) override {
        if (keys_.empty()) return false;
        key = keys_.front();
        keys_.pop_front();
        return true;
    }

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
        for (std::string line; reader.readLine(line) == LineReader::Result::Entered;) lines.push_back(line);
        return lines;
    }
    TypedKeys keys;
    CapturedOutput output;
    FrameWriter frames{output, true};
    LineReader reader{keys, frames, [] { return std::size_t{80}; }};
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

// Keys as typed, with a change of the window's size at "|": the reader
// fits the line to the row and the screen is drawn again, as the run does.
class KeysAndAResize : public KeySource {
public:
    KeysAndAResize(std::deque<std::string> keys, LineReader*& reader, FrameWriter& frames, CapturedOutput& output)
        : keys_(std::move(keys)), reader_(reader), frames_(frames), output_(output) {}
    bool nextKey(std::string& key) override {
        if (keys_.empty()) return false;
        key = keys_.front();
        keys_.pop_front();
        if (key != "|") return true;
        output_.writes.clear();
        reader_->fitToRow();
        frames_.redraw();
        redrawn = output_.all();
        return nextKey(key);
    }
    std::string redrawn;

private:
    std::deque<std::string> keys_;
    LineReader*& reader_;
    FrameWriter& frames_;
    CapturedOutput& output_;
};

TEST(LineReader, ARedrawShowsTheLineAsItStandsAndTheEnteredOneStays) {
    CapturedOutput output;
    FrameWriter frames(output, true);
    LineReader* reader = nullptr;
    KeysAndAResize keys({"B", "x", "\x7f", "o", "|", "b", "\r", "|"}, reader, frames, output);
    LineReader lines(keys, frames, [] { return std::size_t{80}; });
    reader = &lines;
    frames.startScreen("");
    frames.append("Name? ");
    frames.flush();
    std::string line;
    ASSERT_EQ(lines.readLine(line), LineReader::Result::Entered);
    EXPECT_EQ(line, "Bob");
    EXPECT_EQ(keys.redrawn, "Name? Bo\x1b" "7\x1b[K\x1b" "8") << "the line as it stood when the window changed";
    ASSERT_EQ(lines.readLine(line), LineReader::Result::Ended);
    EXPECT_EQ(keys.redrawn, "Name? Bob\x1b" "7\x1b[K\x1b" "8\n\x1b" "7\x1b[K\x1b" "8")
        << "the entered line stays on the screen, and the next, empty, is being edited";
}

TEST(LineReader, CtrlDOnAnEmptyLineOrTheEndOfKeysEndsTheInput) {
    Reader ctrlD({"a", "\r", "\x04", "b", "\r"});
    EXPECT_EQ(ctrlD.entered(), std::vector<std::string>{"a"}) << "nothing after Ctrl-D is read";
    Reader cutOff({"a", "b"});
    EXPECT_EQ(cutOff.entered(), std::vector<std::string>{}) << "a line not entered is not handed over";
}

}  // namespace

}  // namespace qx
