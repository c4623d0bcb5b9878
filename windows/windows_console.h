#pragma once
// The console on Windows, through the console API: the colour is the screen
// buffer's text attribute, so the stream is flushed before every call to keep
// the text in order with the colour changes, clears, pauses and delays.

#include <ostream>

#include "console/console.h"
#include "console/palette.h"

class WindowsConsole : public Console {
public:
    // `colours` false (NO_COLOR): the text attribute is left alone.
    WindowsConsole(std::ostream& out, bool colours) : out_(out), colours_(colours) {}

    void openConsole() override;
    void blankStartScreen() override;
    void setTextColour(Colour foreground) override;
    void clearScreen() override;
    void pauseForKey() override;
    void sleepMs(unsigned milliseconds) override;
    void setCursorVisible(bool visible) override;

private:
    std::ostream& out_;
    bool colours_;
    void* output_ = nullptr;  // the console's HANDLE; kept out of this header's includes
    TextColour colour_;
};
