#pragma once
// The one place that changes the user's terminal modes and catches the
// signals. `restore` puts back everything the run changed (the modes, the
// alternate screen, the colour, the cursor) at the end of the run and on
// every signal that ends or stops the program; after a stop, the terminal
// is taken back and the screen drawn again.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "console/console.h"

namespace qx::posix {

bool isTerminal(int fd);

// Writes all of the bytes to `fd`, going on after an interrupted write;
// gives 0, or the errno value of the write that failed. Safe in a signal
// handler.
int writeAll(int fd, std::string_view bytes);

// The size of the terminal's window, when it says.
std::optional<WindowSize> windowSize(int fd);
// The width of the terminal in columns; 80 when it does not say.
unsigned columns(int fd);

// Takes over the terminal for the run: remembers the modes of `inputFd`
// (when a terminal) and catches the signals. `screenFd` >= 0: the run
// shows its screens in that terminal's alternate screen, which the caller
// enters next, and `restore` leaves. `resetColour`: the run sends colours,
// so the restore resets them.
void begin(int inputFd, int screenFd, bool resetColour);

// Puts back all that `begin` and the run changed. Safe in a signal handler.
void restore();

// Draws the screen again, in the program's own flow: after the program was
// stopped and continued, and the modes were taken back (the alternate
// screen is to be entered again), or after the window changed its size.
enum class Redraw { AfterResume, AfterResize };
void onRedraw(std::function<void(Redraw)> redraw);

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
// takes the terminal back and redraws, and a change of the window's size
// redraws, then the wait goes on; with `reportResize` a change of size ends
// the wait instead.
enum class Waited { Input, TimedOut, Resized };
Waited waitFor(int fd, int timeoutMs, bool reportResize = false);

}  // namespace qx::posix
