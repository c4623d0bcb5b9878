/*
 * Checks the opening show from one recording of its console events, seen in two ways. Some tests
 * read the raw event list for the order of colours, delays, clears and cursor changes. Others cut
 * the list at each clear and paint every piece as a screen of its own, then compare text and
 * colours with FIGlet fixtures and fixed columns. The painted tests rely on the show having four
 * clears, and so five screens.
 */
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/palette.h"
#include "recording_console.h"
#include "painted_screen.h"
#include "screens/screens.h"

namespace qx {

namespace {

using Kind = ConsoleEvent::Kind;

// Each call plays the show again on a new console and returns the events by value, so tests share
// no state.
std::vector<ConsoleEvent> recordOpening() {
    RecordingConsole console;
    showOpening(console);
    return console.events();
}

// The screens of the show, one per clear: four title frames, then the picture
// with the hint.
std::vector<PaintedScreen> screensOf(const std::vector<ConsoleEvent>& events) {
    std::vector<PaintedScreen> screens;
    std::vector<ConsoleEvent> current;
    for (const ConsoleEvent& event : events) {
        if (event.kind == Kind::Clear) {
            // A clear closes the screen before it and then opens the next group, so every screen
            // but the first begins with its clear. Each group is painted alone, without the colour
            // left by the one before.
            screens.emplace_back(current);
            current.clear();
        }
        current.push_back(event);
    }
    // No clear follows the last screen, so it is added here. Even an empty recording therefore
    // gives one screen.
    screens.emplace_back(current);
    return screens;
}

// The first `rows` rows of FIGlet's output, as FIGlet wrote them.
std::vector<std::string> figletRows(const char* file, std::size_t rows) {
    // A file that can't be opened gives no rows instead of an error here, which is why callers
    // must check the number of rows before indexing.
    std::ifstream in(std::string(QX_FIXTURES) + "/" + file);
    std::vector<std::string> lines;
    for (std::string line; lines.size() < rows && std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Opening, OperationsInOrder) {
    std::vector<std::string> operations;
    for (const ConsoleEvent& event : recordOpening()) {
        switch (event.kind) {
        case Kind::Colour: operations.push_back("colour " + std::to_string(event.value)); break;
        case Kind::Sleep: operations.push_back("sleep " + std::to_string(event.value)); break;
        case Kind::Clear: operations.push_back("clear"); break;
        case Kind::Cursor: operations.push_back(event.value ? "cursor on" : "cursor off"); break;
        // Text is left out so that the list shows order and timing alone. A kind not named here
        // becomes "other", which matches nothing in the expected list and fails the test.
        case Kind::Text: break;
        default: operations.push_back("other"); break;
        }
    }
    // The cursor is hidden while the show animates, and back for the name.
    const std::vector<std::string> expected = {
        "cursor off", "colour 13", "colour 10", "colour 12", "sleep 300", "clear", "sleep 300",
        "colour 10", "colour 13", "colour 12", "sleep 300", "clear", "sleep 300",
        "colour 13", "colour 10", "colour 12", "sleep 300", "clear", "sleep 300",
        "colour 10", "colour 13", "colour 12", "sleep 1000", "clear",
        "colour 7", "sleep 500", "sleep 300",
        "colour 15", "colour 14", "colour 15", "sleep 300", "cursor on",
    };
    EXPECT_EQ(operations, expected);
}

TEST(Opening, DelaysAddUpToThreeAndNineTenthsSeconds) {
    int total = 0;
    for (const ConsoleEvent& event : recordOpening())
        if (event.kind == Kind::Sleep) total += event.value;
    // Six delays of 300 before the long one make 1800, then 1000, 500 and twice 300 bring it to
    // 3900.
    EXPECT_EQ(total, 3900);
}

TEST(Opening, EachSleepFollowsAWholeFrame) {
    // A delay shows what was written before it: never half a row, and never
    // text that only the next delay would show. Before each delay comes a
    // clear, or text that ends its row.
    std::vector<ConsoleEvent> events = recordOpening();
    // Points into `events`, so that vector must stay alive and unchanged throughout the loop.
    const ConsoleEvent* before = nullptr;
    int sleeps = 0;
    for (const ConsoleEvent& event : events) {
        if (event.kind == Kind::Sleep) {
            ++sleeps;
            ASSERT_NE(before, nullptr) << "a delay before anything was drawn";
            // The test for empty text must come before back(), which has no last character to give
            // on an empty string.
            bool wholeRows = before->kind == Kind::Text && !before->text.empty() && before->text.back() == '\n';
            EXPECT_TRUE(before->kind == Kind::Clear || before->kind == Kind::Sleep || wholeRows)
                << "delay " << sleeps << " follows a part of a row";
        }
        // Colour and cursor events draw nothing, so they don't count as what a delay follows. This
        // also lets the show end with "cursor on" while `before` still points to the last delay.
        if (event.kind == Kind::Text || event.kind == Kind::Clear || event.kind == Kind::Sleep) before = &event;
    }
    EXPECT_EQ(sleeps, 10);
    EXPECT_EQ(events[1].kind, Kind::Colour) << "no clear before the first frame";
    EXPECT_NE(before, nullptr);
    EXPECT_EQ(before->kind, Kind::Sleep) << "text after the last delay would wait unseen for the name prompt";
}

TEST(Opening, TitleFramesSwapTheBannerColoursBesideARedFlower) {
    std::vector<PaintedScreen> screens = screensOf(recordOpening());
    // Must hold before the loop below indexes frames 0 to 3.
    ASSERT_EQ(screens.size(), 5u);

    std::vector<std::string> title = figletRows("the_qx.txt", 6);
    std::vector<std::string> word = figletRows("calculator.txt", 6);
    ASSERT_EQ(title.size(), 6u);
    ASSERT_EQ(word.size(), 6u);
    std::size_t titleLength = 0;
    // The banner is padded to its longest row, counting the 13 columns of margin, so the width
    // follows from the fixture instead of being fixed here.
    for (const std::string& row : title) titleLength = std::max(titleLength, 13 + row.size());

    for (int frame = 0; frame < 4; ++frame) {
        const PaintedScreen& screen = screens[frame];
        // Even frames pair a purple title with a green word, and odd frames swap the two.
        int titleColour = frame % 2 == 0 ? ink(Colour::fBRIGHT_PURPLE) : ink(Colour::fBRIGHT_GREEN);
        int wordColour = frame % 2 == 0 ? ink(Colour::fBRIGHT_GREEN) : ink(Colour::fBRIGHT_PURPLE);
        // Six title rows, six word rows with a blank one, eleven flower rows, and the empty line
        // after the last line break: 25 lines, with the flower on 13 to 23.
        ASSERT_EQ(screen.lines.size(), 6u + 7u + 11u + 1u) << "frame " << frame;
        for (std::size_t row = 0; row < 6; ++row) {
            std::string expected = (std::string(13, ' ') + title[row]);
            expected.resize(titleLength, ' ');
            EXPECT_EQ(screen.lines[row], expected) << "frame " << frame << " title row " << row;
            // The range takes in the margin and the padding, so spaces must carry the banner's
            // colour too.
            EXPECT_EQ(screen.colourOf(row, 0, expected.size() - 1), titleColour);

            std::string wordRow = std::string(11, ' ') + word[row];
            // Unlike the title, the word has a fixed width of 60 columns, margin included.
            wordRow.resize(60, ' ');
            EXPECT_EQ(screen.lines[6 + row], wordRow) << "frame " << frame << " word row " << row;
            EXPECT_EQ(screen.colourOf(6 + row, 0, 59), wordColour);
        }
        EXPECT_EQ(screen.lines[12], "");
        for (std::size_t row = 13; row < 24; ++row)
            EXPECT_EQ(screen.colourOf(row, 0, screen.lines[row].size() - 1), ink(Colour::fBRIGHT_RED));
    }
}

// Rows of a picture: each 45 to 47 long, none starting before the margin, at
// least one starting at it.
void expectPicture(const std::vector<std::string>& rows, std::size_t margin) {
    std::size_t leftmost = std::string::npos;
    for (const std::string& row : rows) {
        EXPECT_GE(row.size(), 45u) << row;
        EXPECT_LE(row.size(), 47u) << row;
        // A row of spaces alone gives npos, the largest value, and so leaves the minimum as it
        // was. Comparing the minimum with the margin settles both conditions at once: a row
        // starting further left would lower it, and with none at the margin it would be higher.
        leftmost = std::min(leftmost, row.find_first_not_of(' '));
    }
    EXPECT_EQ(leftmost, margin);
}

TEST(Opening, FlowerStandsOnItsGroundLine) {
    // Copied, not held by reference: the vector that screensOf returns is gone at the end of this
    // statement.
    const PaintedScreen frame = screensOf(recordOpening())[0];
    std::vector<std::string> flower(frame.lines.begin() + 13, frame.lines.begin() + 24);
    expectPicture(flower, 27);
    EXPECT_EQ(flower.back().find_first_not_of(' '), 27u);  // the ground line is the leftmost part
    // Written as `row + 1 < size` to leave out the ground line without subtracting from an
    // unsigned size.
    for (std::size_t row = 0; row + 1 < flower.size(); ++row)
        EXPECT_GT(flower[row].find_first_not_of(' '), 27u) << row;
}

TEST(Opening, CalculatorPictureAndHint) {
    const PaintedScreen last = screensOf(recordOpening())[4];
    // Fourteen picture rows, a blank line, the hint with a blank line after it, and the empty line
    // after the last break make 18.
    ASSERT_EQ(last.lines.size(), 14u + 1u + 2u + 1u);
    std::vector<std::string> picture(last.lines.begin(), last.lines.begin() + 14);
    expectPicture(picture, 23);
    for (std::size_t row = 0; row < 14; ++row) {
        EXPECT_EQ(last.colourOf(row, 0, picture[row].size() - 1), ink(Colour::fWHITE));
        // Column 45 is the 46th character, so a row of 47 ends in one space, and these rows can't
        // be as short as the 45 that expectPicture allows.
        EXPECT_EQ(picture[row].find_last_not_of(' '), 45u) << "body ends in column 45: " << picture[row];
    }
    EXPECT_NE(picture[2].find("0.| |"), std::string::npos);  // "0." at the right end of the display
    const char* keyRows[] = {"7 | 8 | 9 | | +", "4 | 5 | 6 | | -", "1 | 2 | 3 | | x", ". | 0 | = | | /"};
    // The keys stand on every second row: 5, 7, 9 and 11.
    for (int k = 0; k < 4; ++k) EXPECT_NE(picture[5 + 2 * k].find(keyRows[k]), std::string::npos) << k;
    EXPECT_EQ(last.lines[14], "");

    const std::string hint = "Please maximize the window for best effect right now.";
    EXPECT_EQ(last.lines[15], hint);
    // The first 43 characters run up to and including the space after "effect". "right now" then
    // fills columns 43 to 51 in yellow, and the full stop at 52 returns to bright white.
    EXPECT_EQ(last.colourOf(15, 0, 42), ink(Colour::fBRIGHT_WHITE));
    EXPECT_EQ(last.colourOf(15, 43, 51), ink(Colour::fYELLOW));
    EXPECT_EQ(last.colourOf(15, 52, 52), ink(Colour::fBRIGHT_WHITE));
    EXPECT_EQ(last.lines[16], "");
    // The colour left in force matters beyond this screen, as text written next without a colour
    // of its own would take it.
    EXPECT_EQ(last.colour, ink(Colour::fBRIGHT_WHITE));
}

}  // namespace

}  // namespace qx
