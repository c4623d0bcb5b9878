#pragma once
// A console that performs nothing and records every operation, in order with
// the text written to its stream, so the calculator runs in tests without a
// terminal or delays. It takes the text out of the stream as it records.

#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"

struct ConsoleEvent {
    enum class Kind { Text, OpenConsole, BlankStartScreen, Colour, Clear, Pause, Sleep, Cursor };
    Kind kind;
    std::string text;    // Text only
    std::int32_t value;  // the colour of Colour, the milliseconds of Sleep, 1 for a visible Cursor

    bool operator==(const ConsoleEvent& other) const {
        return kind == other.kind && text == other.text && value == other.value;
    }
};

class RecordingConsole : public Console {
public:
    explicit RecordingConsole(std::ostringstream& out) : text_(*out.rdbuf()) {}
    // For a stream that writes into `text`, a buffer of the test's own.
    explicit RecordingConsole(std::stringbuf& text) : text_(text) {}

    void openConsole() override { record(ConsoleEvent::Kind::OpenConsole); }
    void blankStartScreen() override { record(ConsoleEvent::Kind::BlankStartScreen); }
    void setTextColour(Colour foreground) override { record(ConsoleEvent::Kind::Colour, foreground); }
    void clearScreen() override { record(ConsoleEvent::Kind::Clear); }
    void pauseForKey() override { record(ConsoleEvent::Kind::Pause); }
    void sleepMs(unsigned milliseconds) override {
        record(ConsoleEvent::Kind::Sleep, static_cast<std::int32_t>(milliseconds));
    }
    void setCursorVisible(bool visible) override { record(ConsoleEvent::Kind::Cursor, visible ? 1 : 0); }

    // Everything so far, text written since the last operation included.
    const std::vector<ConsoleEvent>& events();

    // The events as one readable string: text as written, operations in
    // brackets, e.g. "Hello, [colour 10]Bob[colour 15]!\n[pause]".
    std::string transcript();

private:
    void takeText();
    void record(ConsoleEvent::Kind kind, std::int32_t value = 0);

    std::stringbuf& text_;
    std::vector<ConsoleEvent> events_;
};
