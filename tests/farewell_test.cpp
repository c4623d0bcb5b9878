/*
 * The farewell is shown to a console that records what it is told, and the recording is checked in
 * two ways: as a list of events, for the order of clears, frames and sleeps, and painted into a
 * screen, for the text and colours it leaves. Most checks look at the last frame, while the colour
 * tests also paint single frames, since a frame's head depends on the colour left by the one
 * before. The row holding the name is tested apart, as its right border moves with the name.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculator/name.h"
#include "console/palette.h"
#include "recording_console.h"
#include "painted_screen.h"
#include "screens/screens.h"
#include "text/width.h"

namespace qx {

namespace {

using Kind = ConsoleEvent::Kind;

std::vector<ConsoleEvent> recordFarewell(const std::string& name) {
    RecordingConsole console;
    showFarewell(console, name);
    return console.events();
}

// The frame left on the screen: everything after the last clear.
PaintedScreen lastFrame(const std::string& name) { return PaintedScreen(recordFarewell(name)); }

// The empty name leaves no columns for the name's colour, and the forty letters push the border
// far right. All are ASCII, so a byte is a column and size() serves as the width.
const std::string kNames[] = {"", "Bob", "Mary Ann", std::string(40, 'z')};

TEST(Farewell, RowsHaveTheirLengths) {
    for (const std::string& name : kNames) {
        PaintedScreen frame = lastFrame(name);
        // The sixth row is 32 columns before the name and 23 after it, so "Bob" makes it 58 long.
        // The rows at both ends are empty.
        const std::size_t lengths[15] = {0, 61, 61, 57, 56, 55 + name.size(), 56, 56, 56, 58, 58, 58, 57, 55, 0};
        ASSERT_EQ(frame.lines.size(), 16u) << name;  // 15 rows, each ended by a line break
        for (std::size_t row = 0; row < 15; ++row)
            EXPECT_EQ(frame.lines[row].size(), lengths[row]) << "row " << row + 1 << " for '" << name << "'";
    }
}

struct Span {
    std::size_t row;  // counted from 1, as on the sign
    // Columns counted from 0, both ends included: 0 to 18 on row 4 is the corner and its 18
    // dashes.
    std::size_t from, to;
    int colour;
};

TEST(Farewell, FixedElementsInTheirColumnsAndColours) {
    // Rows 2 and 3 are left out because their colour is the one in force, and row 6 because its
    // columns shift with the name.
    const Span spans[] = {
        {4, 0, 18, ink(Colour::fTEAL)},   {4, 19, 23, ink(Colour::fBRIGHT_WHITE)}, {4, 24, 25, ink(Colour::fTEAL)},
        {4, 26, 28, ink(Colour::fBRIGHT_WHITE)}, {4, 29, 30, ink(Colour::fTEAL)}, {4, 31, 35, ink(Colour::fBRIGHT_WHITE)},
        {4, 36, 54, ink(Colour::fTEAL)},  {5, 0, 54, ink(Colour::fTEAL)},          {7, 0, 54, ink(Colour::fTEAL)},
        {8, 0, 10, ink(Colour::fTEAL)},   {8, 11, 53, ink(Colour::fYELLOW)},       {8, 54, 54, ink(Colour::fTEAL)},
        {9, 0, 54, ink(Colour::fTEAL)},   {10, 0, 20, ink(Colour::fTEAL)},         {10, 21, 25, ink(Colour::fBRIGHT_WHITE)},
        {10, 26, 54, ink(Colour::fTEAL)}, {11, 0, 20, ink(Colour::fTEAL)},         {11, 21, 53, ink(Colour::fBRIGHT_WHITE)},
        {11, 54, 54, ink(Colour::fTEAL)}, {12, 0, 21, ink(Colour::fTEAL)},         {12, 22, 24, ink(Colour::fBRIGHT_WHITE)},
        {12, 25, 28, ink(Colour::fTEAL)}, {12, 29, 33, ink(Colour::fBRIGHT_WHITE)}, {12, 34, 54, ink(Colour::fTEAL)},
        {13, 0, 56, ink(Colour::fBRIGHT_WHITE)}, {14, 0, 54, ink(Colour::fBRIGHT_WHITE)},
    };
    for (const std::string& name : kNames) {
        PaintedScreen frame = lastFrame(name);
        for (const Span& span : spans)
            EXPECT_EQ(frame.colourOf(span.row - 1, span.from, span.to), span.colour)
                << "row " << span.row << " columns " << span.from << "-" << span.to;

        const std::vector<std::string>& line = frame.lines;
        for (std::size_t row : {4, 12}) {
            EXPECT_EQ(line[row - 1][0], '+');
            EXPECT_EQ(line[row - 1][54], '+');
        }
        // Row 6 is not here: its right border stands at column 54 only for a name of three
        // columns. Past the border there may be blanks and nothing else.
        for (std::size_t row : {5, 7, 8, 9, 10, 11}) {
            EXPECT_EQ(line[row - 1][0], '|') << row;
            EXPECT_EQ(line[row - 1][54], '|') << row;
            EXPECT_EQ(line[row - 1].find_last_not_of(' '), 54u) << row;
        }
        EXPECT_EQ(line[3].substr(0, 19), "+" + std::string(18, '-'));
        EXPECT_EQ(line[3].substr(36), std::string(18, '-') + "+  ");
        EXPECT_EQ(line[11].substr(0, 22), "+" + std::string(21, '-'));
        EXPECT_EQ(line[11].substr(34), std::string(20, '-') + "+   ");
        EXPECT_EQ(line[7].substr(11, 43), "Thanks for using this calculator!          ");

        // The figure keeps to its columns.
        EXPECT_EQ(line[1].find_first_not_of(' '), 25u);
        EXPECT_EQ(line[1].find_last_not_of(' '), 29u);
        EXPECT_EQ(line[2].find_first_not_of(' '), 24u);
        EXPECT_EQ(line[2].find_last_not_of(' '), 30u);
        // Inside the sign, rows 10 and 11: the legs keep within columns 21-25 and 21-33.
        EXPECT_GE(line[9].find_first_not_of(' ', 1), 21u);
        // The search back starts at 53, and the one forward at 1, so that the borders at 54 and 0
        // are not taken for the legs.
        EXPECT_LE(line[9].find_last_not_of(' ', 53), 25u);
        EXPECT_GE(line[10].find_first_not_of(' ', 1), 21u);
        EXPECT_LE(line[10].find_last_not_of(' ', 53), 33u);
        // Rows 13 and 14 lie below the sign and have no borders, so the whole row is searched.
        EXPECT_GE(line[12].find_first_not_of(' '), 23u);
        EXPECT_LE(line[12].find_last_not_of(' '), 32u);
        EXPECT_GE(line[13].find_first_not_of(' '), 29u);
        EXPECT_LE(line[13].find_last_not_of(' '), 31u);
    }
}

TEST(Farewell, NameRowGrowsWithTheName) {
    for (const std::string& name : kNames) {
        PaintedScreen frame = lastFrame(name);
        const std::string& row = frame.lines[5];
        std::size_t n = name.size();
        EXPECT_EQ(row, "|" + std::string(22, ' ') + "Goodbye, " + name + "!" + std::string(18, ' ') + "|   ");
        EXPECT_EQ(frame.colourOf(5, 0, 22), ink(Colour::fTEAL));
        EXPECT_EQ(frame.colourOf(5, 23, 31), ink(Colour::fYELLOW));
        // With no name the span would run from 32 back to 31.
        if (n > 0) {
            EXPECT_EQ(frame.colourOf(5, 32, 31 + n), ink(Colour::fBRIGHT_GREEN));
        }
        EXPECT_EQ(frame.colourOf(5, 32 + n, 32 + n), ink(Colour::fYELLOW));
        EXPECT_EQ(frame.colourOf(5, 33 + n, 54 + n), ink(Colour::fTEAL));
        // The border is at 51 for no name, 54 for "Bob", in line with the other rows, and 91 for
        // the forty letters.
        EXPECT_EQ(row[51 + n], '|');
    }
}

TEST(Farewell, ThreeFramesWithBlinksBetween) {
    std::vector<std::string> operations;
    for (const ConsoleEvent& event : recordFarewell("Bob")) {
        if (event.kind == Kind::Cursor) operations.push_back(event.value ? "cursor on" : "cursor off");
        if (event.kind == Kind::Clear) operations.push_back("clear");
        if (event.kind == Kind::Sleep) operations.push_back("sleep " + std::to_string(event.value));
        // The greeting is drawn once a frame, so its text event stands for the whole drawing.
        if (event.kind == Kind::Text && event.text.find("Goodbye, ") != std::string::npos)
            operations.push_back("frame");
    }
    // The cursor is hidden while the sign blinks, and back for the pause.
    const std::vector<std::string> expected = {
        "cursor off", "clear", "frame", "sleep 300", "clear", "sleep 300", "frame",
        "sleep 300", "clear", "sleep 300", "frame", "sleep 300", "cursor on",
    };
    // Comparing the whole list also catches an extra clear or sleep. The first frame follows its
    // clear at once; the later two come after 300 ms of dark.
    EXPECT_EQ(operations, expected);
}

// What was drawn after each clear: the farewell's frames.
std::vector<std::vector<ConsoleEvent>> framesOf(const std::vector<ConsoleEvent>& events) {
    std::vector<std::vector<ConsoleEvent>> frames;
    for (const ConsoleEvent& event : events) {
        // A clear opens a frame and is its first event; what comes before the first clear, such as
        // hiding the cursor, belongs to no frame.
        if (event.kind == Kind::Clear) frames.emplace_back();
        if (!frames.empty()) frames.back().push_back(event);
    }
    return frames;
}

TEST(Farewell, HeadTakesTheColourInForceAndBrightWhiteIsLeft) {
    std::vector<ConsoleEvent> events = recordFarewell("Bob");
    std::vector<std::vector<ConsoleEvent>> frames = framesOf(events);
    ASSERT_EQ(frames.size(), 3u);
    // The first frame starts with nothing set, so its head stays in the colour
    // the caller left; later frames inherit bright white from the legs.
    EXPECT_EQ(PaintedScreen(frames[0]).colourOf(1, 0, 60), PaintedScreen::kInForce);
    EXPECT_EQ(PaintedScreen(frames[0]).colourOf(2, 0, 60), PaintedScreen::kInForce);
    // Painted from all the events, not from frames[2] alone, which would start with no colour set
    // and lose the white carried over from the second frame.
    PaintedScreen third(events);
    EXPECT_EQ(third.colourOf(1, 0, 60), ink(Colour::fBRIGHT_WHITE));
    EXPECT_EQ(third.colourOf(2, 0, 60), ink(Colour::fBRIGHT_WHITE));
    EXPECT_EQ(third.colour, ink(Colour::fBRIGHT_WHITE));
}

// Each blink draws the sign again as the last one stands: the same rows in
// the same colours, below the head (whose colour is the one in force).
TEST(Farewell, EveryFrameDrawsTheSameSign) {
    std::vector<ConsoleEvent> events = recordFarewell("Bob");
    std::vector<std::vector<ConsoleEvent>> frames = framesOf(events);
    PaintedScreen last(events);
    std::size_t drawn = 0;
    for (const std::vector<ConsoleEvent>& frame : frames) {
        auto isText = [](const ConsoleEvent& event) { return event.kind == Kind::Text; };
        if (std::none_of(frame.begin(), frame.end(), isText)) continue;  // the dark screen of a blink
        ++drawn;
        PaintedScreen painted(frame);
        ASSERT_EQ(painted.lines, last.lines) << "frame " << drawn;
        // Starts at row 4, below the head: a frame painted alone has its head in no set colour,
        // while the last one inherited bright white.
        for (std::size_t row = 3; row < last.lines.size(); ++row)
            EXPECT_EQ(painted.colours[row], last.colours[row]) << "frame " << drawn << " row " << row;
    }
    // Without this count the test would pass even if no frame had been drawn.
    EXPECT_EQ(drawn, 3u);
}

}  // namespace

namespace {

// The screen column where a row's last '|' stands, counting what a terminal
// shows: wide characters take two columns.
std::size_t columnOfLastBar(const std::string& row) {
    // The last bar is the right border, even if the name has a bar in it. The width of all before
    // it is its column, counted from 0.
    return columnsOf(std::string_view(row).substr(0, row.rfind('|')));
}

TEST(Farewell, TheNameRowsBorderCountsWhatIsShown) {
    // Bytes and columns differ here: the two wide characters are six bytes but four columns, and
    // the combining mark adds bytes but no column. A control character counts as the one column of
    // its replacement. The last literal is split so that the digit is not read as part of the hex
    // escape.
    const struct {
        std::string typed;
        std::size_t shownColumns;
    } cases[] = {
        {"Bob", 3},
        {"B\x1b[31mob\x07", 9},  // B?[31mob?
        {"Zo\xc3\xab", 3},
        {"Zoe\xcc\x88", 3},       // e and a combining diaeresis
        {"\xe4\xb8\xad\xe6\x96\x87", 4},  // two wide characters
        {"\xc2\x9b" "1", 2},      // a C1 control and a digit
    };
    for (const auto& c : cases) {
        RecordingConsole console;
        showFarewell(console, shownName(c.typed));
        PaintedScreen frame(console.events());
        const std::string& row = frame.lines[5];
        EXPECT_EQ(row.find_first_of("\x1b\x07"), std::string::npos) << c.typed;
        // The two wide characters put the border at 55; counting their bytes would give 57.
        EXPECT_EQ(columnOfLastBar(row), 51 + c.shownColumns) << row;
    }
}

}  // namespace

}  // namespace qx
