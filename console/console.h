#pragma once
// The console the session and its screens draw through: text and colours,
// clears, pauses and delays, all in the order they are called, so a back
// end keeps text and operations in order by construction.

#include <optional>
#include <string>
#include <string_view>

#include "console/palette.h"

namespace qx {

// A window's size, in columns and rows.
struct WindowSize {
    unsigned columns;
    unsigned rows;

    bool holds(WindowSize other) const { return columns >= other.columns && rows >= other.rows; }
};

class Console {
public:
    virtual ~Console() = default;

    // Text, in the colour set last.
    virtual void write(std::string_view text) = 0;
    // Blanks the screen left over from before the run; the cursor stays
    // where it was.
    virtual void blankEarlierScreen() = 0;
    // Text written from now on has this foreground on the black background.
    virtual void setTextColour(Colour foreground) = 0;
    // Clears the whole screen and homes the cursor.
    virtual void clearScreen() = 0;
    // Blocks for that long with everything written so far on the screen.
    virtual void sleepMs(unsigned milliseconds) = 0;
    // Hides the cursor while a show animates; it is visible again for reading.
    virtual void setCursorVisible(bool visible) = 0;
    // What is written from here to endDrawing is a drawing, not a sentence:
    // a console whose window is narrower cuts its rows at the window's edge
    // rather than let them wrap.
    virtual void startDrawing() {}
    virtual void endDrawing() {}
    // Puts everything written so far on the screen, as before a read; false
    // once a write has failed, and from then on.
    virtual bool flush() = 0;

    // The size of the window the screens show in, when there is one the user
    // answers at: nothing when the output is piped or the terminal takes no
    // escapes, or there is no keyboard.
    virtual std::optional<WindowSize> windowSize() = 0;
    // Shows what was written and waits until a key is pressed, which is
    // taken and dropped (true), or the window changes its size (false).
    virtual bool waitForKeyOrResize() = 0;

    // Writes the pause prompt and waits for one key press.
    void pauseForKey() {
        write(kPausePrompt);
        if (!flush()) return;
        waitForKey();
        write("\n");
    }

    // A screen `draw` gives the same bytes every time it is drawn with the
    // same name: the menu. A console may save the bytes it drew and write
    // them again in place of drawing anew. Only text and colours are drawn
    // so: no clear, flush or pause within.
    using UnchangingScreen = void (*)(Console&, const std::string& name);
    virtual void drawUnchanging(UnchangingScreen draw, const std::string& name) { draw(*this, name); }

    // One segment of text in the given colour.
    void writeInColour(Colour colour, std::string_view text) {
        setTextColour(colour);
        write(text);
    }

    static constexpr std::string_view kPausePrompt = "Press any key to continue . . . ";

protected:
    // Waits for one whole key press, when there is a keyboard to wait for.
    virtual void waitForKey() = 0;
};

}  // namespace qx
