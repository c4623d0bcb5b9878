#pragma once
// The program's bytes to a file descriptor, such as standard output, and
// the size of the terminal's window there.

#include "posix/descriptors.h"
#include "terminal/output.h"

namespace qx {

class DescriptorOutput : public Output {
public:
    explicit DescriptorOutput(int fd) : fd_(fd) {}
    int writeAll(std::string_view bytes) override { return posix::writeAll(fd_, bytes); }
    std::optional<WindowSize> windowSize() override { return posix::windowSize(fd_); }

private:
    int fd_;
};

}  // namespace qx
