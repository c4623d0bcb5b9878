#include "posix/terminal_modes.h"

#include <csignal>
#include <termios.h>
#include <unistd.h>

#include "posix/descriptors.h"
#include "terminal/escapes.h"

namespace qx::posix {
namespace {

// The state the signal handlers read: set before the change it describes.
int keyboardFd = -1;
int screenFd = -1;
termios savedModes;
termios keyModes;
volatile std::sig_atomic_t modesSaved = 0;
volatile std::sig_atomic_t keyModeOn = 0;
volatile std::sig_atomic_t screenTaken = 0;
volatile std::sig_atomic_t colourSent = 0;

// Each key as typed, without echo, the terminal editing nothing; Ctrl-C,
// Ctrl-\ and Ctrl-Z still signal.
termios keyModesFrom(termios modes) {
    modes.c_lflag &= ~(ICANON | ECHO | IEXTEN);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

// TCSANOW, not TCSAFLUSH: what the user typed ahead stays to be read.
void setModes(const termios& modes) { tcsetattr(keyboardFd, TCSANOW, &modes); }

// The alternate screen, with no wrapping at the margin: the run lays out
// every row itself.
void enterScreen() {
    writeAll(screenFd, escapes::kEnterAlternateScreen);
    writeAll(screenFd, escapes::kAutoWrapOff);
}

void enterKeyMode() {
    keyModeOn = 1;
    setModes(keyModes);
}

}  // namespace

void takeTerminal(const TerminalUse& use) {
    // Nothing of an earlier take holds: not its screen, nor its modes.
    modesSaved = 0;
    keyModeOn = 0;
    screenTaken = 0;
    screenFd = use.screenFd;
    keyboardFd = use.keyboardFd;
    if (isTerminal(keyboardFd) && tcgetattr(keyboardFd, &savedModes) == 0) {
        keyModes = keyModesFrom(savedModes);
        modesSaved = 1;
    }
    colourSent = use.coloursSent ? 1 : 0;
    if (screenFd >= 0) {
        screenTaken = 1;
        enterScreen();
    }
    if (use.keysWholeRun && modesSaved) enterKeyMode();
}

void putTerminalBack() {
    if (screenTaken) {
        if (colourSent) writeAll(screenFd, escapes::kResetColour);
        writeAll(screenFd, escapes::kShowCursor);
        writeAll(screenFd, escapes::kAutoWrapOn);
        writeAll(screenFd, escapes::kLeaveAlternateScreen);
    }
    if (modesSaved) setModes(savedModes);
}

bool takeTerminalAgain() {
    if (screenFd >= 0 && tcgetpgrp(screenFd) != getpgrp()) return false;
    if (keyModeOn) setModes(keyModes);
    if (screenTaken) enterScreen();
    return true;
}

void releaseTerminal() {
    putTerminalBack();
    modesSaved = 0;
    screenTaken = 0;
    keyModeOn = 0;
}

KeyMode::KeyMode() {
    if (!modesSaved || keyModeOn) return;  // no terminal, or keys already
    set_ = true;
    enterKeyMode();
}

KeyMode::~KeyMode() {
    if (!set_ || !keyModeOn) return;
    keyModeOn = 0;
    setModes(savedModes);
}

}  // namespace qx::posix
