#pragma once
// The one place that changes the terminal's modes. Every change is undone
// before the function that made it returns, and on SIGINT, SIGTERM or SIGHUP
// arriving while it is in effect.

namespace terminal {

bool isTerminal(int fd);

// Waits for one key press on standard input, read with echo and line mode off,
// and consumes every byte of it: the escape sequence of an arrow or function
// key, or all bytes of a UTF-8 character. Input typed before the call is kept.
// Does nothing when standard input is not a terminal.
void waitForKey();

}  // namespace terminal
