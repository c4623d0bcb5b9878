#pragma once
// The signals of a run. Those that end the program put the terminal back
// first, then end it as they would have; those that stop it put the
// terminal back, then stop it. A continue, and a change of the window's
// size, leave a note that the flow takes when it next waits.

namespace qx::posix {

// Catches the signals; `windowChanges`: the window's changes of size are
// noted too (when the run draws a screen that fits the window). Signals the
// caller chose to ignore stay ignored.
void catchSignals(bool windowChanges);

// A descriptor that is readable while a note of a caught signal waits; -1
// when notes cannot be left.
int caughtSignalsFd();

// The signals noted since they were last taken.
struct CaughtSignals {
    bool continued = false;
    bool windowChanged = false;
};

// Takes every note that waits, however many came of each signal.
CaughtSignals takeCaughtSignals();

}  // namespace qx::posix
