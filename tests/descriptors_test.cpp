#include <csignal>
#include <string>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "posix/descriptors.h"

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

}  // namespace

}  // namespace qx
