#include "posix/key_reader.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

#include "posix/descriptors.h"
#include "posix/terminal_modes.h"
#include "posix/waiting.h"
#include "terminal/keys.h"

namespace qx::posix {
namespace {

// The most typed ahead that is read and not yet used: a screenful of
// typing. A key that is not whole by then (a string a terminal never ends)
// is taken as it is.
constexpr std::size_t kMostTypedAhead = 4096;

// The bytes of an escape sequence or of one character arrive together: a
// short wait tells whether more belong to it, and a lone Esc from a
// sequence. What may join a whole character (a mark after a letter) is
// taken only if it is already there: the key is drawn at once, and a mark
// typed later joins its letter in the line editor.
constexpr int kRestOfKeyMs = 100;

int waitForRestOfKey(std::string_view typed, const KeyScan& scan) {
    if (typed.empty()) return -1;  // nothing yet: as long as it takes
    return scan.wholeText ? 0 : kRestOfKeyMs;
}

}  // namespace

KeyReader::KeyReader(int keyboardFd, int windowFd)
    : keyboardFd_(keyboardFd), windowFd_(windowFd), keyboard_(isTerminal(keyboardFd)) {}

Waited KeyReader::readMore(int timeoutMs, std::size_t most) {
    std::size_t unused = typed_.size() - used_;
    if (unused >= kMostTypedAhead) return Waited::Ended;
    typed_.erase(0, used_);
    used_ = 0;
    for (;;) {
        Waited waited = waitFor(keyboardFd_, timeoutMs);
        if (waited != Waited::Input) return waited;
        char chunk[kMostTypedAhead];
        ssize_t got = read(keyboardFd_, chunk, std::min(most, kMostTypedAhead - unused));
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return Waited::Ended;  // the end, or an error such as EIO
        typed_.append(chunk, static_cast<std::size_t>(got));
        return Waited::Input;
    }
}

void KeyReader::use(std::size_t bytes) {
    used_ += bytes;
    if (used_ == typed_.size()) {
        typed_.clear();
        used_ = 0;
    }
}

Waited KeyReader::nextKey(std::string& key) {
    if (!keyboard_) return Waited::Ended;
    KeyMode keyMode;  // a run whose terminal edits its own lines, at a pause
    for (;;) {
        std::string_view typed = unread();
        KeyScan scan = scanKey(typed);
        if (!scan.complete) {
            // A byte at a time: what the run never asks for stays with the
            // terminal, for whoever reads it next (the shell, after the end).
            Waited more = readMore(waitForRestOfKey(typed, scan), 1);
            if (more == Waited::Input) continue;
            // Whoever waits draws again; what came of the key stays unused.
            if (more == Waited::Resized || more == Waited::Resumed) return more;
        }
        typed = unread();
        if (typed.empty()) return Waited::Ended;
        std::size_t length = scan.length > 0 ? scan.length : typed.size();
        key.assign(typed.substr(0, length));
        use(length);
        return Waited::Input;
    }
}

Waited KeyReader::nextBytes(std::string& bytes) {
    if (unread().empty()) {
        Waited waited = readMore(-1, kMostTypedAhead);
        if (waited != Waited::Input) return waited;
    }
    std::string_view typed = unread();
    std::size_t lineBreak = keyboard_ ? typed.find('\n') : std::string_view::npos;
    bytes.assign(typed.substr(0, lineBreak == std::string_view::npos ? typed.size() : lineBreak + 1));
    use(bytes.size());
    return Waited::Input;
}

Waited KeyReader::waitUntil(Clock::time_point deadline) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return waitFor(-1, static_cast<int>(std::max<decltype(left)>(left, 0)));
}

std::optional<WindowSize> KeyReader::windowSize() {
    if (!keyboard_) return std::nullopt;
    return posix::windowSize(windowFd_);
}

}  // namespace qx::posix
