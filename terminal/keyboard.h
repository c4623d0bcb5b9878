#pragma once
// What the user types, as the console and the line reader wait for it.
// Every wait says what ended it; whoever waited draws the screen again
// after a resize or a resume, and nothing is called back from inside a
// wait.

#include <algorithm>
#include <chrono>
#include <string>

namespace qx {

// What ended a wait.
enum class Waited {
    Input,     // a key, or bytes, came
    TimedOut,  // the time given is up
    Resized,   // the window changed its size: the screen is to be drawn again
    Resumed,   // the run was stopped and continued, and took the terminal again: likewise
    Ended,     // the input ended, or there is no keyboard to wait for
};

// Milliseconds from now to `deadline`, rounded up; none when it has passed.
inline int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    return static_cast<int>(std::max<decltype(left)>(left, 0));
}

// The keys of a terminal or a console, each whole, and the time between
// them. Keys typed while nobody waits for one are kept, in order, for the
// wait that wants them.
class Keyboard {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~Keyboard() = default;

    // Whether there are keys to wait for: false when the input is a pipe or
    // a file.
    virtual bool hasKeys() const = 0;
    // How much of a character typed with its marks a key takes.
    enum class Taking {
        WholeCharacter,  // whatever of it has come: nothing of it is left for the next read
        AsItComes,       // a letter of one byte at once, a mark after it the next key
    };
    // The next whole key press, in `key` (Input): one byte, an escape
    // sequence, or the characters of one grapheme, whatever the terminal
    // sends for it. Ended at once when there are no keys.
    virtual Waited nextKey(std::string& key, Taking taking) = 0;
    // Waits until `deadline`.
    virtual Waited waitUntil(Clock::time_point deadline) = 0;
    // The next whole key press as `nextKey` gives it (taken whole), or
    // TimedOut when none has begun by `deadline`: how the terminal's
    // answers to requests are read. A keyboard that cannot wait so gives
    // none.
    virtual Waited nextKeyBefore(std::string& key, Clock::time_point deadline) {
        (void)key;
        (void)deadline;
        return Waited::TimedOut;
    }
};

// Input read as bytes, as it comes: a pipe, a file, or a terminal that
// edits its own lines.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Some bytes, in `bytes` (Input): from a terminal, one line with its
    // line break, or a line's first part when it is longer than what is
    // kept typed ahead; from a pipe or a file, whatever one read gives.
    virtual Waited nextBytes(std::string& bytes) = 0;
};

}  // namespace qx
