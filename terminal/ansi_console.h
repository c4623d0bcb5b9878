#pragma once
// The console on a terminal that understands ANSI escape sequences: colours,
// clears and the cursor as escape sequences among the text, all through the
// frame writer. With a plain style the terminal gets the text alone.

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/output_style.h"
#include "console/palette.h"
#include "terminal/frame_writer.h"

namespace qx {

// What the console needs from the system it runs on.
class TerminalHost {
public:
    virtual ~TerminalHost() = default;
    // Waits for one whole key press; at once when there is no keyboard.
    virtual void waitForKey() = 0;
    // Waits that long; the screen is drawn again if the terminal was taken
    // away and given back meanwhile, or the window changed its size.
    virtual void sleepMs(unsigned milliseconds) = 0;
    // The window's size, when the user answers at a terminal that says.
    virtual std::optional<WindowSize> windowSize() = 0;
    // Waits for one whole key press (true) or a change of the window's size.
    virtual bool waitForKeyOrResize() = 0;
};

class AnsiConsole : public Console {
public:
    AnsiConsole(FrameWriter& frames, OutputStyle style, TerminalHost& host)
        : frames_(frames), style_(style), host_(host) {}

    void write(std::string_view text) override { frames_.append(text); }
    void blankEarlierScreen() override;
    void setTextColour(Colour foreground) override;
    void clearScreen() override;
    void sleepMs(unsigned milliseconds) override;
    void setCursorVisible(bool visible) override;
    bool flush() override {
        ++cuts_;
        return frames_.flush();
    }
    std::optional<WindowSize> windowSize() override;
    bool waitForKeyOrResize() override;
    // Hands over the bytes the same screen gave the last time it was drawn
    // with the same name; else draws it and keeps them.
    void drawUnchanging(UnchangingScreen draw, const std::string& name) override;

protected:
    void waitForKey() override { host_.waitForKey(); }

private:
    // A new screen starts here: tells the frame writer how to set it up again.
    void startScreen();

    // What the console holds between calls, for a new screen to set up.
    struct State {
        Colour colour = Colour::fWHITE;
        bool colourSet = false;
        bool cursorHidden = false;
    };
    // The last unchanging screen: what it was drawn from, and what it gave.
    struct KeptScreen {
        UnchangingScreen draw = nullptr;
        std::string name;
        State after;
        std::string bytes;
    };

    FrameWriter& frames_;
    OutputStyle style_;
    TerminalHost& host_;
    State state_;
    unsigned long cuts_ = 0;  // flushes and new screens: a kept screen is drawn between two
    KeptScreen kept_;
};

}  // namespace qx
