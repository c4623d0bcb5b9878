#pragma once
// The console on a POSIX terminal: colours, clears and the cursor as ANSI
// escape sequences written into the output stream, so they stay in order
// with the text. With a plain style the stream gets the text alone.

#include <ostream>
#include <string>

#include "console/console.h"
#include "console/output_style.h"
#include "console/palette.h"

class FrameWriter;
class InputBuffer;

class TerminalConsole : public Console {
public:
    // `frames`, when given, is the buffer behind `out` and is told where each
    // screen starts; `keys`, when given, is the terminal the pauses read.
    TerminalConsole(std::ostream& out, OutputStyle style, FrameWriter* frames = nullptr,
                    InputBuffer* keys = nullptr)
        : out_(out), style_(style), frames_(frames), keys_(keys) {}

    void openConsole() override {}  // the terminal is taken before the run starts
    void blankStartScreen() override;
    void setTextColour(Colour foreground) override;
    void clearScreen() override;
    void pauseForKey() override;
    void sleepMs(unsigned milliseconds) override;
    void setCursorVisible(bool visible) override;

private:
    // A new screen starts here: tells the frame writer how to set it up again.
    void startScreen();
    std::string colourSequence() const;

    std::ostream& out_;
    OutputStyle style_;
    FrameWriter* frames_;
    InputBuffer* keys_;
    TextColour colour_;
    bool colourSet_ = false;
    bool cursorHidden_ = false;
};
