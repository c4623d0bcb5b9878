#pragma once
// Every wait of the run (for a key, for the rest of one, for a delay) goes
// through here, so that a continue after a stop, or a change of the
// window's size, draws the screen again whatever the run is waiting for.

#include <functional>

namespace qx::posix {

// Draws the screen again, in the program's own flow: after the program was
// stopped and continued and took the terminal again (the alternate screen
// is to be entered again), or after the window changed its size.
enum class Redraw { AfterResume, AfterResize };
void onRedraw(std::function<void(Redraw)> redraw);

// What a change of the window's size does to a wait: draws the screen
// again and waits on, or ends the wait.
enum class OnResize { Redraw, EndWait };

// Waits until `fd` has something to read (with `fd` < 0, only the time), at
// most `timeoutMs` (for ever when negative). A continue on the way takes
// the terminal again and redraws, then the wait goes on.
enum class Waited { Input, TimedOut, Resized };
Waited waitFor(int fd, int timeoutMs, OnResize onResize = OnResize::Redraw);

}  // namespace qx::posix
