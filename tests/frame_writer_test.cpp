#include <cerrno>
#include <fcntl.h>
#include <ostream>
#include <poll.h>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "terminal/frame_writer.h"
#include "terminal/screen_memory.h"

namespace {

// What a pipe holds now, without waiting.
std::string drain(int fd) {
    std::string got;
    pollfd ready{fd, POLLIN, 0};
    char chunk[65536];
    while (poll(&ready, 1, 0) > 0) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0) break;
        got.append(chunk, static_cast<std::size_t>(n));
    }
    return got;
}

class FrameWriterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(pipe(ends_), 0); }
    void TearDown() override {
        close(ends_[0]);
        close(ends_[1]);
    }
    int ends_[2];
};

TEST_F(FrameWriterTest, HoldsAFrameUntilTheFlushThenWritesItWhole) {
    FrameWriter frames(ends_[1]);
    std::ostream out(&frames);
    std::string row(100, '#');
    for (int i = 0; i < 500; ++i) out << row << '\n';  // larger than the first buffer
    EXPECT_EQ(drain(ends_[0]), "");
    out.flush();
    EXPECT_EQ(drain(ends_[0]).size(), 500u * 101u);
    out << "next";
    out.flush();
    EXPECT_EQ(drain(ends_[0]), "next");
}

TEST_F(FrameWriterTest, TheScreenHoldsWhatFollowsItsStart) {
    ScreenMemory screen;
    FrameWriter frames(ends_[1], &screen);
    std::ostream out(&frames);
    out << "old screen";
    frames.startScreen("[set up]");
    out << "new ";
    out.flush();
    out << "screen";
    out.flush();
    EXPECT_EQ(screen.redraw(), "[set up]new screen");
    EXPECT_EQ(drain(ends_[0]), "old screennew screen");
}

TEST(FrameWriter, TheFirstFailedWriteIsKeptAndTheStreamGoesBad) {
    int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    FrameWriter frames(full);
    std::ostream out(&frames);
    out << "frame";
    EXPECT_FALSE(out.flush());
    EXPECT_EQ(frames.error(), ENOSPC);
    out.clear();
    out << "more";
    EXPECT_FALSE(out.flush()) << "a write after the failure";
    close(full);
}

TEST(ScreenMemory, KeepsTheNewestLinesWhenAScreenGrowsWithoutAClear) {
    ScreenMemory screen;
    screen.startScreen("[scene]", "");
    for (int line = 0; line < 100000; ++line) screen.append("That is not a number. " + std::to_string(line) + "\n");
    std::string held = screen.redraw();
    EXPECT_LE(held.size(), 1u << 16);
    EXPECT_EQ(held.substr(0, 7), "[scene]");
    EXPECT_EQ(held.substr(7, 4), "That") << "the oldest kept line is whole";
    EXPECT_EQ(held.substr(held.size() - 6), "99999\n");
}

}  // namespace
