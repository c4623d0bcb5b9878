/*
 * Checks the menu screen by drawing it on a recording console and replaying the recorded events
 * into a painted screen, whose text and colours are then read by line and column. Most tests draw
 * the menu directly for a given name; the last runs a whole session and replays only part of its
 * events. The tables of row lengths and labels hold the expected layout, and both count drawing
 * rows from 1, while screen lines and columns count from 0.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/session.h"
#include "console/palette.h"
#include "recording_console.h"
#include "typed_string.h"
#include "screens/screens.h"
#include "painted_screen.h"

namespace qx {

namespace {

PaintedScreen menuFor(const std::string& name) {
    RecordingConsole console;
    showMenuScreen(console, name);
    return PaintedScreen(console.events());
}

const std::size_t kRowLengths[22] = {53, 60, 62, 62, 63, 63, 64, 64, 64, 64, 63,
                                     62, 59, 56, 52, 52, 51, 52, 52, 54, 54, 51};

// The padding blanks in `stored` belong to the label: they are compared with the screen and must
// be yellow too. Row 2's label has 11 characters from column 42, so it fills columns 42 to 52 of a
// row of 60.
struct Label {
    std::size_t row;
    const char* stored;
    std::size_t column;
};

const Label kLabels[] = {
    {2, "Add (+)    ", 42},          {3, "Subtract (-)    ", 41},
    {4, "      Multiply (*)     ", 34}, {5, "Division (/)      ", 41},
    {6, "       Modulus (%)        ", 30}, {7, "Absolute Value (a)      ", 36},
    {8, "Square Root (s)    ", 33},  {9, "Ceiling (c)   ", 34},
    {10, "Floor (f)   ", 35},         {11, "Power (p)  ", 35},
};

// The first drawing row follows the greeting and its blank line.
constexpr std::size_t kFirstRow = 2;

TEST(MenuScreen, GreetsByNameInGreen) {
    PaintedScreen screen = menuFor("Bob");
    EXPECT_EQ(screen.lines[0], "Hello, Bob!");
    // Column ranges include both ends: "Hello, " fills 0 to 6, "Bob" 7 to 9 and the exclamation
    // mark 10.
    EXPECT_EQ(screen.colourOf(0, 0, 6), PaintedScreen::kInForce);
    EXPECT_EQ(screen.colourOf(0, 7, 9), ink(Colour::fBRIGHT_GREEN));
    EXPECT_EQ(screen.colourOf(0, 10, 10), ink(Colour::fBRIGHT_WHITE));
    EXPECT_EQ(screen.lines[1], "");
}

TEST(MenuScreen, DrawingRowsHaveTheirLengthsAndLabelsTheirColumns) {
    PaintedScreen screen = menuFor("Bob");
    for (std::size_t row = 1; row <= 22; ++row)
        EXPECT_EQ(screen.lines[kFirstRow + row - 1].size(), kRowLengths[row - 1]) << "row " << row;

    for (const Label& label : kLabels) {
        std::size_t line = kFirstRow + label.row - 1;
        std::size_t length = std::string(label.stored).size();
        EXPECT_EQ(screen.lines[line].substr(label.column, length), label.stored) << label.stored;
        EXPECT_EQ(screen.colourOf(line, label.column, label.column + length - 1), ink(Colour::fYELLOW)) << label.stored;
        EXPECT_EQ(screen.colourOf(line, 0, label.column - 1), ink(Colour::fBRIGHT_WHITE))
            << "left of " << label.stored;
        std::size_t end = screen.lines[line].size() - 1;
        EXPECT_EQ(screen.colourOf(line, label.column + length, end), ink(Colour::fBRIGHT_WHITE)) << "right of " << label.stored;
    }
}

TEST(MenuScreen, EverythingButTheLabelsAndTheNameIsBrightWhite) {
    PaintedScreen screen = menuFor("Bob");
    std::size_t yellow = 0;
    for (std::size_t line = 1; line < screen.lines.size(); ++line)
        for (int colour : screen.colours[line]) {
            if (colour == ink(Colour::fYELLOW)) ++yellow;
            else EXPECT_EQ(colour, ink(Colour::fBRIGHT_WHITE)) << "line " << line;
        }
    std::size_t labelText = 0;
    for (const Label& label : kLabels) labelText += std::string(label.stored).size();
    // Equal totals mean no yellow cell lies outside the labels, whose own cells the test above
    // checks.
    EXPECT_EQ(yellow, labelText);
    EXPECT_EQ(screen.colour, ink(Colour::fBRIGHT_WHITE));
}

TEST(MenuScreen, EndsWithABlankLineAndTheInstruction) {
    PaintedScreen screen = menuFor("Bob");
    ASSERT_EQ(screen.lines.size(), kFirstRow + 22 + 4);
    EXPECT_EQ(screen.lines[kFirstRow + 22], "");
    EXPECT_EQ(screen.lines[kFirstRow + 23],
              "Please select the abbreviation in the brackets of each operator from above.");
    EXPECT_EQ(screen.lines[kFirstRow + 24], "");
    EXPECT_EQ(screen.lines[kFirstRow + 25], "");  // after the last line break
}

TEST(MenuScreen, TheNameChangesOnlyTheGreeting) {
    PaintedScreen reference = menuFor("Bob");
    // Each element is spelled as a std::string because the braced list needs a single element
    // type.
    for (const std::string& name : {std::string(), std::string("Mary Ann"), std::string(200, 'x')}) {
        PaintedScreen screen = menuFor(name);
        EXPECT_EQ(screen.lines[0], "Hello, " + name + "!");
        // An empty name has no cells to check: its range would run from column 7 back to 6.
        if (!name.empty()) {
            EXPECT_EQ(screen.colourOf(0, 7, 6 + name.size()), ink(Colour::fBRIGHT_GREEN));
        }
        for (std::size_t line = 1; line < reference.lines.size(); ++line) {
            EXPECT_EQ(screen.lines[line], reference.lines[line]);
            EXPECT_EQ(screen.colours[line], reference.colours[line]);
        }
    }
}

TEST(MenuScreen, ARefusedCodesMessageStandsAboveTheGreeting) {
    // "Bob" answers the name, "?" is the refused code, and then the input ends.
    TypedString in("Bob\n?\n");
    RecordingConsole console;
    runSession(console, in, {[](Console&) {}, showMenuScreen, showFarewell});

    // Replay up to the farewell's first clear: the screen after the refusal.
    std::vector<ConsoleEvent> events = console.events();
    std::size_t clears = 0, end = 0;
    // `clears` goes up only on Clear events, and the loop stops with `end` at the third, which the
    // half-open range below leaves out.
    for (; end < events.size(); ++end)
        if (events[end].kind == ConsoleEvent::Kind::Clear && ++clears == 3) break;
    PaintedScreen screen({events.begin(), events.begin() + static_cast<long>(end)});
    EXPECT_EQ(screen.clears, 2);
    EXPECT_EQ(screen.lines[0], "That is not an operator. Please type in a valid operator.");
    EXPECT_EQ(screen.lines[1], "");
    EXPECT_EQ(screen.lines[2], "Hello, Bob!");
    EXPECT_EQ(screen.lines[4], "                                    _.-'''''''''''-._");
}

}  // namespace

}  // namespace qx
