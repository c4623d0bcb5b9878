#pragma once
// The one place that changes the user's terminal and puts it back: its
// modes, the alternate screen the run shows in, and the wrapping at the
// right margin, off while the run lays out the rows itself. The console
// sets colours and hides the cursor in what it writes; this puts those
// back too.
// All of it is put back at the end of the run and, by the signal handlers,
// when a signal ends or stops the program; after a stop the next wait takes
// the terminal again.

namespace qx::posix {

// How the run uses the terminal.
struct TerminalUse {
    int keyboardFd = -1;        // its modes are kept, to be put back
    int screenFd = -1;          // >= 0: the screens show in this terminal's alternate screen
    bool coloursSent = false;   // the end resets the colour
    bool keysWholeRun = false;  // from now to the end, each key is handed over as typed, unseen
};

// Notes the keyboard's modes and what the run changes, then, with
// `keysWholeRun`, gives the run its keys: no echo and no line editing by
// the terminal (its signal keys still work), so keys typed ahead wait,
// unseen, for the read that wants them. With a `screenFd`, enters the
// alternate screen.
void takeTerminal(const TerminalUse& use);

// Puts back all that the run changed. Safe in a signal handler; the run may
// take the terminal again after it.
void putTerminalBack();

// After a stop and a continue: takes the terminal again, unless the program
// now runs in the background, where the next read stops it again. True when
// taken: the alternate screen is entered again, and the screen is to be
// drawn again.
bool takeTerminalAgain();

// At the end of the run: puts the terminal back for good.
void releaseTerminal();

// While one of these lives, each key is handed over as typed, without echo;
// the modes come back when it goes. For the pauses of a run whose keyboard
// otherwise gives whole lines.
class KeyMode {
public:
    KeyMode();
    ~KeyMode();
    KeyMode(const KeyMode&) = delete;
    KeyMode& operator=(const KeyMode&) = delete;

private:
    bool set_ = false;
};

}  // namespace qx::posix
