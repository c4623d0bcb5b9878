#pragma once
// The frame writer's way to a file descriptor, such as standard output.

#include "posix/descriptors.h"
#include "terminal/frame_writer.h"

namespace qx {

class DescriptorOutput : public Output {
public:
    explicit DescriptorOutput(int fd) : fd_(fd) {}
    int writeAll(std::string_view bytes) override { return posix::writeAll(fd_, bytes); }
    std::size_t columns() override {
        std::optional<WindowSize> window = posix::windowSize(fd_);
        return window ? window->columns : 0;
    }

private:
    int fd_;
};

}  // namespace qx
