#include "windows/console_keyboard.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "terminal/keys.h"

namespace qx {

namespace {

// The console hands over each key in events of its own, whole, and the
// events of one key together: the rest of a key is what has come already,
// never waited for.
constexpr int kWhatHasCome = 0;

// Whether to look for more of the key after the bytes typed so far, and
// how long to wait (for ever when negative); nothing when it is handed over
// as it is. As on a terminal, a mark that may join a character is taken
// with it only when the key is wanted whole: the line editor joins a mark
// typed later to its letter itself. Where the console reads the lines
// itself (`lookAhead` false), the events after a key are its own.
std::optional<int> waitForRestOfKey(std::string_view typed, const KeyScan& scan, Keyboard::Taking taking,
                                    bool lookAhead) {
    if (typed.empty()) return -1;
    if (scan.complete || !lookAhead) return std::nullopt;
    if (scan.wholeText && taking == Keyboard::Taking::AsItComes) return std::nullopt;
    return kWhatHasCome;
}

}  // namespace

Waited ConsoleKeyboard::readEvent(int timeoutMs) {
    InputEvent event;
    Waited waited = events_.next(event, timeoutMs);
    if (waited != Waited::Input) return waited;
    if (event.kind == InputEvent::Kind::WindowSize) return Waited::Resized;
    if (event.kind == InputEvent::Kind::Key) typed_ += translator_.bytesOf(event.key);
    return Waited::Input;
}

Waited ConsoleKeyboard::nextKey(std::string& key, Taking taking) {
    if (!hasKeys()) return Waited::Ended;
    if (typed_.empty() && resized_) {
        resized_ = false;
        return Waited::Resized;
    }
    // Keys typed before a change of size are taken before it is told.
    bool lookAhead = reading_ == Reading::EveryKey && !resized_;
    for (std::optional<int> wait; (wait = waitForRestOfKey(typed_, scanKey(typed_), taking, lookAhead));) {
        Waited more = readEvent(*wait);
        // An event read, a key or not (a key going up, Shift alone): look
        // again.
        if (more == Waited::Input) continue;
        // Whoever waits draws again.
        if (more == Waited::Resized && typed_.empty()) return more;
        resized_ = resized_ || more == Waited::Resized;
        break;  // nothing more has come, the size changed, or the console went away
    }
    if (typed_.empty()) return Waited::Ended;
    KeyScan scan = scanKey(typed_);
    std::size_t length = scan.length > 0 ? std::min(scan.length, typed_.size()) : typed_.size();
    key.assign(typed_, 0, length);
    typed_.erase(0, length);
    return Waited::Input;
}

Waited ConsoleKeyboard::waitUntil(Clock::time_point deadline) {
    if (resized_) {
        resized_ = false;
        return Waited::Resized;
    }
    for (;;) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        int leftMs = static_cast<int>(std::max<decltype(left)>(left, 0));
        // Where the console reads the lines itself, what is typed stays with
        // it for that read.
        if (reading_ != Reading::EveryKey) {
            events_.sleep(leftMs);
            return Waited::TimedOut;
        }
        // Every event is read as it comes, the keys kept: a wait on a
        // console with events still unread would end at once, again and
        // again.
        Waited waited = readEvent(leftMs);
        if (waited == Waited::Input) continue;
        if (waited == Waited::Ended) events_.sleep(leftMs);
        return waited == Waited::Resized ? waited : Waited::TimedOut;
    }
}

}  // namespace qx
