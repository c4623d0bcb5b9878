#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_terminal.h"
#include "captured_output.h"
#include "terminal/screen.h"

namespace qx {

namespace {

constexpr Fit kSentence{};
constexpr Fit kName{Fit::Flow::Name};
constexpr Fit kDrawing{Fit::Flow::Drawing};

struct Piece {
    std::string text;
    Fit fit = kSentence;
};

// The pieces added to a screen and shown at once in a window of that size;
// the window's rows, as far as they hold anything.
struct Shown {
    std::vector<std::string> rows;
    ModelTerminal window;
};

Shown showIn(const std::vector<Piece>& pieces, unsigned columns, unsigned rows = 20) {
    Screen screen(false);
    for (const Piece& piece : pieces) screen.add(piece.text, std::nullopt, piece.fit);
    Drawing out;
    screen.show(out.buffer, {columns, rows});
    Shown shown{{}, ModelTerminal(columns, rows)};
    shown.window.writeAll(out.text());
    shown.rows = shown.window.rows();
    while (!shown.rows.empty() && shown.rows.back().empty()) shown.rows.pop_back();
    return shown;
}

TEST(Screen, DrawingsAreCutAtTheEdgeAndSentencesWrapBetweenWords) {
    const struct {
        const char* what;
        std::vector<Piece> pieces;
        unsigned columns;
        std::vector<std::string> rows;
    } cases[] = {
        {"a drawing's row is cut", {{"abcdef\nxy\n", kDrawing}}, 4, {"abcd", "xy"}},
        {"a wide character that would not fit is left out whole, and what follows",
         {{"ab\xe5\xb1\xb1" "c\n", kDrawing}}, 3, {"ab"}},
        {"a sentence wraps between words", {{"one two three\n"}}, 8, {"one two", "three"}},
        {"a sentence that fills its row exactly", {{"one two\nthree\n"}}, 7, {"one two", "three"}},
        {"a word as wide as the row goes to the next whole", {{"ab abcd ef\n"}}, 4, {"ab", "abcd", "ef"}},
        {"a word longer than the row breaks where the row ends", {{"abcdefghij xy\n"}}, 4,
         {"abcd", "efgh", "ij", "xy"}},
        {"blanks at a break are not carried over", {{"one    two\n"}}, 5, {"one", "two"}},
        {"a name is not broken at its blanks",
         {{"Hello, "}, {"Mary Ann", kName}, {"! Good day.\n"}}, 12, {"Hello,", "Mary Ann!", "Good day."}},
        {"a name longer than the row breaks where the row ends",
         {{"Hi "}, {"Bartholomew", kName}, {"!\n"}}, 6, {"Hi Bar", "tholom", "ew!"}},
        {"a wide character in a window one column wide is left out, and no row with it",
         {{"\xe5\xb1\xb1" "ab \xe5\xb1\xb1\n"}}, 1, {"a", "b"}},
        {"a window that does not say cuts and wraps nothing",
         {{std::string(300, 'x') + "\n", kDrawing}, {std::string(300, 'y') + "\n"}}, 100000,
         {std::string(300, 'x'), std::string(300, 'y')}},
    };
    for (const auto& c : cases) {
        Shown shown = showIn(c.pieces, c.columns);
        EXPECT_EQ(shown.rows, c.rows) << c.what;
        EXPECT_FALSE(shown.window.wrapped) << c.what << ": the terminal never wraps a row itself";
        EXPECT_EQ(shown.window.unexpected, "") << c.what;
    }
}

// After a prompt the cursor stands after its blank; when the blank reaches
// the row's end, at the start of the next row, so the line typed there
// has a row to itself.
TEST(Screen, APromptLeavesTheCursorAfterItsBlank) {
    const struct {
        unsigned columns;
        std::size_t row, column;
    } cases[] = {{20, 0, 8}, {9, 0, 8}, {8, 1, 0}, {7, 1, 0}, {5, 1, 3}};
    for (const auto& c : cases) {
        Screen screen(false);
        screen.add("Number: ", std::nullopt, kSentence);
        Drawing out;
        screen.show(out.buffer, {c.columns, 10});
        ModelTerminal window(c.columns, 10);
        window.writeAll(out.text());
        EXPECT_EQ(screen.column(), c.column) << c.columns << " columns";
        EXPECT_EQ(window.cursorColumn(), c.column) << c.columns << " columns";
        EXPECT_EQ(window.cursorRow(), c.row) << c.columns << " columns";
    }
}

// A window too short for all the screen: the rows that may be given up are,
// the lowest number first, and only as many as the screen must lose; the
// row the cursor ends on counts.
TEST(Screen, AWindowTooShortGivesUpRowsInTheirOrder) {
    std::vector<Piece> pieces = {{"Top\n"}};
    const char* drawing[] = {"d1", "d2", "d3", "d4", "d5"};
    const unsigned order[] = {0, 0, 3, 2, 1};  // d5 first, then d4, d3; d1 and d2 stay
    for (std::size_t i = 0; i < 5; ++i) {
        Fit fit = kDrawing;
        fit.givenUp = order[i];
        pieces.push_back({std::string(drawing[i]) + "\n", fit});
    }
    pieces.push_back({"Prompt: "});
    const struct {
        unsigned rows;
        std::vector<std::string> shown;
    } cases[] = {
        {7, {"Top", "d1", "d2", "d3", "d4", "d5", "Prompt:"}},
        {6, {"Top", "d1", "d2", "d3", "d4", "Prompt:"}},
        {4, {"Top", "d1", "d2", "Prompt:"}},
        {3, {"d1", "d2", "Prompt:"}},  // nothing more to give up: the top scrolls away
    };
    for (const auto& c : cases) EXPECT_EQ(showIn(pieces, 40, c.rows).rows, c.shown) << c.rows << " rows";
}

// A drawing and its narrow form: each window shows the one for its width.
TEST(Screen, ADrawingShowsTheFormForTheWindowsWidth) {
    Fit wide = kDrawing, narrow = kDrawing;
    wide.fromColumns = 10;
    narrow.belowColumns = 10;
    std::vector<Piece> pieces = {{"above\n"}, {"the wide form\n", wide}, {"narrow\n", narrow}, {"below\n"}};
    EXPECT_EQ(showIn(pieces, 20).rows, (std::vector<std::string>{"above", "the wide form", "below"}));
    EXPECT_EQ(showIn(pieces, 10).rows, (std::vector<std::string>{"above", "the wide f", "below"}));
    EXPECT_EQ(showIn(pieces, 9).rows, (std::vector<std::string>{"above", "narrow", "below"}));
}

// What is shown a flush at a time is what one show of it all gives: the
// layout goes on from where the last show left the cursor.
TEST(Screen, ShownInPiecesItIsWhatItIsShownWhole) {
    const std::vector<Piece> pieces = {
        {"Hello, "}, {"Bob", kName}, {"!\n\n"}, {"  a drawing row that is long\n", kDrawing},
        {"Please select the abbreviation in the brackets.\n\n"}, {"Enter a number: "}, {"\nThe answer is "},
        {"5"}, {".\n\n\nAgain? "}, {"\nA line of words that fills"}, {" its row.\n"},
    };
    for (unsigned columns : {80u, 30u, 26u, 12u, 8u, 7u}) {
        Screen whole(false), inPieces(false);
        Drawing all, flushed;
        for (const Piece& piece : pieces) {
            whole.add(piece.text, std::nullopt, piece.fit);
            inPieces.add(piece.text, std::nullopt, piece.fit);
            inPieces.show(flushed.buffer, {columns, 50});
        }
        whole.show(all.buffer, {columns, 50});
        ModelTerminal wholeWindow(columns, 50), piecesWindow(columns, 50);
        wholeWindow.writeAll(all.text());
        piecesWindow.writeAll(flushed.text());
        EXPECT_EQ(piecesWindow.rows(), wholeWindow.rows()) << columns << " columns";
        EXPECT_EQ(inPieces.column(), whole.column()) << columns << " columns";
    }
}

// The line the user typed stays as the editor drew it: on a narrower
// window it is cut at the edge, never wrapped; where the prompt's blank
// reaches the row's end, it starts the next row, as the editor put it.
TEST(Screen, ATypedLineIsCutAtTheEdgeNotWrapped) {
    const struct {
        unsigned columns;
        std::vector<std::string> rows;
    } cases[] = {
        {12, {"Name? Bartho", "Hi."}},
        {6, {"Name?", "Bartho", "Hi."}},
    };
    for (const auto& c : cases) {
        Screen screen(false);
        screen.add("Name? ", std::nullopt, kSentence);
        Drawing out;
        screen.show(out.buffer, {40, 10});
        screen.addTyped("Bartholomew Smith", std::nullopt);
        screen.add("\nHi.\n", std::nullopt, kSentence);
        out.clear();
        screen.showCleared(out.buffer, "");
        screen.show(out.buffer, {c.columns, 10});
        ModelTerminal window(c.columns, 10);
        window.writeAll(out.text());
        std::vector<std::string> rows = window.rows();
        rows.resize(c.rows.size());
        EXPECT_EQ(rows, c.rows) << c.columns << " columns";
    }
}

// A line typed after a prompt and entered, then a blank line and more: as it
// is written and as a redraw shows it, the blank line stands after the typed
// one, also where the prompt's blank ended its row and the line was typed
// on the next (an empty line leaves that row empty).
TEST(Screen, ABlankLineAfterATypedLineStaysWhereThePromptFilledItsRow) {
    const struct {
        unsigned columns;
        std::string typed;
        std::vector<std::string> rows;
    } cases[] = {
        {12, "Bob", {"Name? Bob", "", "Hi."}},
        {6, "Bob", {"Name?", "Bob", "", "Hi."}},
        {6, "", {"Name?", "", "Hi."}},
    };
    for (const auto& c : cases) {
        Screen screen(false);
        ModelTerminal window(c.columns, 10);
        Drawing out;
        auto showNew = [&] {
            screen.show(out.buffer, {c.columns, 10});
            window.writeAll(out.text());
            out.clear();
        };
        screen.add("Name? ", std::nullopt, kSentence);
        showNew();
        window.writeAll(c.typed);  // as the line editor drew it
        screen.addTyped(c.typed, std::nullopt);
        screen.add("\n", std::nullopt, kSentence);
        showNew();
        screen.add("\nHi.\n", std::nullopt, kSentence);
        showNew();
        std::vector<std::string> rows = window.rows();
        rows.resize(c.rows.size());
        EXPECT_EQ(rows, c.rows) << c.columns << " columns, typed \"" << c.typed << "\", as written";

        ModelTerminal redrawn(c.columns, 10);
        screen.showCleared(out.buffer, "");
        screen.show(out.buffer, {c.columns, 10});
        redrawn.writeAll(out.text());
        rows = redrawn.rows();
        rows.resize(c.rows.size());
        EXPECT_EQ(rows, c.rows) << c.columns << " columns, typed \"" << c.typed << "\", redrawn";
    }
}

// Colours go with the text they belong to, and a colour the terminal is in
// already is not sent again.
TEST(Screen, EachPieceIsShownInItsColourSentOnce) {
    Screen screen(true);
    screen.add("one ", Colour::fYELLOW, kSentence);
    screen.add("two ", Colour::fYELLOW, kSentence);
    screen.add("three\n", Colour::fBRIGHT_GREEN, kSentence);
    Drawing out;
    screen.show(out.buffer, {80, 10});
    EXPECT_EQ(out.text(), "\x1b[93;40mone two \x1b[92;40mthree\n");
    out.clear();
    screen.showColour(out.buffer, Colour::fBRIGHT_GREEN);
    EXPECT_EQ(out.text(), "");
}

// A screen written on without a clear keeps its newest lines only, which a
// redraw shows, rather than grow without bound.
TEST(Screen, TheOldestLinesOfAScreenThatIsNeverClearedAreLetGo) {
    Screen screen(false);
    for (int line = 0; line < 5000; ++line) screen.add("line " + std::to_string(line) + "\n", std::nullopt, kSentence);
    Drawing drawn;
    screen.showCleared(drawn.buffer, "");
    screen.show(drawn.buffer, {80, 100000});
    std::string out = drawn.text();
    EXPECT_LT(out.size(), 20000u);
    EXPECT_NE(out.find("line 4999\n"), std::string::npos);
    EXPECT_EQ(out.find("line 0\n"), std::string::npos);
}

// Lines shown as they are written, while the oldest are let go, reach the
// terminal each once, in order, in a part-line as well as whole lines.
TEST(Screen, LinesLetGoDoNotChangeWhatIsShownNext) {
    Screen screen(false);
    Drawing drawn;
    std::string written;
    for (int line = 0; line < 3000; ++line) {
        std::string text = "line " + std::to_string(line);
        screen.add(text + " of", std::nullopt, kSentence);
        screen.show(drawn.buffer, {80, 24});
        screen.add(" many\n", std::nullopt, kSentence);
        screen.show(drawn.buffer, {80, 24});
        written += text + " of many\n";
    }
    EXPECT_EQ(drawn.text(), written);
}

}  // namespace

}  // namespace qx
