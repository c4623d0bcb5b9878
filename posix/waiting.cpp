#include "posix/waiting.h"

#include <cerrno>
#include <chrono>
#include <poll.h>

#include "posix/signals.h"
#include "posix/terminal_modes.h"

namespace qx::posix {
namespace {

std::function<void(Redraw)> redrawScreen;

using Clock = std::chrono::steady_clock;

// What is left of the wait, in milliseconds; negative for ever.
int timeLeft(int timeoutMs, Clock::time_point deadline) {
    if (timeoutMs < 0) return -1;
    auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return remaining.count() > 0 ? static_cast<int>(remaining.count()) : 0;
}

}  // namespace

void onRedraw(std::function<void(Redraw)> redraw) { redrawScreen = std::move(redraw); }

Waited waitFor(int fd, int timeoutMs, OnResize onResize) {
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        pollfd watched[2] = {{fd, POLLIN, 0}, {notesFd(), POLLIN, 0}};
        int ready = poll(watched, 2, timeLeft(timeoutMs, deadline));
        if (ready < 0 && errno != EINTR) return Waited::Input;  // let the read report it
        if (watched[1].fd >= 0 && watched[1].revents != 0) {
            Notes notes = takeNotes();
            if (notes.continued && takeTerminalAgain() && redrawScreen) redrawScreen(Redraw::AfterResume);
            if (notes.windowChanged && onResize == OnResize::EndWait) return Waited::Resized;
            if (notes.windowChanged && redrawScreen) redrawScreen(Redraw::AfterResize);
            continue;
        }
        if (ready > 0 && watched[0].revents != 0) return Waited::Input;
        if (ready == 0) return Waited::TimedOut;
    }
}

}  // namespace qx::posix
