#include "tests/support/recording_console.h"

void RecordingConsole::takeText() {
    std::string text = text_.str();
    if (text.empty()) return;
    events_.push_back({ConsoleEvent::Kind::Text, std::move(text), 0});
    text_.str({});
}

void RecordingConsole::record(ConsoleEvent::Kind kind, std::int32_t value) {
    takeText();
    events_.push_back({kind, {}, value});
}

const std::vector<ConsoleEvent>& RecordingConsole::events() {
    takeText();
    return events_;
}

std::string RecordingConsole::transcript() {
    std::string result;
    for (const ConsoleEvent& event : events()) {
        switch (event.kind) {
        case ConsoleEvent::Kind::Text: result += event.text; break;
        case ConsoleEvent::Kind::OpenConsole: result += "[open]"; break;
        case ConsoleEvent::Kind::BlankStartScreen: result += "[blank]"; break;
        case ConsoleEvent::Kind::Colour: result += "[colour " + std::to_string(event.value) + "]"; break;
        case ConsoleEvent::Kind::Clear: result += "[clear]"; break;
        case ConsoleEvent::Kind::Pause: result += "[pause]"; break;
        case ConsoleEvent::Kind::Sleep: result += "[sleep " + std::to_string(event.value) + "]"; break;
        case ConsoleEvent::Kind::Cursor: result += event.value ? "[cursor on]" : "[cursor off]"; break;
        }
    }
    return result;
}
