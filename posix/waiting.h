#pragma once
// Every wait of the run (for a key, for the rest of one, for a delay) goes
// through here. A wait ends when what it waits for comes, and also when the
// window changed its size or the run was continued after a stop, so that
// whoever waited can draw the screen again.

#include "terminal/keyboard.h"

namespace qx::posix {

// Waits until `fd` has something to read (with `fd` < 0, only the time), at
// most `timeoutMs` (for ever when negative). After a continue the terminal
// is taken again before the wait ends with Resumed; when the program now
// runs in the background it is not, and the wait goes on. Gives Input,
// TimedOut, Resized or Resumed.
Waited waitFor(int fd, int timeoutMs);

}  // namespace qx::posix
