#pragma once
// The keyboard of the Windows console, read as the console's input events:
// each key is spelled as a VT terminal sends it (see console_keys.h) and
// handed over whole, however many events it took, and a change of the
// window's size ends a wait as Resized. The events of a key not taken stay
// with the console, or are given back to it at the end, for the program
// that reads it next.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "terminal/keyboard.h"
#include "terminal/keys.h"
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
    // Reads the next event, waiting at most `timeoutMs` for it (for ever
    // when negative): Input with the event, TimedOut, or Ended when the
    // console cannot be read.
    virtual Waited next(InputEvent& event, int timeoutMs) = 0;
    // The first `count` events waiting to be read, or as many as wait; they
    // stay where they are.
    virtual std::vector<InputEvent> waiting(std::size_t count) = 0;
    // Puts key events read back before those still waiting, as if never read.
    virtual void giveBack(const std::vector<InputEvent>& events) = 0;
    // Lets the time pass, leaving the events where they are.
    virtual void sleep(int milliseconds) = 0;
};

class ConsoleKeyboard : public Keyboard, private KeySource {
public:
    enum class Reading {
        NoConsole,  // standard input is a file or a pipe: no keys
        Pauses,     // the console reads the lines itself; only the pauses take keys
        EveryKey,   // every key is the run's: keys typed during a delay are kept here
    };

    ConsoleKeyboard(InputEvents& events, Reading reading) : events_(events), reading_(reading) {}

    bool hasKeys() const override { return reading_ != Reading::NoConsole; }
    // At a Windows prompt Ctrl-Z is not a key of its own while a line is
    // typed: with Enter after it, it ends the input on an empty line (the
    // key CtrlZEnter); before any other key, it is dropped. At a pause it
    // is a key.
    Waited nextKey(std::string& key, Taking taking) override;
    Waited waitUntil(Clock::time_point deadline) override;
    Waited nextKeyBefore(std::string& key, Clock::time_point deadline) override;

    // Gives the console back the key events read and not taken, before
    // the console goes back to whoever reads it next; with them, first,
    // those of the keys taken while they were kept.
    void giveBackUnread();
    // Keeps the events of the keys taken from now on, for giveBackUnread:
    // keys read only to find an answer that may never come are, if it
    // does not, still the console's next reader's.
    void keepKeysTaken() { keepingTaken_ = true; }
    // The keys taken were the run's after all: nothing kept is given back.
    void forgetKeysTaken();

private:
    // An event read or seen, and how many of typed_'s bytes it gave.
    struct Held {
        InputEvent event;
        std::size_t bytes;
        bool read;  // false: only seen, still waiting in the console
    };

    std::string_view typed() const override { return typed_; }
    Waited more(RestOfKey wait, int firstByteMs) override;
    void take(std::size_t count) override;

    // Reads one event, waiting at most `timeoutMs`; a key's bytes go to
    // those typed. Input for a key event, whatever its bytes.
    Waited readEvent(int timeoutMs);
    // Looks at the next event still waiting, reading nothing: Input when
    // there was one before any change of size, else TimedOut.
    Waited seeEvent();
    // Forgets the events only seen, to read them.
    void unsee();

    InputEvents& events_;
    Reading reading_;
    KeyFramer framer_;
    KeyTranslator translator_;  // as of the last event read
    KeyTranslator seeing_;      // as of the last event seen
    std::deque<Held> held_;     // the events typed_ came from: those read, then those seen
    std::size_t seen_ = 0;      // how many of held_, at its end, are only seen
    std::string typed_;         // the bytes of keys typed and not yet taken
    bool afterCtrlZ_ = false;   // Ctrl-Z was the last key of a line being typed
    bool keepingTaken_ = false;
    std::vector<InputEvent> taken_;  // the events of the keys taken while kept
};

}  // namespace qx
