#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "captured_output.h"
#include "terminal/keys.h"
#include "terminal/line_editor.h"
#include "terminal_row.h"
#include "text/width.h"
#include "utf8_text.h"

namespace qx {

namespace {

const std::string kLeft = "\x1b[D", kRight = "\x1b[C", kHome = "\x1b[H", kEnd = "\x1b[F";
const std::string kUp = "\x1b[A", kDown = "\x1b[B", kDelete = "\x1b[3~", kBackspace = "\x7f";
const std::string kAltB = "\x1b" "b", kAltF = "\x1b" "f", kAltD = "\x1b" "d", kAltBackspace = "\x1b\x7f";
const std::string kCtrlLeft = "\x1b[1;5D", kCtrlRight = "\x1b[1;5C", kCtrlW = "\x17", kCtrlU = "\x15";
const std::string kCtrlK = "\x0b", kCtrlY = "\x19", kCtrlT = "\x14", kCtrlR = "\x12", kCtrlG = "\x07";
const std::string kEscape = "\x1b", kEnter = "\r";
const std::string kPrompt = "> ";

// A row's text as the row shows it, without the blanks at its end.
std::string shown(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// A prompt on a row of a terminal, and an editor after it; every key's
// drawing is played on the row, and the last one kept.
struct Prompt {
    explicit Prompt(std::size_t width, const History& history = {}, std::string cutBefore = "")
        : row(width), history(history), cut(std::move(cutBefore)), editor(kPrompt.size(), width, this->history, cut) {
        row.write(kPrompt);
    }

    LineEditor::Outcome type(const std::vector<std::string>& keys) {
        LineEditor::Outcome outcome = LineEditor::Outcome::Editing;
        for (const std::string& key : keys) {
            outcome = editor.press(decodeKey(key), key, drawing.buffer);
            lastDrawn = drawing.text();
            drawing.clear();
            row.write(lastDrawn);
        }
        return outcome;
    }

    // Types a text as a terminal sends it: key by key, each a whole grapheme.
    void typeText(std::string_view text) {
        while (!text.empty()) {
            KeyScan key = scanKey(text);
            std::size_t length = key.length > 0 ? key.length : text.size();
            type({std::string(text.substr(0, length))});
            text.remove_prefix(length);
        }
    }

    TerminalRow row;
    History history;  // the editor's own, outliving it
    std::string cut;  // kept from line to line
    LineEditor editor;
    Drawing drawing;
    std::string lastDrawn;
};

std::string drawnFromPrompt(const LineEditor& editor) {
    Drawing drawing;
    editor.drawFromPrompt(drawing.buffer);
    return drawing.text();
}

TEST(LineEditor, KeysAgainstTheLineAndWhatTheRowShows) {
    const struct {
        const char* what;
        std::vector<std::string> keys;
        std::string text;
        std::size_t cursor;  // in bytes
    } cases[] = {
        {"typing", {"1", "2"}, "12", 2},
        {"insert in the middle", {"1", "2", kLeft, kLeft, "9"}, "912", 1},
        {"Right at the end does nothing more", {"1", kRight}, "1", 1},
        {"Home, then type", {"2", "3", kHome, "1"}, "123", 1},
        {"Ctrl-A and Ctrl-E", {"a", "b", "\x01", "\x05", "c"}, "abc", 3},
        {"End after Home", {"a", "b", kHome, kEnd}, "ab", 2},
        {"Backspace", {"a", "b", "c", kBackspace}, "ab", 2},
        {"Backspace at the start does nothing", {kBackspace}, "", 0},
        {"Delete under the cursor", {"a", "b", kHome, kDelete}, "b", 0},
        {"Ctrl-U deletes before the cursor", {"a", "b", "c", kLeft, "\x15"}, "c", 0},
        {"Ctrl-K deletes from the cursor", {"a", "b", "c", kLeft, kLeft, "\x0b"}, "a", 1},
        {"Ctrl-W deletes the word before", {"+", " ", "2", "2", " ", "\x17"}, "+ ", 2},
        {"an unknown key is ignored whole", {"1", "\x1b[15~", "\x1b[1;5A"}, "1", 1},
        {"é moves as one character", {"\xc3\xa9", "x", kLeft, kLeft, "a"}, "a\xc3\xa9x", 1},
        {"a combining mark goes with its letter", {"e\xcc\x81", "x", kLeft, kLeft, kDelete}, "x", 0},
        {"a wide character takes two columns", {"\xe4\xb8\xad", "x", kLeft}, "\xe4\xb8\xadx", 3},
        {"Ctrl-W never parts a blank from its mark", {"x", " \xcc\x81", "\x17"}, "", 0},
        {"a letter typed before a mark joins it", {"\xcc\x81", kHome, "e"}, "e\xcc\x81", 3},
        {"half a flag typed before the other half", {"\xf0\x9f\x87\xa6", kHome, "\xf0\x9f\x87\xba"},
         "\xf0\x9f\x87\xba\xf0\x9f\x87\xa6", 8},
        {"what is left of a deletion joins into one flag",
         {"\xf0\x9f\x87\xab", "x", "\xf0\x9f\x87\xa6", kLeft, kBackspace}, "\xf0\x9f\x87\xab\xf0\x9f\x87\xa6", 0},
        // Words as readline's: letters and digits; each key as a readline
        // prompt does it on the same text.
        {"Alt-B to the word's start", {"b", "c", " ", "x", "y", "z", kAltB, "Z"}, "bc Zxyz", 4},
        {"Ctrl-Left as Alt-B", {"b", "c", " ", "x", "y", "z", kCtrlLeft, kCtrlLeft}, "bc xyz", 0},
        {"Alt-B over signs and blanks", {"1", "2", " ", "+", " ", "3", kLeft, kAltB}, "12 + 3", 0},
        {"a sign written before a digit is of its word", {"a", " ", "\xd8\x80", "1", "2", kAltB, "X"},
         "a X\xd8\x80" "12", 3},
        {"Alt-F to the word's end", {"b", "c", " ", "x", "y", "z", kHome, kAltF, "Z"}, "bcZ xyz", 3},
        {"Ctrl-Right over signs to the next word's end", {"(", "1", "+", "2", "3", ")", kHome, kCtrlRight, kCtrlRight},
         "(1+23)", 5},
        {"Alt-F at the end stays", {"a", kAltF}, "a", 1},
        {"Alt-D from inside a word", {"a", "b", "c", " ", "d", kHome, kRight, kAltD}, "a d", 1},
        {"Alt-D takes the blanks before the word", {"a", "b", " ", " ", "c", "d", kHome, kAltF, kAltD}, "ab", 2},
        {"Alt-Backspace to the word's start", {"1", "+", "2", "3", kAltBackspace}, "1+", 2},
        {"Alt-Backspace stops at a dot, Ctrl-W not", {"a", ".", "b", kAltBackspace, "c", kCtrlW}, "", 0},
        {"Alt-Backspace at the start does nothing", {"a", kHome, kAltBackspace}, "a", 0},
        {"Ctrl-Y puts back what Ctrl-W cut", {"a", "b", " ", "c", "d", kCtrlW, kCtrlY, kCtrlY}, "ab cdcd", 7},
        {"Ctrl-Y at the cursor", {"1", "2", " ", "3", "4", kCtrlW, kHome, kCtrlY}, "3412 ", 2},
        {"cuts in a row back to the start gather", {"a", " ", "b", " ", "c", kCtrlW, kCtrlW, kCtrlY}, "a b c", 5},
        {"cuts in a row onwards gather", {"a", "b", " ", "c", kHome, kAltD, kAltD, kCtrlY}, "ab c", 4},
        {"a cut after another key starts anew", {"a", "b", kCtrlU, "x", kCtrlU, kCtrlY}, "x", 1},
        {"a cut of nothing keeps the cuts around it gathering", {"a", "b", "c", "d", kLeft, kLeft, kCtrlK, kCtrlK,
                                                                 kCtrlU, kCtrlY}, "abcd", 4},
        {"a cut of nothing keeps what was cut before", {"a", "b", kCtrlU, "x", kCtrlK, kCtrlY}, "xab", 3},
        {"Ctrl-K and Ctrl-Y", {"a", "b", "c", kHome, kRight, kCtrlK, kHome, kCtrlY}, "bca", 2},
        {"Ctrl-Y with nothing cut", {"a", kCtrlY}, "a", 1},
        {"Ctrl-T swaps the two before the cursor", {"a", "b", "c", kLeft, kCtrlT}, "acb", 3},
        {"Ctrl-T at the end swaps the last two", {"a", "b", "c", kCtrlT}, "acb", 3},
        {"Ctrl-T at the start does nothing", {"a", "b", kHome, kCtrlT}, "ab", 0},
        {"Ctrl-T on one character does nothing", {"a", kCtrlT}, "a", 1},
        {"Alt-D and Alt-Backspace in a row gather", {"a", "b", " ", "c", "d", " ", "e", "f", kLeft, kLeft, kLeft,
                                                      kAltD, kAltBackspace, kEnd, kCtrlY}, "ab cd ef", 8},
        {"Ctrl-T twice carries a character on", {"a", "b", "c", "d", kLeft, kLeft, kCtrlT, kCtrlT}, "acdb", 4},
        {"Ctrl-T swaps whole characters", {"e\xcc\x81", "\xe4\xb8\xad", kCtrlT}, "\xe4\xb8\xad" "e\xcc\x81", 6},
        {"Ctrl-T that brings a flag's halves together makes one flag",
         {"\xf0\x9f\x87\xab", "x", "\xf0\x9f\x87\xb7", kLeft, kCtrlT, kLeft, kLeft},
         "\xf0\x9f\x87\xab\xf0\x9f\x87\xb7x", 0},
        {"Ctrl-T that joins the moved character to the next puts the cursor after both",
         {"\xf0\x9f\x87\xab", "x", "\xf0\x9f\x87\xb7", kLeft, kLeft, kCtrlT},
         "x\xf0\x9f\x87\xab\xf0\x9f\x87\xb7", 9},
    };
    for (const auto& c : cases) {
        Prompt prompt(40);
        EXPECT_EQ(prompt.type(c.keys), LineEditor::Outcome::Editing) << c.what;
        EXPECT_EQ(prompt.editor.text(), c.text) << c.what;
        EXPECT_EQ(prompt.editor.cursor(), c.cursor) << c.what;
        EXPECT_EQ(prompt.row.text(), shown(kPrompt + c.text)) << c.what;
        EXPECT_EQ(prompt.row.cursor(), kPrompt.size() + columnsOf(c.text.substr(0, c.cursor))) << c.what;
        EXPECT_EQ(prompt.row.unexpected(), "") << c.what;
    }
}

TEST(LineEditor, DrawsFromThePromptAndLetsTheTerminalPlaceTheCursor) {
    Prompt prompt(40);
    prompt.type({"1", "2"});
    EXPECT_EQ(prompt.lastDrawn, "2") << "typed at the end of a line that fits: the key alone";
    prompt.type({kLeft, kLeft, "9"});
    // Back to the prompt's end, the text before the cursor, the cursor kept,
    // the rest and the row erased after it, the cursor put back.
    EXPECT_EQ(prompt.lastDrawn, "\r\x1b[2C" "9" "\x1b" "7" "12" "\x1b[K" "\x1b" "8");
    EXPECT_EQ(drawnFromPrompt(prompt.editor), "9\x1b" "7" "12\x1b[K\x1b" "8");
}

// A key typed at the end of a line that fits, as a character of its own,
// is written alone, up to the key that fills the row's room; a joiner at
// its end is held back until what it joins comes.
TEST(LineEditor, AKeyTypedAtTheEndIsWrittenAloneWhileTheLineFits) {
    const std::string zeroWidthSpace = utf8Of(U"\u200B"), joiner = utf8Of(U"\u200D");
    const struct {
        const char* what;
        std::size_t width;
        std::string before;  // typed first
        std::string key;
        std::string written;
    } cases[] = {
        {"a letter", 40, "1", "2", "2"},
        {"the letter that fills the room", 12, "abcdefgh", "i", "i"},
        {"one more: the line drawn again, scrolled", 12, "abcdefghi", "j",
         "\r\x1b[2C<cdefghij\x1b" "7\x1b[K\x1b" "8"},
        {"a character of no width after text", 40, "x", zeroWidthSpace, zeroWidthSpace},
        {"a letter and a joiner: the letter", 40, "x", "o" + joiner, "o"},
    };
    for (const auto& c : cases) {
        Prompt prompt(c.width);
        prompt.typeText(c.before);
        prompt.type({c.key});
        EXPECT_EQ(prompt.lastDrawn, c.written) << c.what;
        EXPECT_EQ(prompt.editor.text(), c.before + c.key) << c.what;
    }
}

// A key that joins the character before it draws that character again,
// whole, in the one write: tmux, for one, joins the parts of an emoji
// sequence only when they come together.
TEST(LineEditor, AKeyThatJoinsTheCharacterBeforeItDrawsItAgainWhole) {
    const std::string astronaut = utf8Of(U"\U0001F9D1"), joiner = utf8Of(U"\u200D"), rocket = utf8Of(U"\U0001F680");
    Prompt prompt(40);
    prompt.type({"x", astronaut});
    EXPECT_EQ(prompt.lastDrawn, astronaut) << "a character of its own: the key alone";
    prompt.type({joiner, rocket});
    EXPECT_EQ(prompt.lastDrawn, "\r\x1b[2C" "x" + astronaut + joiner + rocket + "\x1b" "7\x1b[K\x1b" "8");
    prompt.type({"y"});
    EXPECT_EQ(prompt.lastDrawn, "y");
}

// A mark sent before anything that shows would join the prompt's last cell,
// which no redraw writes again, and pile up there.
TEST(LineEditor, NothingOfZeroWidthIsDrawnBeforeTheFirstCharacterThatShows) {
    for (const std::string& first : {utf8Of(U"\u0E31"), utf8Of(U"\u200B"), utf8Of(U"\u0301"), utf8Of(U"\u200B\u200B")}) {
        Prompt prompt(40);
        prompt.type({first, "x", kLeft, kLeft, kRight, kHome, kEnd, "y"});
        EXPECT_EQ(prompt.editor.text(), first + "xy");
        EXPECT_EQ(prompt.row.text(), "> xy");
        EXPECT_EQ(prompt.row.cursor(), 4u);
    }
}

// A character of no width after a line that fills its shown columns is
// still drawn: the row holds the line as it is.
TEST(LineEditor, ACharacterOfNoWidthWhereTheShownColumnsEndIsDrawn) {
    const std::string mark = utf8Of(U"\u200F");  // right-to-left mark
    Prompt prompt(5);  // two columns for the line
    prompt.type({mark, kHome, "I", "D"});
    EXPECT_EQ(prompt.editor.text(), "ID" + mark);
    EXPECT_EQ(prompt.row.text(), "> ID" + mark);
    EXPECT_EQ(prompt.row.cursor(), 4u);
}

TEST(LineEditor, EnterAndCtrlD) {
    EXPECT_EQ(Prompt(40).type({"4", "2", "\r"}), LineEditor::Outcome::Entered);
    Prompt lineFeed(40);
    lineFeed.type({"4", "2", "\n"});
    EXPECT_EQ(lineFeed.editor.text(), "42");
    EXPECT_EQ(Prompt(40).type({"\x04"}), LineEditor::Outcome::Ended) << "Ctrl-D on an empty line ends the input";
    Prompt deleted(40);
    EXPECT_EQ(deleted.type({"4", "2", kHome, "\x04"}), LineEditor::Outcome::Editing);
    EXPECT_EQ(deleted.editor.text(), "2") << "Ctrl-D on a line deletes under the cursor";
    // Ctrl-Z and Enter, as a Windows console sends them.
    EXPECT_EQ(Prompt(40).type({"\x1a\r"}), LineEditor::Outcome::Ended) << "Ctrl-Z on an empty line ends the input";
    EXPECT_EQ(Prompt(40).type({"4", "\x1a\r"}), LineEditor::Outcome::Entered) << "Ctrl-Z on a line enters it";
}

TEST(LineEditor, UpAndDownGoThroughTheLinesEnteredBefore) {
    History history;
    history.add("12");
    history.add("");  // empty lines are not kept
    history.add("3.5");
    history.add("3.5");  // nor the same line twice in a row
    ASSERT_EQ(history.size(), 2u);
    History again;
    for (const char* line : {"1", "2", "1"}) again.add(line);
    EXPECT_EQ(again.size(), 3u) << "a line entered again after another is kept again";
    const struct {
        std::vector<std::string> keys;
        std::string text;
    } cases[] = {
        {{kUp}, "3.5"},
        {{kUp, kUp}, "12"},
        {{kUp, kUp, kUp}, "12"},  // the oldest stays
        {{"7", kUp, kDown}, "7"},  // the unfinished line comes back
        {{kUp, "0"}, "3.50"},      // the cursor at the end of a recalled line
    };
    for (const auto& c : cases) {
        Prompt prompt(40, history);
        prompt.type(c.keys);
        EXPECT_EQ(prompt.editor.text(), c.text);
        EXPECT_EQ(prompt.row.text(), shown(kPrompt + c.text));
    }

    History many;
    for (int i = 0; i < 500; ++i) many.add(std::to_string(i));
    EXPECT_LE(many.size(), 100u) << "the history is bounded";
    EXPECT_EQ(many[many.size() - 1], "499");
}

// Up reaches back exactly 100 lines: the oldest is dropped only by the
// 101st.
TEST(LineEditor, UpReachesTheLast100LinesEntered) {
    for (int entered : {100, 101, 150}) {
        History history;
        for (int line = 1; line <= entered; ++line) history.add(std::to_string(line));
        Prompt prompt(40, history);
        prompt.type(std::vector<std::string>(entered + 5, kUp));
        const std::string oldest = std::to_string(entered - 99);
        EXPECT_EQ(prompt.editor.text(), oldest) << entered << " lines entered";
        prompt.type({kDown});
        EXPECT_EQ(prompt.editor.text(), std::to_string(entered - 98)) << entered << " lines entered";
    }
}

TEST(LineEditor, ALineWiderThanTheRoomScrollsToKeepTheCursorInView) {
    std::vector<std::string> letters;
    for (char c : std::string("abcdefghijklmnop")) letters.push_back(std::string(1, c));
    Prompt end(12);  // 10 columns after the prompt, 9 shown, the last kept free
    end.type(letters);
    EXPECT_EQ(end.row.text(), "> <ijklmnop") << "the end of the line, the cursor after it, the start hidden";
    EXPECT_EQ(end.row.cursor(), 11u);
    end.type({kHome});
    EXPECT_EQ(end.row.text(), "> abcdefgh>") << "the start, the cursor on it, the end hidden";
    EXPECT_EQ(end.row.cursor(), 2u);
    EXPECT_FALSE(end.row.wrapped());

    Prompt wide(8);  // 5 columns shown, the first a mark
    wide.type({"a", "\xe4\xb8\xad", "\xe4\xb8\xad", "\xe4\xb8\xad"});
    EXPECT_EQ(wide.row.text(), "> <\xe4\xb8\xad\xe4\xb8\xad") << "a wide character half behind the mark is hidden";
    EXPECT_EQ(wide.row.cursor(), 7u);
}

// A scrolled line marks the side where text is hidden, "<" on the left and
// ">" on the right, in columns of its own: the line's text stays as typed
// and the cursor stays on its character, never on a mark.
TEST(LineEditor, AScrolledLineMarksItsHiddenSides) {
    const std::string letters = "abcdefghijklmnop";
    const struct {
        const char* what;
        std::size_t width;
        std::vector<std::string> keys;  // after the letters
        std::string row;
        std::size_t cursor;  // the row's column
    } cases[] = {
        {"the end in view: hidden on the left", 12, {}, "> <ijklmnop", 11},
        {"the start in view: hidden on the right", 12, {kHome}, "> abcdefgh>", 2},
        {"the cursor just before the right mark", 12, {kHome, kAltF, kHome, kRight, kRight, kRight, kRight,
                                                        kRight, kRight, kRight}, "> abcdefgh>", 9},
        {"one more: scrolled by one, both sides hidden", 12, {kHome, kCtrlRight, kHome,
                                                               kRight, kRight, kRight, kRight, kRight, kRight, kRight,
                                                               kRight}, "> <cdefghi>", 9},
        {"back left: the cursor just after the left mark", 12, {kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft,
                                                                 kLeft, kLeft, kLeft, kLeft, kLeft}, "> <efghijk>", 3},
        {"one Left fewer: each Left past the mark scrolls by one", 12, {kLeft, kLeft, kLeft, kLeft, kLeft, kLeft,
                                                                         kLeft, kLeft, kLeft, kLeft, kLeft},
         "> <fghijkl>", 3},
        {"a row too narrow for marks scrolls as before", 6, {kHome}, "> abc", 2},
        {"the narrowest row with marks", 7, {kHome}, "> abc>", 2},
        {"a row with room for two columns", 5, {}, "> op", 4},
        {"a row with room for one column", 4, {}, "> p", 3},
    };
    for (const auto& c : cases) {
        Prompt prompt(c.width);
        prompt.typeText(letters);
        prompt.type(c.keys);
        EXPECT_EQ(prompt.editor.text(), letters) << c.what;
        EXPECT_EQ(prompt.row.text(), c.row) << c.what;
        EXPECT_EQ(prompt.row.cursor(), c.cursor) << c.what;
        if (prompt.editor.cursor() < letters.size()) {
            ASSERT_LT(c.cursor, prompt.row.text().size()) << c.what;
            EXPECT_EQ(prompt.row.text()[c.cursor], letters[prompt.editor.cursor()]) << c.what << ": the cursor's character";
        }
        EXPECT_FALSE(prompt.row.wrapped()) << c.what;
        EXPECT_EQ(prompt.row.unexpected(), "") << c.what;
    }

    // Wide characters: one that would reach under a mark is left out, and
    // the cursor's own is shown whole.
    const std::string wide = utf8Of(U"中文字串测试");  // 12 columns
    Prompt prompt(12);
    prompt.typeText(wide);
    prompt.type({kHome});
    EXPECT_EQ(prompt.row.text(), "> " + wide.substr(0, 12) + ">");
    prompt.type({kRight, kRight, kRight, kRight});
    EXPECT_EQ(prompt.row.text(), "> < " + wide.substr(6, 9) + ">") << "half of one hidden behind the left mark";
    EXPECT_EQ(prompt.row.cursor(), 8u) << "on the fifth";
    EXPECT_EQ(prompt.editor.text(), wide);

    // Where the room leaves an odd column before the right mark, the cursor's
    // character still scrolls into view whole, not cut to a blank by the mark.
    Prompt odd(13);
    odd.typeText(wide);
    odd.type({kHome, kRight, kRight, kRight, kRight});
    EXPECT_EQ(odd.row.text(), "> <" + wide.substr(3, 12) + ">");
    EXPECT_EQ(odd.row.cursor(), 9u) << "on the fifth";
}

// The boundary between a line that fits and one that scrolls: after the
// prompt, a row 12 wide has 10 columns, and the last stays free, so the
// cursor after a line of 9 stands in the last column, and a 10th letter
// scrolls the line by one, never writing into the last column.
TEST(LineEditor, ALineThatFillsItsRoomExactlyFitsAndOneMoreScrolls) {
    const struct {
        std::string typed;
        std::string shown;
        std::size_t cursor;
    } cases[] = {
        {"abcdefgh", "> abcdefgh", 10},
        {"abcdefghi", "> abcdefghi", 11},  // fills the room: the cursor in the last column
        {"abcdefghij", "> <cdefghij", 11},  // one more: scrolled by one, the mark over the second
        {"abcd\xe4\xb8\xad\xe4\xb8\xad", "> abcd\xe4\xb8\xad\xe4\xb8\xad", 10},
        {"abcdefg\xe4\xb8\xad", "> abcdefg\xe4\xb8\xad", 11},  // a wide one that fills the room
        {"abcdefgh\xe4\xb8\xad", "> <cdefgh\xe4\xb8\xad", 11},  // and one that would reach past it
    };
    for (const auto& c : cases) {
        Prompt prompt(12);
        prompt.typeText(c.typed);
        EXPECT_EQ(prompt.row.text(), c.shown) << c.typed;
        EXPECT_EQ(prompt.row.cursor(), c.cursor) << c.typed;
        EXPECT_FALSE(prompt.row.wrapped()) << c.typed;
        EXPECT_TRUE(prompt.row.unexpected().empty()) << c.typed;
    }
}

// A scrolled line that gets room, from a Backspace at its end, a wider row
// or a search's label gone, fills its row to the end: no blank columns
// after its end while its start is hidden.
TEST(LineEditor, AScrolledLineThatGetsRoomFillsItsRow) {
    const std::string letters = "abcdefghijklmnop";
    const struct {
        const char* what;
        std::vector<std::string> keys;  // after the letters, on a row 12 wide
        std::size_t widerTo;            // the row's width then
        std::string row;
        std::size_t cursor;
    } cases[] = {
        {"a Backspace at the end", {kBackspace}, 12, "> <hijklmno", 11},
        {"Backspaces until the line fits", std::vector<std::string>(7, kBackspace), 12, "> abcdefghi", 11},
        {"a wider row", {}, 15, "> <fghijklmnop", 14},
        {"a wider row, the cursor inside", {kLeft, kLeft}, 15, "> <fghijklmnop", 12},
    };
    for (const auto& c : cases) {
        Prompt prompt(12);
        prompt.typeText(letters);
        prompt.type(c.keys);
        TerminalRow row(c.widerTo);
        row.write(kPrompt);
        prompt.editor.resize(kPrompt.size(), c.widerTo);
        row.write(drawnFromPrompt(prompt.editor));
        EXPECT_EQ(row.text(), c.row) << c.what;
        EXPECT_EQ(row.cursor(), c.cursor) << c.what;
        EXPECT_FALSE(row.wrapped()) << c.what;
    }

    History history;
    history.add("abcdefghijklmnopq");
    Prompt ended(16, history);
    ended.type({kCtrlR, "o", "p", "q", "\x1b[15~"});
    EXPECT_EQ(ended.row.text(), "> <fghijklmnopq") << "a search ended by a key that does nothing";
    EXPECT_EQ(ended.row.cursor(), 12u) << "on the o";
}

TEST(LineEditor, ANarrowerRowScrollsTheLineAndAWiderOneShowsItWhole) {
    Prompt prompt(40);
    prompt.type({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    TerminalRow narrow(8);
    narrow.write(kPrompt);
    prompt.editor.resize(2, 8);
    narrow.write(drawnFromPrompt(prompt.editor));
    EXPECT_EQ(narrow.text(), "> <6789");
    EXPECT_EQ(narrow.cursor(), 7u);
    EXPECT_FALSE(narrow.wrapped());
    TerminalRow wide(60);
    wide.write(kPrompt);
    prompt.editor.resize(2, 60);
    wide.write(drawnFromPrompt(prompt.editor));
    EXPECT_EQ(wide.text(), "> 123456789");

    // After a resize the prompt may end elsewhere on its row: the line
    // takes the room from there.
    const std::string longPrompt(32, '-');
    TerminalRow moved(40);
    moved.write(longPrompt);
    prompt.editor.resize(longPrompt.size(), 40);
    moved.write(drawnFromPrompt(prompt.editor));
    EXPECT_EQ(moved.text(), longPrompt + "<456789");
    EXPECT_EQ(moved.cursor(), 39u);
    EXPECT_FALSE(moved.wrapped());
}

// Ctrl-R as readline's: the newest line entered that holds what is typed,
// the cursor where it starts; Ctrl-R again an older one; Enter enters the
// line found, Ctrl-G and Esc give back the line as it was, another key
// ends the search and acts on the line found.
TEST(LineEditor, CtrlRSearchesTheLinesEnteredBeforeNewestFirst) {
    History history;
    for (const char* line : {"12 + 3", "4 * 5", "12 / 6"}) history.add(line);
    const struct {
        const char* what;
        std::vector<std::string> keys;
        std::string row;  // the row as it then shows, up to the line's end
        std::string text;
        std::size_t cursor;
        LineEditor::Outcome outcome = LineEditor::Outcome::Editing;
    } cases[] = {
        {"the search starts", {"7", kCtrlR}, "> (reverse-i-search)`': 7", "7", 1},
        {"the newest line that has it", {kCtrlR, "1"}, "> (reverse-i-search)`1': 12 / 6", "12 / 6", 0},
        {"the cursor where it starts", {kCtrlR, "/"}, "> (reverse-i-search)`/': 12 / 6", "12 / 6", 3},
        {"the last place in the line", {kCtrlR, "2"}, "> (reverse-i-search)`2': 12 / 6", "12 / 6", 1},
        {"the last of two places", {kCtrlR, " "}, "> (reverse-i-search)` ': 12 / 6", "12 / 6", 4},
        {"Ctrl-R again: an older line", {kCtrlR, "1", "2", kCtrlR}, "> (reverse-i-search)`12': 12 + 3", "12 + 3", 0},
        {"text typed after Ctrl-R goes on from the line found", {kCtrlR, "1", kCtrlR, "2"},
         "> (reverse-i-search)`12': 12 + 3", "12 + 3", 0},
        {"none older: it fails and the line stays", {kCtrlR, "1", kCtrlR, kCtrlR},
         "> (failed reverse-i-search)`1': 12 + 3", "12 + 3", 0},
        {"text none has", {kCtrlR, "9"}, "> (failed reverse-i-search)`9': ", "", 0},
        {"Backspace: the shorter text, on the line found", {kCtrlR, "1", kCtrlR, "+", kBackspace},
         "> (reverse-i-search)`1': 12 + 3", "12 + 3", 0},
        {"Backspace takes off a whole character", {kCtrlR, "1", "\u00e9", kBackspace},
         "> (reverse-i-search)`1': 12 / 6", "12 / 6", 0},
        {"Backspace with nothing sought: the search goes on", {"7", kCtrlR, kBackspace},
         "> (reverse-i-search)`': 7", "7", 1},
        {"Backspace to nothing sought: the line found and the cursor stay", {kCtrlR, "*", kBackspace},
         "> (reverse-i-search)`': 4 * 5", "4 * 5", 2},
        {"Ctrl-G gives the line back", {"7", "8", kLeft, kCtrlR, "4", kCtrlG}, "> 78", "78", 1},
        {"Esc gives the line back", {"7", kCtrlR, "4", kEscape}, "> 7", "7", 1},
        {"another key acts on the line found", {kCtrlR, "*", kRight, "0"}, "> 4 *0 5", "4 *0 5", 4},
        {"Up goes on from the line found", {kCtrlR, "*", kUp}, "> 12 + 3", "12 + 3", 6},
        {"after Ctrl-G, Up from where it was", {kCtrlR, "*", kCtrlG, kUp}, "> 12 / 6", "12 / 6", 6},
        {"a search that finds nothing leaves Up going on from the line recalled", {kUp, kCtrlR, "9", kRight, kUp},
         "> 4 * 5", "4 * 5", 5},
        {"Down from the line found comes back to the new one", {"7", kCtrlR, "/", kRight, kDown}, "> 7", "7", 1},
        {"Enter enters the line found, without the label", {kCtrlR, "4", kEnter}, "> 4 * 5", "4 * 5", 0,
         LineEditor::Outcome::Entered},
        {"a key that does nothing ends the search", {kCtrlR, "4", "\x1b[15~"}, "> 4 * 5", "4 * 5", 0},
        {"Ctrl-D ends the search, then deletes", {kCtrlR, "4", "\x04"}, ">  * 5", " * 5", 0},
    };
    for (const auto& c : cases) {
        Prompt prompt(60, history);
        EXPECT_EQ(prompt.type(c.keys), c.outcome) << c.what;
        EXPECT_EQ(prompt.row.text(), shown(c.row)) << c.what;
        EXPECT_EQ(prompt.editor.text(), c.text) << c.what;
        EXPECT_EQ(prompt.editor.cursor(), c.cursor) << c.what;
        const std::size_t lineStarts = columnsOf(c.row) - columnsOf(c.text);
        EXPECT_EQ(prompt.row.cursor(), lineStarts + columnsOf(c.text.substr(0, c.cursor))) << c.what;
        EXPECT_EQ(prompt.row.unexpected(), "") << c.what;
    }

    // Found inside a character, the sought text puts the cursor on its start.
    History marked;
    marked.add(utf8Of(U"cafe\u0301 + 1"));
    Prompt mark(60, marked);
    mark.type({kCtrlR, utf8Of(U"\u0301")});
    EXPECT_EQ(mark.editor.cursor(), 3u);
    EXPECT_EQ(mark.row.cursor(), columnsOf(utf8Of(U"> (reverse-i-search)`\u0301': caf")));
}

// On a narrow row the label is cut to the sought text's end, and the line
// found scrolls in what is left, never wrapping.
TEST(LineEditor, TheSearchFitsANarrowRow) {
    History history;
    history.add("abcdefghijklmnopq");
    for (std::size_t width : {12, 16, 24, 30}) {
        Prompt prompt(width, history);
        prompt.type({kCtrlR, "d", "e", "f"});
        EXPECT_EQ(prompt.editor.text(), "abcdefghijklmnopq") << width;
        EXPECT_FALSE(prompt.row.wrapped()) << width;
        EXPECT_LT(prompt.row.cursor(), width) << width;
        ASSERT_LT(prompt.row.cursor(), prompt.row.text().size()) << width;
        EXPECT_EQ(prompt.row.text()[prompt.row.cursor()], 'd') << width << ": the cursor on the match in " << prompt.row.text();
        EXPECT_NE(prompt.row.text().find("`"), std::string::npos) << width << ": " << prompt.row.text();
    }
    // The whole label as long as it fits, to the last column it may take;
    // a column less, the sought text alone; on a row with no room for that
    // either, no label.
    const std::string label = "(reverse-i-search)`def': ";
    for (std::size_t width : {label.size() + 6, label.size() + 7, label.size() + 8, std::size_t{8}}) {
        Prompt fits(width, history);
        fits.type({kCtrlR, "d", "e", "f"});
        const std::string shownLabel = width > label.size() + 6 ? label : width > 8 ? "`def': " : "";
        EXPECT_EQ(fits.row.text().substr(kPrompt.size(), shownLabel.size()), shownLabel) << width;
        EXPECT_EQ(fits.row.text().find('`'), shownLabel.empty() ? std::string::npos : kPrompt.size() + shownLabel.find('`'))
            << width;
        EXPECT_EQ(fits.row.text()[fits.row.cursor()], 'd') << width;
        EXPECT_FALSE(fits.row.wrapped()) << width;
    }
    Prompt narrow(16, history);
    narrow.type({kCtrlR, "d", "e", "f"});
    EXPECT_EQ(narrow.row.text(), "> `def': abcde>") << "the sought text, the line, the rest hidden";
    EXPECT_EQ(narrow.row.cursor(), 12u) << "on the d";
    narrow.type({kCtrlG});
    EXPECT_EQ(narrow.row.text(), ">") << "the label is gone with the search";
    // The label takes the columns its sought text shows in, not its bytes:
    // a line that just fits after it is shown whole.
    History cyrillic;
    cyrillic.add(utf8Of(U"жаба 123456789"));
    Prompt wide(40, cyrillic);
    wide.type({kCtrlR, utf8Of(U"ж")});
    EXPECT_EQ(wide.row.text(), utf8Of(U"> (reverse-i-search)`ж': жаба 123456789"));
    EXPECT_EQ(wide.row.cursor(), columnsOf(utf8Of(U"> (reverse-i-search)`ж': ")));
    // A search on a row that is then narrowed takes the label for the new width.
    Prompt narrowed(60, history);
    narrowed.type({kCtrlR, "d", "e", "f"});
    TerminalRow row(16);
    row.write(kPrompt);
    narrowed.editor.resize(kPrompt.size(), 16);
    row.write(drawnFromPrompt(narrowed.editor));
    EXPECT_EQ(row.text(), "> `def': abcde>");
    EXPECT_FALSE(row.wrapped());
}

// A line holds LineEditor::kLongestLine bytes: typing, a paste or Ctrl-Y
// that would take it past them is refused whole, and up to them is taken.
TEST(LineEditor, ALineTakesItsLongestLengthAndNotAByteMore) {
    const std::size_t longest = LineEditor::kLongestLine;
    const struct {
        const char* what;
        std::size_t before;  // letters typed first
        std::string key;
        std::size_t after;   // the line's bytes then
    } cases[] = {
        {"the last byte is taken", longest - 1, "b", longest},
        {"a byte past the end is refused", longest, "b", longest},
        {"a character of two bytes with room for one is refused whole", longest - 1, "\xc3\xa9", longest - 1},
        {"a character of two bytes that just fits", longest - 2, "\xc3\xa9", longest},
        {"a paste that would reach past the end is refused whole", longest - 3, "xyzw", longest - 3},
    };
    for (const auto& c : cases) {
        Prompt prompt(40);
        prompt.type({std::string(c.before, 'a')});
        ASSERT_EQ(prompt.editor.text().size(), c.before) << c.what;
        prompt.type({c.key});
        EXPECT_EQ(prompt.editor.text().size(), c.after) << c.what;
        EXPECT_EQ(prompt.editor.cursor(), c.after) << c.what;
        EXPECT_FALSE(prompt.row.wrapped()) << c.what;
    }

    Prompt yanked(40, {}, std::string(longest / 2, 'y'));
    yanked.type({kCtrlY, kCtrlY});
    EXPECT_EQ(yanked.editor.text().size(), longest) << "two halves fill the line";
    yanked.type({kCtrlY, "z"});
    EXPECT_EQ(yanked.editor.text(), std::string(longest, 'y')) << "nothing more goes in";

    // The text sought holds as much as a line: the label shows its end.
    Prompt search(40);
    search.type({kCtrlR, std::string(longest - 1, 'a'), "b"});
    EXPECT_EQ(search.row.text(), "> `" + std::string(28, 'a') + "b':") << "the last byte is taken";
    search.type({"c"});
    EXPECT_EQ(search.row.text(), "> `" + std::string(28, 'a') + "b':") << "a byte past the end is refused";
}

// What was cut on one line, Ctrl-Y puts back on the next, as readline does.
TEST(LineEditor, WhatWasCutStaysForTheNextLine) {
    Prompt first(40);
    first.type({"1", "2", " ", "3", kCtrlW});
    Prompt next(40, {}, first.cut);
    next.type({"x", kCtrlY});
    EXPECT_EQ(next.editor.text(), "x3");
    next.type({kHome, kCtrlK, "y", kCtrlY});
    EXPECT_EQ(next.editor.text(), "yx3") << "a new cut takes the place of the one kept";
}

// Words are letters and digits by whole characters in every script: a
// Thai or Hindi word moves and goes whole, an emoji is no part of a word but
// is stepped over whole.
TEST(LineEditor, WordsInEveryScriptAreWholeCharacters) {
    const struct {
        const char* what;
        std::u32string line;
        std::u32string afterAltB;       // Alt-B from the end, then "["
        std::u32string afterAltBackspace;  // Alt-Backspace from the end
        std::u32string afterAltD;       // Home, Alt-F, Alt-D
    } cases[] = {
        {"Thai", U"สวัสดี ครับ",
         U"สวัสดี [ครับ", U"สวัสดี ",
         U"สวัสดี"},
        {"Hindi", U"किताब पढ़ो",
         U"किताब [पढ़ो", U"किताब ",
         U"किताब"},
        {"a conjunct ends a word", U"x क्ष", U"x [क्ष", U"x ", U"x"},
        {"emoji between words", U"ab👩‍🚀cd", U"ab👩‍🚀[cd",
         U"ab👩‍🚀", U"ab"},
        {"a flag after a word", U"Olena 🇺🇦", U"[Olena 🇺🇦", U"", U"Olena"},
        {"accented letters, a mark", U"café naïve", U"café [naïve", U"café ", U"café"},
        {"digits of another script", U"१२ + 3", U"१२ + [3", U"१२ + ", U"१२"},
        {"Cyrillic", U"Жёлтый ящик", U"Жёлтый [ящик", U"Жёлтый ", U"Жёлтый"},
        {"Greek", U"Καλή μέρα", U"Καλή [μέρα", U"Καλή ", U"Καλή"},
        {"Arabic", U"مرحبا بكم", U"مرحبا [بكم", U"مرحبا ", U"مرحبا"},
        {"Hebrew", U"שלום עולם", U"שלום [עולם", U"שלום ", U"שלום"},
        {"Han and kana", U"東京 さくら", U"東京 [さくら", U"東京 ", U"東京"},
        {"Hangul", U"안녕 하세요", U"안녕 [하세요", U"안녕 ", U"안녕"},
    };
    for (const auto& c : cases) {
        const std::string line = utf8Of(c.line);
        Prompt altB(40), altBackspace(40), altD(40);
        for (Prompt* prompt : {&altB, &altBackspace, &altD}) prompt->typeText(line);
        altB.type({kAltB, "["});
        altBackspace.type({kAltBackspace});
        altD.type({kHome, kAltF, kAltD});
        EXPECT_EQ(altB.editor.text(), utf8Of(c.afterAltB)) << c.what;
        EXPECT_EQ(altBackspace.editor.text(), utf8Of(c.afterAltBackspace)) << c.what;
        EXPECT_EQ(altD.editor.text(), utf8Of(c.afterAltD)) << c.what;
        for (Prompt* prompt : {&altB, &altBackspace, &altD}) {
            EXPECT_EQ(prompt->row.text(), shown(kPrompt + prompt->editor.text())) << c.what;
            EXPECT_EQ(prompt->row.cursor(),
                      kPrompt.size() + columnsOf(prompt->editor.text().substr(0, prompt->editor.cursor())))
                << c.what;
        }
    }
}

// Names in many scripts: the last but one character is deleted whole, and
// the start and the end are found, wherever the marks and joiners are.
TEST(LineEditor, NamesInEveryScriptEditByWholeCharacters) {
    const struct {
        const char* what;
        std::string name;
        std::string edited;  // after Left, Backspace, Home, "[", End, "]"
    } cases[] = {
        {"an emoji", utf8Of(U"Ana \U0001FAE0"), utf8Of(U"[Ana\U0001FAE0]")},
        {"two emoji", utf8Of(U"Jo \u2728\u2705"), utf8Of(U"[Jo \u2705]")},
        {"a flag", utf8Of(U"Olena \U0001F1FA\U0001F1E6"), utf8Of(U"[Olena\U0001F1FA\U0001F1E6]")},
        {"a joined emoji", utf8Of(U"x\U0001F9D1\u200D\U0001F680y"), utf8Of(U"[xy]")},
        {"Thai", utf8Of(U"\u0E2A\u0E21\u0E1A\u0E31\u0E15\u0E34"), utf8Of(U"[\u0E2A\u0E21\u0E15\u0E34]")},
        {"Hindi", utf8Of(U"\u0915\u093F\u0924\u093E\u092C"), utf8Of(U"[\u0915\u093F\u092C]")},
        {"Korean as conjoining jamo", utf8Of(U"\u1112\u1161\u11AB\u1100\u1173\u11AFx"), utf8Of(U"[\u1112\u1161\u11ABx]")},
        {"a kana with a voicing mark", utf8Of(U"\u304B\u3099\u304Bx"), utf8Of(U"[\u304B\u3099x]")},
        {"a letter with a combining mark of Unicode 17", utf8Of(U"Ja\u1AD0x"), utf8Of(U"[Jx]")},
    };
    for (const auto& c : cases) {
        Prompt prompt(40);
        prompt.typeText(c.name);
        EXPECT_EQ(prompt.editor.text(), c.name) << c.what;
        prompt.type({kLeft, kBackspace, kHome, "[", kEnd, "]"});
        EXPECT_EQ(prompt.editor.text(), c.edited) << c.what;
        EXPECT_EQ(prompt.row.text(), kPrompt + c.edited) << c.what;
        EXPECT_EQ(prompt.row.cursor(), kPrompt.size() + columnsOf(c.edited)) << c.what;
    }
}

}  // namespace

}  // namespace qx
