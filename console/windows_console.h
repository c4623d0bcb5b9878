#pragma once
// The console on Windows, through the console API: the colour is the screen
// buffer's text attribute, so the stream is flushed before every call to keep
// the text in order with the colour changes, clears, pauses and delays.

#include <ostream>

#include "console/console.h"
#include "console/palette.h"

class WindowsConsole : public Console {
public:
    explicit WindowsConsole(std::ostream& out) : out_(out) {}

    void openConsole() override;
    void blankStartScreen() override;
    void setTextColour(std::int32_t foreground) override;
    void clearScreen() override;
    void pauseForKey() override;
    void sleepMs(unsigned milliseconds) override;

private:
    std::ostream& out_;
    void* output_ = nullptr;  // the console's HANDLE; kept out of this header's includes
    TextColour colour_;
};
