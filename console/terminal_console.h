#pragma once
// The console on a POSIX terminal: colours and clears as ANSI escape sequences
// written into the output stream, so they stay in order with the text. When
// output is not a terminal it gets the text alone, with no escape sequences.

#include <ostream>

#include "console/console.h"
#include "console/palette.h"

class TerminalConsole : public Console {
public:
    // `out` writes to the file descriptor `outputFd`, whose being a terminal
    // decides whether escape sequences are written.
    TerminalConsole(std::ostream& out, int outputFd) : out_(out), outputFd_(outputFd) {}

    void openConsole() override;
    void blankStartScreen() override;
    void setTextColour(std::int32_t foreground) override;
    void clearScreen() override;
    void pauseForKey() override;
    void sleepMs(unsigned milliseconds) override;

private:
    std::ostream& out_;
    int outputFd_;
    bool coloured_ = false;
    TextColour colour_;
};
