#include <csignal>
#include <optional>
#include <string>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "posix/descriptors.h"
#include "pseudo_terminal.h"

namespace qx {

namespace {

// Whether a pipe has no room left: its writer waits, mid-write.
bool full(int writeEnd) {
    pollfd room{writeEnd, POLLOUT, 0};
    return poll(&room, 1, 0) == 0;
}

// A write may come back having written only part of what it was given (a
// terminal or a pipe with less room than that, and a signal while it
// waits): the rest is written after it, every byte in order. Here the part
// is a full pipe's worth, cut off by a signal; the writer is a child, so
// that the signal's handler is its own.
TEST(Descriptors, AWriteCutShortIsTakenUpWhereItStopped) {
    std::string bytes(1 << 20, '\0');  // more than any pipe holds
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    pid_t child = fork();
    if (child == 0) {
        struct sigaction interrupt {};
        interrupt.sa_handler = [](int) {};
        sigemptyset(&interrupt.sa_mask);
        sigaction(SIGUSR1, &interrupt, nullptr);  // no SA_RESTART: the write comes back
        close(ends[0]);
        int error = posix::writeAll(ends[1], bytes);
        close(ends[1]);
        _exit(error == 0 ? 0 : 3);
    }
    ASSERT_GT(child, 0);
    // Nothing is read until the pipe is full, so the child waits in its
    // first write, part of it written; then the signal ends that write.
    for (int tries = 0; tries < 10000 && !full(ends[1]); ++tries) usleep(1000);
    ASSERT_TRUE(full(ends[1])) << "the pipe never filled";
    kill(child, SIGUSR1);
    close(ends[1]);
    std::string arrived;
    char chunk[65536];
    for (ssize_t got; (got = read(ends[0], chunk, sizeof chunk)) > 0;) arrived.append(chunk, static_cast<std::size_t>(got));
    close(ends[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "3: the write reported an error: " << status;
    EXPECT_EQ(arrived.size(), bytes.size());
    EXPECT_TRUE(arrived == bytes) << "the bytes that arrived are not those written, in order";
}

// A terminal that does not know its size says 0 for it, in either or both:
// then the window is not known, rather than a window of no rows or columns.
TEST(Descriptors, AWindowHasASizeOnlyWhenTheTerminalGivesBoth) {
    const struct {
        unsigned short columns, rows;
        std::optional<WindowSize> size;
    } cases[] = {
        {80, 24, WindowSize{80, 24}}, {0, 0, std::nullopt}, {80, 0, std::nullopt}, {0, 24, std::nullopt},
    };
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    for (const auto& c : cases) {
        winsize set{};
        set.ws_col = c.columns;
        set.ws_row = c.rows;
        ASSERT_EQ(ioctl(terminal.fd(), TIOCSWINSZ, &set), 0);
        std::optional<WindowSize> size = posix::windowSize(terminal.fd());
        std::string told = std::to_string(c.columns) + " x " + std::to_string(c.rows);
        ASSERT_EQ(size.has_value(), c.size.has_value()) << told;
        if (size) {
            EXPECT_EQ(size->columns, c.size->columns) << told;
            EXPECT_EQ(size->rows, c.size->rows) << told;
        }
    }
}

}  // namespace

}  // namespace qx
