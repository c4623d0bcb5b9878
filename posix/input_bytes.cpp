/*
 * Keeps the bytes read but not yet used in one string with an offset into it. readMore appends
 * what one read gives, and use only moves the offset, leaving the used bytes to be erased by the
 * next readMore.
 */
#include "posix/input_bytes.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

#include "posix/descriptors.h"
#include "posix/waiting.h"

namespace qx::posix {

InputBytes::InputBytes(int fd) : fd_(fd), terminal_(isTerminal(fd)) {}

Waited InputBytes::readMore(int timeoutMs, std::size_t most) {
    std::size_t unusedCount = bytes_.size() - used_;
    if (unusedCount >= kMostUnused) return Waited::Ended;
    // Views got from unused() before this call no longer hold, even if no bytes come.
    bytes_.erase(0, used_);
    used_ = 0;
    for (;;) {
        Waited waited = waitFor(fd_, timeoutMs);
        if (waited != Waited::Input) return waited;
        std::size_t room = std::min(most, kMostUnused - unusedCount);
        // Grown for read to write into, then cut to what came; a failed read leaves just the
        // unused bytes.
        bytes_.resize(unusedCount + room);
        ssize_t got = read(fd_, &bytes_[unusedCount], room);
        bytes_.resize(unusedCount + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return Waited::Ended;  // the end, or an error such as EIO
        return Waited::Input;
    }
}

// `count` must not exceed what unused() holds, or the offset would pass the end.
void InputBytes::use(std::size_t count) {
    used_ += count;
    if (used_ == bytes_.size()) {
        bytes_.clear();
        used_ = 0;
    }
}

Waited InputBytes::nextBytes(std::string& bytes) {
    if (unused().empty()) {
        Waited waited = readMore(-1, kMostUnused);
        if (waited != Waited::Input) return waited;
    }
    std::string_view typed = unused();
    std::size_t lineBreak = terminal_ ? typed.find('\n') : std::string_view::npos;
    bytes.assign(typed.substr(0, lineBreak == std::string_view::npos ? typed.size() : lineBreak + 1));
    use(bytes.size());
    return Waited::Input;
}

}  // namespace qx::posix
