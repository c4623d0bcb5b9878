#pragma once
// The keyboard of the Windows console, read as the console's input events:
// each key is spelled as a VT terminal sends it (see console_keys.h) and
// handed over whole, however many events it took, and a change of the
// window's size ends a wait as Resized.

#include <string>

#include "terminal/keyboard.h"
#include "windows/console_keys.h"

namespace qx {

// One of the console's input events, as much of it as the keyboard uses.
struct InputEvent {
    enum class Kind { Key, WindowSize, Other };
    Kind kind = Kind::Other;
    KeyEvent key;
};

// Where the events come from: the console, or a test's list of them.
class InputEvents {
public:
    virtual ~InputEvents() = default;
    // The next event, waiting at most `timeoutMs` for it (for ever when
    // negative): Input with the event, TimedOut, or Ended when the console
    // cannot be read.
    virtual Waited next(InputEvent& event, int timeoutMs) = 0;
    // Lets the time pass, leaving the events where they are.
    virtual void sleep(int milliseconds) = 0;
};

class ConsoleKeyboard : public Keyboard {
public:
    enum class Reading {
        NoConsole,  // standard input is a file or a pipe: no keys
        Pauses,     // the console reads the lines itself; only the pauses take keys
        EveryKey,   // every key is the run's: keys typed during a delay are kept here
    };

    ConsoleKeyboard(InputEvents& events, Reading reading) : events_(events), reading_(reading) {}

    bool hasKeys() const override { return reading_ != Reading::NoConsole; }
    Waited nextKey(std::string& key, Taking taking) override;
    Waited waitUntil(Clock::time_point deadline) override;

private:
    // Reads one event, waiting at most `timeoutMs`; a key's bytes go to
    // those typed ahead. Input for a key event, whatever its bytes.
    Waited readEvent(int timeoutMs);

    InputEvents& events_;
    Reading reading_;
    KeyTranslator translator_;
    std::string typed_;    // the bytes of keys typed and not yet taken
    bool resized_ = false;  // the size changed after the keys typed_ holds
};

}  // namespace qx
