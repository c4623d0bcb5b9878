/*
 * Keeps console operations as events in one list, in call order, and turns that list into text for
 * tests to compare. Waits also consume a scripted queue of window changes, which updates the
 * window the recording reports. Flushes add no event and only count down to the failure.
 */
#include "recording_console.h"

namespace qx {

void RecordingConsole::write(std::string_view text) {
    if (text.empty()) return;
    // Joins neighbouring texts, so "ab" then "c" is one event "abc" however the caller split its
    // writes.
    if (!events_.empty() && events_.back().kind == ConsoleEvent::Kind::Text)
        events_.back().text.append(text);
    else
        events_.push_back({ConsoleEvent::Kind::Text, std::string(text), 0});
}

void RecordingConsole::record(ConsoleEvent::Kind kind, std::int32_t value) { events_.push_back({kind, {}, value}); }

bool RecordingConsole::flush() {
    // Starting from 1, the first flush succeeds and the second fails for good; a negative count
    // matches neither branch.
    if (flushesLeft_ == 0)
        failed_ = true;
    else if (flushesLeft_ > 0)
        --flushesLeft_;
    return !failed_;
}

bool RecordingConsole::waitForKeyOrResize() {
    record(ConsoleEvent::Kind::WaitForWindow);
    if (windowChanges.empty()) return true;
    std::optional<WindowSize> change = windowChanges.front();
    windowChanges.pop_front();
    // An empty entry is a key press, so the window keeps its size.
    if (!change) return true;
    window = change;
    return false;
}

std::string RecordingConsole::transcript() const {
    std::string result;
    for (const ConsoleEvent& event : events_) {
        switch (event.kind) {
        case ConsoleEvent::Kind::Text: result += event.text; break;
        case ConsoleEvent::Kind::BlankStartScreen: result += "[blank]"; break;
        case ConsoleEvent::Kind::Colour: result += "[colour " + std::to_string(event.value) + "]"; break;
        case ConsoleEvent::Kind::Clear: result += "[clear]"; break;
        case ConsoleEvent::Kind::Pause: result += "[pause]"; break;
        case ConsoleEvent::Kind::Sleep: result += "[sleep " + std::to_string(event.value) + "]"; break;
        case ConsoleEvent::Kind::Cursor: result += event.value ? "[cursor on]" : "[cursor off]"; break;
        case ConsoleEvent::Kind::WaitForWindow: result += "[wait]"; break;
        }
    }
    return result;
}

}  // namespace qx
