/*
 * Checks when buffered screen text reaches the output and what is kept of it for drawing the
 * screen again. Appended text waits for a flush, while writeNow goes out at once; startScreen
 * marks where the remembered screen begins. Tests of a redraw empty the captured writes first, so
 * that only the redraw is compared. The last two tests use the screen's memory directly, without a
 * writer.
 */
#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "captured_output.h"
#include "terminal/frame_writer.h"
#include "terminal/screen_memory.h"

namespace qx {

namespace {

TEST(FrameWriter, HoldsAFrameUntilTheFlushThenWritesItWhole) {
    CapturedOutput output;
    FrameWriter frames(output, false);
    std::string row(100, '#');
    // 500 rows of 101 bytes are 50500 bytes, which still have to leave in a single write.
    for (int i = 0; i < 500; ++i) frames.append(row + "\n");  // larger than the first room
    EXPECT_TRUE(output.writes.empty());
    EXPECT_TRUE(frames.flush());
    ASSERT_EQ(output.writes.size(), 1u);
    EXPECT_EQ(output.writes[0].size(), 500u * 101u);
    frames.append("next");
    frames.flush();
    frames.flush();  // nothing buffered: nothing written
    EXPECT_EQ(output.writes.size(), 2u);
    EXPECT_EQ(output.writes[1], "next");
}

TEST(FrameWriter, RemembersTheScreenSinceItsStartForARedraw) {
    CapturedOutput output;
    FrameWriter frames(output, true);
    frames.append("old screen");
    frames.startScreen("[set up]");
    frames.append("new ");
    frames.flush();
    frames.append("screen");
    frames.flush();
    frames.writeNow("[mode]");  // not part of what the screen shows
    // Drops the writes so far, "old screen" among them if it went out, so the next check sees the
    // redraw alone.
    output.writes.clear();
    frames.redraw();
    EXPECT_EQ(output.all(), "[set up]new screen");
}

TEST(FrameWriter, TheEditedLineIsRedrawnAsLastDrawnAndStaysWhenEntered) {
    CapturedOutput output;
    FrameWriter frames(output, true);
    frames.startScreen("");
    frames.append("What is your name? ");
    frames.flush();
    EXPECT_EQ(frames.cursorColumn(), 19u);
    frames.writeNow("B");
    frames.writeNow("o");
    // Text sent by writeNow is not remembered, so the line as it now stands is handed over
    // separately; without this the redraw would end after the prompt.
    frames.rememberEditedLine("Bo");
    EXPECT_EQ(output.all(), "What is your name? Bo") << "the drawing goes out at once";
    output.writes.clear();
    frames.redraw();
    EXPECT_EQ(output.all(), "What is your name? Bo");
    frames.editedLineDone();
    frames.append("\n");
    frames.flush();
    frames.startScreen("[clear]");
    frames.flush();
    output.writes.clear();
    frames.redraw();
    EXPECT_EQ(output.all(), "[clear]") << "a new screen has no line being edited";
}

TEST(FrameWriter, TheFirstFailedWriteIsKeptAndNothingMoreIsWritten) {
    CapturedOutput output;
    FrameWriter frames(output, true);
    output.failWith = ENOSPC;
    frames.append("frame");
    EXPECT_FALSE(frames.flush());
    EXPECT_EQ(frames.error(), ENOSPC);
    // The output would accept writes again from here, so the refusals below come from the writer
    // holding on to its first error.
    output.failWith = 0;
    frames.append("more");
    EXPECT_FALSE(frames.flush()) << "a flush after the failure";
    EXPECT_FALSE(frames.writeNow("[mode]"));
    EXPECT_TRUE(output.writes.empty());
}

TEST(ScreenMemory, KeepsTheNewestLinesWhenAScreenGrowsWithoutAClear) {
    ScreenMemory screen;
    screen.startScreen("[scene]", "");
    // About 2.8 million bytes in all, against a limit of 65536. The last lines take 28 bytes each,
    // so somewhat over 2300 of them can be kept.
    for (int line = 0; line < 100000; ++line) screen.append("That is not a number. " + std::to_string(line) + "\n");
    std::string held = screen.redraw();
    EXPECT_LE(held.size(), 1u << 16);
    EXPECT_EQ(held.substr(0, 7), "[scene]");
    // The 7 bytes of "[scene]" stay in front; a cut in the middle of a line would show here as
    // something other than "That".
    EXPECT_EQ(held.substr(7, 4), "That") << "the oldest kept line is whole";
    EXPECT_EQ(held.substr(held.size() - 6), "99999\n");
}

TEST(ScreenMemory, TheCursorColumnCountsWhatIsShownNotTheEscapes) {
    // The third case counts only "Enter: " after the last line break, 7 columns, though the colour
    // sequence before it adds 8 bytes.
    const struct {
        std::string held;
        std::size_t column;
    } cases[] = {
        {"", 0},
        {"menu\n", 0},
        {"\x1b[97;40mHello\n\x1b[92;40mEnter: ", 7},
        {"\xe4\xb8\xad\xe6\x96\x87 ", 5},  // two wide characters and a blank
    };
    for (const auto& c : cases) {
        ScreenMemory screen;
        screen.startScreen("\x1b[H\x1b[2J", c.held);
        EXPECT_EQ(screen.cursorColumn(), c.column) << c.held;
    }
}

}  // namespace

}  // namespace qx
