#pragma once
// The console on a terminal that understands ANSI escape sequences: colours,
// clears and the cursor as escape sequences among the text, all through the
// frame writer. With a plain style the terminal gets the text alone. Its
// pauses and delays wait on the keyboard, and draw the screen again when
// the window changes its size or the terminal comes back after a stop.

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/output_style.h"
#include "console/palette.h"
#include "terminal/frame_writer.h"
#include "terminal/keyboard.h"

namespace qx {

class AnsiConsole : public Console {
public:
    AnsiConsole(FrameWriter& frames, OutputStyle style, Keyboard& keyboard)
        : frames_(frames), style_(style), keyboard_(keyboard) {}

    void write(std::string_view text) override { frames_.append(text); }
    void blankEarlierScreen() override;
    void setTextColour(Colour foreground) override;
    void clearScreen() override;
    void sleepMs(unsigned milliseconds) override;
    void setCursorVisible(bool visible) override;
    void startDrawing() override { frames_.startDrawing(); }
    void endDrawing() override { frames_.endDrawing(); }
    bool flush() override {
        ++breaks_;
        return frames_.flush();
    }
    std::optional<WindowSize> windowSize() override;
    bool waitForKeyOrResize() override;
    // Writes again the bytes the same screen gave the last time it was
    // drawn with the same name; else draws it and saves them.
    void drawUnchanging(UnchangingScreen draw, const std::string& name) override;

protected:
    void waitForKey() override;

private:
    // A new screen starts here: tells the frame writer how to set it up again.
    void startScreen();
    // Waits for a whole key press (true), or a change of the window's size
    // when `resizeEnds`; draws the screen again after a resize that does not
    // end the wait, and after a stop.
    bool waitForKeyPress(bool resizeEnds);

    // What the console holds between calls, for a new screen to set up.
    struct State {
        Colour colour = Colour::fWHITE;
        bool colourSet = false;
        bool cursorHidden = false;
    };
    // The last unchanging screen: what it was drawn from, and what it gave.
    struct SavedScreen {
        UnchangingScreen draw = nullptr;
        std::string name;
        State after;
        std::string bytes;
    };

    FrameWriter& frames_;
    OutputStyle style_;
    Keyboard& keyboard_;
    State state_;
    unsigned long breaks_ = 0;  // flushes and new screens: a saved screen is drawn between two
    SavedScreen saved_;
};

}  // namespace qx
