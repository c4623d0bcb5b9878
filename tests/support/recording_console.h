#pragma once
// A console that performs nothing and records every operation in order with
// the text, so the session and the screens run in tests without a terminal
// or delays. It can be told to fail from a given flush on, as a terminal
// that went away or a full disk does.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"

namespace qx {

struct ConsoleEvent {
    enum class Kind { Text, BlankStartScreen, Colour, Clear, Pause, Sleep, Cursor, WaitForWindow };
    Kind kind;
    std::string text;    // Text only
    std::int32_t value;  // the colour of Colour, the milliseconds of Sleep, 1 for a visible Cursor

    bool operator==(const ConsoleEvent& other) const {
        return kind == other.kind && text == other.text && value == other.value;
    }
};

class RecordingConsole : public Console {
public:
    static constexpr int kNeverFails = -1;
    // `flushesBeforeFailing`: how many flushes succeed; from then on every one fails.
    explicit RecordingConsole(int flushesBeforeFailing = kNeverFails) : flushesLeft_(flushesBeforeFailing) {}

    void write(std::string_view text) override;
    void blankStartScreen() override { record(ConsoleEvent::Kind::BlankStartScreen); }
    void setTextColour(Colour foreground) override {
        record(ConsoleEvent::Kind::Colour, static_cast<std::int32_t>(attributeOf(foreground)));
    }
    void clearScreen() override { record(ConsoleEvent::Kind::Clear); }
    void sleepMs(unsigned milliseconds) override {
        record(ConsoleEvent::Kind::Sleep, static_cast<std::int32_t>(milliseconds));
    }
    void setCursorVisible(bool visible) override { record(ConsoleEvent::Kind::Cursor, visible ? 1 : 0); }
    bool flush() override;
    std::optional<WindowSize> windowSize() override { return window; }
    bool waitForKeyOrResize() override;

    // The window the recording pretends to show in; none, as when piped,
    // unless a test gives one.
    std::optional<WindowSize> window;
    // What each wait for a key or a change of size meets, in order: the size
    // the window takes, or nothing for a key. When none are left, a key.
    std::deque<std::optional<WindowSize>> windowChanges;

    const std::vector<ConsoleEvent>& events() const { return events_; }
    bool failed() const { return failed_; }

    // The events as one readable string: text as written, operations in
    // brackets, e.g. "Hello, [colour 10]Bob[colour 15]!\n[pause]".
    std::string transcript() const;

protected:
    void waitForKey() override { record(ConsoleEvent::Kind::Pause); }

private:
    void record(ConsoleEvent::Kind kind, std::int32_t value = 0);

    std::vector<ConsoleEvent> events_;
    int flushesLeft_;
    bool failed_ = false;
};

}  // namespace qx
