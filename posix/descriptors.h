#pragma once
// Plain facts and writes on file descriptors: whether one is a terminal,
// its window's size, and writing all of some bytes to one.

#include <optional>
#include <string_view>

#include "console/console.h"
#include "terminal/output_buffer.h"

namespace qx::posix {

bool isTerminal(int fd);

// Writes all of the bytes to `fd`, going on after an interrupted write;
// gives 0, or the errno value of the write that failed. Safe in a signal
// handler.
int writeAll(int fd, std::string_view bytes);

// The size of the terminal's window, when it says.
std::optional<WindowSize> windowSize(int fd);

}  // namespace qx::posix

namespace qx {

// The program's bytes to a file descriptor, such as standard output, and
// the size of the terminal's window there.
class DescriptorOutput : public Output {
public:
    explicit DescriptorOutput(int fd) : fd_(fd) {}
    int writeAll(std::string_view bytes) override { return posix::writeAll(fd_, bytes); }
    std::optional<WindowSize> windowSize() override { return posix::windowSize(fd_); }

private:
    int fd_;
};

}  // namespace qx
