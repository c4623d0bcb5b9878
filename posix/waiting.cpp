#include "posix/waiting.h"

#include <cerrno>
#include <chrono>
#include <poll.h>

#include "posix/signals.h"
#include "posix/terminal_modes.h"

namespace qx::posix {
namespace {

using Clock = std::chrono::steady_clock;

// What is left of the wait, in milliseconds rounded up, so that no wait
// ends early; negative for ever.
int timeLeft(int timeoutMs, Clock::time_point deadline) {
    if (timeoutMs < 0) return -1;
    auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return remaining.count() > 0 ? static_cast<int>(remaining.count()) : 0;
}

}  // namespace

Waited waitFor(int fd, int timeoutMs) {
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        pollfd watched[2] = {{fd, POLLIN, 0}, {caughtSignalsFd(), POLLIN, 0}};
        int ready = poll(watched, 2, timeLeft(timeoutMs, deadline));
        // A wait that cannot be made: the read reports why, and a delay ends.
        if (ready < 0 && errno != EINTR) return fd >= 0 ? Waited::Input : Waited::TimedOut;
        if (ready > 0 && watched[1].revents != 0) {
            CaughtSignals caught = takeCaughtSignals();
            bool resumed = caught.continued && takeTerminalAgain();
            if (caught.windowChanged) return Waited::Resized;
            if (resumed) return Waited::Resumed;
            continue;
        }
        if (ready > 0 && watched[0].revents != 0) return Waited::Input;
        if (ready == 0) return Waited::TimedOut;
    }
}

}  // namespace qx::posix
