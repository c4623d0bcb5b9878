#include "windows/console_keyboard.h"

#include <algorithm>
#include <chrono>

namespace qx {

namespace {

// What the console types for Ctrl-Z, as for every Ctrl with a letter.
constexpr std::string_view kCtrlZ = "\x1a";

}  // namespace

Waited ConsoleKeyboard::readEvent(int timeoutMs) {
    InputEvent event;
    Waited waited = events_.next(event, timeoutMs);
    if (waited != Waited::Input) return waited;
    if (event.kind == InputEvent::Kind::WindowSize) return Waited::Resized;
    if (event.kind != InputEvent::Kind::Key) return Waited::Input;
    std::string bytes = translator_.bytesOf(event.key);
    held_.push_back({event, bytes.size(), true});
    typed_ += bytes;
    return Waited::Input;
}

Waited ConsoleKeyboard::seeEvent() {
    if (seen_ == 0) seeing_ = translator_;
    std::vector<InputEvent> waiting = events_.waiting(seen_ + 1);
    if (waiting.size() <= seen_ || waiting[seen_].kind == InputEvent::Kind::WindowSize) return Waited::TimedOut;
    const InputEvent& event = waiting[seen_];
    std::string bytes = event.kind == InputEvent::Kind::Key ? seeing_.bytesOf(event.key) : std::string();
    held_.push_back({event, bytes.size(), false});
    ++seen_;
    typed_ += bytes;
    return Waited::Input;
}

void ConsoleKeyboard::unsee() {
    for (; seen_ > 0; --seen_) {
        typed_.erase(typed_.size() - held_.back().bytes);
        held_.pop_back();
    }
}

// The console hands over each key in events of its own, whole, and the
// events of one key together: the rest of a key is what has come already,
// looked at without reading it, never waited for.
Waited ConsoleKeyboard::more(RestOfKey wait, int firstByteMs) {
    if (wait != RestOfKey::FirstByte) return seeEvent();
    unsee();
    return readEvent(firstByteMs);
}

// The events whose bytes the key takes, and the events with no bytes
// after them (the key going up), go with it; those only seen are read now.
void ConsoleKeyboard::take(std::size_t count) {
    typed_.erase(0, count);
    std::size_t toRead = 0;
    while (!held_.empty() && held_.front().bytes <= count) {
        count -= held_.front().bytes;
        if (!held_.front().read) ++toRead;
        if (held_.front().read && keepingTaken_) taken_.push_back(held_.front().event);
        held_.pop_front();
    }
    if (!held_.empty()) held_.front().bytes -= count;  // a key's bytes cut within one event
    seen_ -= toRead;
    for (InputEvent event; toRead > 0 && events_.next(event, 0) == Waited::Input; --toRead) {
        if (event.kind == InputEvent::Kind::Key) translator_.bytesOf(event.key);
        if (keepingTaken_) taken_.push_back(event);
    }
}

Waited ConsoleKeyboard::nextKey(std::string& key, Taking taking) {
    if (!hasKeys()) return Waited::Ended;
    for (;;) {
        Waited waited = framer_.next(*this, taking, key);
        if (waited != Waited::Input) return waited;
        if (taking == Taking::WholeCharacter) {
            afterCtrlZ_ = false;
            return waited;
        }
        bool endsLines = afterCtrlZ_ && key == spellingOf(Key::Enter);
        afterCtrlZ_ = key == kCtrlZ;
        if (afterCtrlZ_) continue;
        if (endsLines) key = spellingOf(Key::CtrlZEnter);
        return waited;
    }
}

Waited ConsoleKeyboard::nextKeyBefore(std::string& key, Clock::time_point deadline) {
    if (!hasKeys()) return Waited::Ended;
    return framer_.nextBefore(*this, deadline, key);
}

Waited ConsoleKeyboard::waitUntil(Clock::time_point deadline) {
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
        unsee();
        Waited waited = readEvent(leftMs);
        if (waited == Waited::Input) continue;
        if (waited == Waited::Ended) events_.sleep(leftMs);
        return waited == Waited::Resized ? waited : Waited::TimedOut;
    }
}

void ConsoleKeyboard::forgetKeysTaken() {
    keepingTaken_ = false;
    taken_.clear();
}

void ConsoleKeyboard::giveBackUnread() {
    std::vector<InputEvent> unread;
    unread.swap(taken_);
    keepingTaken_ = false;
    for (const Held& held : held_)
        if (held.read) unread.push_back(held.event);
    held_.clear();
    seen_ = 0;
    typed_.clear();
    if (!unread.empty()) events_.giveBack(unread);
}

}  // namespace qx
