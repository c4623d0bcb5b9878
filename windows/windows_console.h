#pragma once
// The console on Windows, through the console API: the colour is the screen
// buffer's text attribute, so the text written so far is handed over before
// every call, which keeps it in order with the colour changes, clears,
// pauses and delays.

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/palette.h"

namespace qx {

class WindowsConsole : public Console {
public:
    // `colours` false (NO_COLOR): the text attribute is left alone.
    explicit WindowsConsole(bool colours);

    void write(std::string_view text) override {
        if (error_ == 0) pending_.append(text);
    }
    void blankStartScreen() override;
    void setTextColour(Colour foreground) override;
    void clearScreen() override;
    void sleepMs(unsigned milliseconds) override;
    void setCursorVisible(bool visible) override;
    bool flush() override;
    std::optional<WindowSize> windowSize() override;
    bool waitForKeyOrResize() override;

    // The errno of the first failed write to standard output; 0 while every
    // write succeeded.
    int error() const { return error_; }

protected:
    void waitForKey() override;

private:
    bool colours_;
    void* output_;  // the console's HANDLE; kept out of this header's includes
    bool toConsole_;  // else a file or a pipe, which get the UTF-8 bytes
    std::string pending_;
    int error_ = 0;
};

// Takes note of the console's colour and cursor, to put them back at the end
// of the run and when Ctrl-C or closing the window ends it.
void takeConsole();
void putConsoleBack();

}  // namespace qx
