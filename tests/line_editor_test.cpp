#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "terminal/keys.h"
#include "terminal/line_editor.h"

namespace {

const std::string kLeft = "\x1b[D", kRight = "\x1b[C", kHome = "\x1b[H", kEnd = "\x1b[F";
const std::string kUp = "\x1b[A", kDown = "\x1b[B", kDelete = "\x1b[3~", kBackspace = "\x7f";

struct Typed {
    std::string text;
    std::size_t cursor;
    std::string lastDrawn;
    LineEditor::Outcome outcome;
};

// Types the keys one by one into a fresh editor with `room` columns.
Typed type(const std::vector<std::string>& keys, std::size_t room = 40, const History& history = {}) {
    LineEditor editor(room, history);
    std::string drawn;
    LineEditor::Outcome outcome = LineEditor::Outcome::Editing;
    for (const std::string& key : keys) outcome = editor.press(decodeKey(key), key, drawn);
    return {editor.text(), editor.cursor(), drawn, outcome};
}

TEST(LineEditor, KeysAgainstTheLineTheCursorAndWhatIsDrawn) {
    const struct {
        const char* what;
        std::vector<std::string> keys;
        std::string text;
        std::size_t cursor;
        std::string drawn;  // for the last key: back to the line's start, the line, erase, back to the cursor
    } cases[] = {
        {"typing at the end writes the key alone", {"1", "2"}, "12", 2, "2"},
        {"insert in the middle", {"1", "2", kLeft, kLeft, "9"}, "912", 1, "912\x1b[K\x1b[2D"},
        {"Right at the end does nothing more", {"1", kRight}, "1", 1, "\x1b[1D" "1\x1b[K"},
        {"Home, then type", {"2", "3", kHome, "1"}, "123", 1, "123\x1b[K\x1b[2D"},
        {"Ctrl-A and Ctrl-E", {"a", "b", "\x01", "\x05", "c"}, "abc", 3, "c"},
        {"End after Home", {"a", "b", kHome, kEnd}, "ab", 2, "ab\x1b[K"},
        {"Backspace", {"a", "b", "c", kBackspace}, "ab", 2, "\x1b[3D" "ab\x1b[K"},
        {"Backspace at the start does nothing", {kBackspace}, "", 0, ""},
        {"Delete under the cursor", {"a", "b", kHome, kDelete}, "b", 0, "b\x1b[K\x1b[1D"},
        {"Ctrl-U deletes before the cursor", {"a", "b", "c", kLeft, "\x15"}, "c", 0, "\x1b[2D" "c\x1b[K\x1b[1D"},
        {"Ctrl-K deletes from the cursor", {"a", "b", "c", kLeft, kLeft, "\x0b"}, "a", 1, "\x1b[1D" "a\x1b[K"},
        {"Ctrl-W deletes the word before", {"+", " ", "2", "2", " ", "\x17"}, "+ ", 2, "\x1b[5D+ \x1b[K"},
        {"an unknown key is ignored whole", {"1", "\x1b[15~", "\x1b[1;5A"}, "1", 1, ""},
        {"é moves as one character", {"\xc3\xa9", "x", kLeft, kLeft, "a"}, "a\xc3\xa9x", 1, "a\xc3\xa9x\x1b[K\x1b[2D"},
        {"a combining mark goes with its letter", {"e\xcc\x81", "x", kLeft, kLeft, kDelete}, "x", 0, "x\x1b[K\x1b[1D"},
        {"a wide character takes two columns", {"\xe4\xb8\xad", "x", kLeft}, "\xe4\xb8\xadx", 3, "\x1b[3D\xe4\xb8\xadx\x1b[K\x1b[1D"},
    };
    for (const auto& c : cases) {
        Typed typed = type(c.keys);
        EXPECT_EQ(typed.text, c.text) << c.what;
        EXPECT_EQ(typed.cursor, c.cursor) << c.what;
        EXPECT_EQ(typed.lastDrawn, c.drawn) << c.what;
        EXPECT_EQ(typed.outcome, LineEditor::Outcome::Editing) << c.what;
    }
}

TEST(LineEditor, EnterAndCtrlD) {
    EXPECT_EQ(type({"4", "2", "\r"}).outcome, LineEditor::Outcome::Entered);
    EXPECT_EQ(type({"4", "2", "\n"}).text, "42");
    EXPECT_EQ(type({"\x04"}).outcome, LineEditor::Outcome::Ended) << "Ctrl-D on an empty line ends the input";
    Typed deleted = type({"4", "2", kHome, "\x04"});
    EXPECT_EQ(deleted.outcome, LineEditor::Outcome::Editing);
    EXPECT_EQ(deleted.text, "2") << "Ctrl-D on a line deletes under the cursor";
}

TEST(LineEditor, UpAndDownGoThroughTheLinesEnteredBefore) {
    History history;
    history.add("12");
    history.add("");  // empty lines are not kept
    history.add("3.5");
    history.add("3.5");  // nor the same line twice in a row
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(type({kUp}, 40, history).text, "3.5");
    EXPECT_EQ(type({kUp, kUp}, 40, history).text, "12");
    EXPECT_EQ(type({kUp, kUp, kUp}, 40, history).text, "12") << "the oldest stays";
    EXPECT_EQ(type({"7", kUp, kDown}, 40, history).text, "7") << "the unfinished line comes back";
    Typed recalled = type({kUp, "0"}, 40, history);
    EXPECT_EQ(recalled.text, "3.50");
    EXPECT_EQ(recalled.cursor, 4u);

    History many;
    for (int i = 0; i < 500; ++i) many.add(std::to_string(i));
    EXPECT_LE(many.size(), 100u) << "the history is bounded";
    EXPECT_EQ(many[many.size() - 1], "499");
}

TEST(LineEditor, ALineWiderThanTheRoomScrollsToKeepTheCursorInView) {
    std::vector<std::string> keys;
    for (char c : std::string("abcdefghijklmnop")) keys.push_back(std::string(1, c));
    Typed end = type(keys, 10);  // 9 columns shown, the last one kept free
    EXPECT_EQ(end.lastDrawn, "\x1b[9D" "hijklmnop\x1b[K") << "the end of the line, cursor after it";
    keys.resize(10);
    EXPECT_EQ(type(keys, 10).lastDrawn, "\x1b[9D" "bcdefghij\x1b[K") << "the first key past the room scrolls";
    keys.push_back(kHome);
    Typed home = type(keys, 10);
    EXPECT_EQ(home.lastDrawn, "\x1b[9D" "abcdefghi\x1b[K\x1b[9D") << "the start, cursor on it";
    Typed wide = type({"a", "\xe4\xb8\xad", "\xe4\xb8\xad", "\xe4\xb8\xad"}, 6);  // 5 columns shown
    EXPECT_EQ(wide.lastDrawn, "\x1b[5D \xe4\xb8\xad\xe4\xb8\xad\x1b[K") << "half a wide character shows as a blank";
}

}  // namespace
