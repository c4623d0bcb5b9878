#pragma once
// The one place that changes the user's terminal: its modes, the alternate
// screen, the colour and the cursor. `restore` puts back everything changed,
// at the end of the run and on every signal that ends or stops the program;
// after a stop, the terminal is taken back and the screen drawn again.

#include <cstddef>

namespace terminal {

bool isTerminal(int fd);

// Writes all of the text to `fd`, going on after an interrupted write; stops
// at a failed one, which the caller's next write through its stream reports.
// Safe in a signal handler.
void writeAll(int fd, const char* text, std::size_t size);

// The width of the terminal in columns; 80 when it does not say.
unsigned columns(int fd);

// Takes over the terminal for the run: remembers the modes of `inputFd` (when a
// terminal), catches the signals, and when `screenFd` >= 0 switches that
// terminal to its alternate screen. `resetColour`: the run sends colours, so
// the restore resets them.
void begin(int inputFd, int screenFd, bool resetColour);

// Puts back all that `begin` and the run changed. Safe in a signal handler.
void restore();

// Called, in the program's own flow, after the program was stopped and
// continued and the terminal taken back: draws the screen again.
void onResume(void (*redraw)(void* context), void* context);

// While one of these lives, the terminal hands over each key as it is typed,
// without echo; the modes come back when it goes, and after a stop.
class KeyMode {
public:
    KeyMode();
    ~KeyMode();
    KeyMode(const KeyMode&) = delete;
    KeyMode& operator=(const KeyMode&) = delete;
};

// Waits until `fd` has something to read (with `fd` < 0, only the time), at
// most `timeoutMs` (for ever when negative). A stop and continue on the way
// takes the terminal back and redraws, then the wait goes on. False when the
// time ran out.
bool waitForInput(int fd, int timeoutMs);

}  // namespace terminal
