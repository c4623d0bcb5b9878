/*
 * Wraps isatty, write and ioctl so that callers get plain values: a bool, an errno number or an
 * empty optional.
 */
#include "posix/descriptors.h"

#include <cerrno>
#include <sys/ioctl.h>
#include <unistd.h>

namespace qx::posix {

bool isTerminal(int fd) { return isatty(fd) == 1; }

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        // A write that takes nothing sets no errno; EIO stands in, and the loop cannot spin.
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

std::optional<WindowSize> windowSize(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return std::nullopt;
    return WindowSize{size.ws_col, size.ws_row};
}

}  // namespace qx::posix
