#pragma once
// The user's side of a terminal, as the line reader and the console wait on
// it: the keys typed, the time a show gives, and the window's size. Every
// wait says what ended it; whoever waited draws the screen again after a
// resize or a resume, and nothing is called back from inside a wait.

#include <chrono>
#include <optional>
#include <string>

#include "console/console.h"

namespace qx {

// What ended a wait.
enum class Waited {
    Input,     // a key, or bytes, came
    TimedOut,  // the time given is up
    Resized,   // the window changed its size: the screen is to be drawn again
    Resumed,   // the run was stopped and continued, and took the terminal again: likewise
    Ended,     // the input ended, or there is no keyboard to wait for
};

class Keyboard {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~Keyboard() = default;

    // The next whole key press, in `key` (Input): one byte, an escape
    // sequence, or the characters of one grapheme, whatever the terminal
    // sends for it.
    virtual Waited nextKey(std::string& key) = 0;
    // Bytes as they come, for input that is not read key by key (a pipe, a
    // file, a terminal that edits its own lines): a line with its line
    // break, or a piece of one, in `bytes` (Input).
    virtual Waited nextBytes(std::string& bytes) = 0;
    // Waits until `deadline`, keys typed meanwhile left for later reads.
    virtual Waited waitUntil(Clock::time_point deadline) = 0;
    // The window's size, when the user answers at a terminal that says.
    virtual std::optional<WindowSize> windowSize() = 0;
};

}  // namespace qx
